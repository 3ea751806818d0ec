/*
 * Reads a dBase table file one record at a time. The constructor checks the header and field
 * descriptors against the file's size, picks the code page from the language byte, opens the
 * `.dbt` notes file when any field is of type M, and leaves the file at the first record.
 * Siguiente loads the next record; Valor then decodes one field of it by its type. Bad field
 * contents are gathered as incidences of that record rather than thrown, while a damaged structure
 * throws ErrorDbf. Calls therefore run: construct, then Siguiente before each round of Valor.
 */
#include "comun/LectorDbf.h"

#include "platform/os/Paths.h"

#include <QHash>

#include <QDate>
#include <QFileInfo>

namespace {

// The code page of each language byte of a dBase header (the usual table of
// dBase, FoxPro and Clipper). 0x00 (no mark) and 0x57 ("ANSI") are the
// installation's defaults: on a Spanish one, DOS's 850 and Windows' 1252.
int CodigoPaginaDeIdioma(int byte)
{
    static const QHash<int, int> paginas{
        {0x00, 850},   {0x01, 437},   {0x02, 850},   {0x03, 1252},  {0x04, 10000}, {0x08, 865},   {0x09, 437},
        {0x0A, 850},   {0x0B, 437},   {0x0D, 437},   {0x0E, 850},   {0x0F, 437},   {0x10, 850},   {0x11, 437},
        {0x12, 850},   {0x13, 932},   {0x14, 850},   {0x15, 437},   {0x16, 850},   {0x17, 865},   {0x18, 437},
        {0x19, 437},   {0x1A, 850},   {0x1B, 437},   {0x1C, 863},   {0x1D, 850},   {0x1F, 852},   {0x22, 852},
        {0x23, 852},   {0x24, 860},   {0x25, 850},   {0x26, 866},   {0x37, 850},   {0x40, 852},   {0x4D, 936},
        {0x4E, 949},   {0x4F, 950},   {0x50, 874},   {0x57, 1252},  {0x58, 1252},  {0x59, 1252},  {0x64, 852},
        {0x65, 866},   {0x66, 865},   {0x67, 861},   {0x6A, 737},   {0x6B, 857},   {0x6C, 863},   {0x78, 950},
        {0x79, 949},   {0x7A, 936},   {0x7B, 932},   {0x7C, 874},   {0x7D, 1255},  {0x7E, 1256},  {0x86, 737},
        {0x87, 852},   {0x88, 857},   {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250},  {0xC9, 1251},
        {0xCA, 1254},  {0xCB, 1253},  {0xCC, 1257},
    };
    // A byte absent from the table gives 0, which the constructor hands to `os::CodePage` as it
    // is; if that yields no valid page, the file is refused.
    return paginas.value(byte, 0);
}

// Little-endian, each byte widened through quint8 so a byte above 0x7F is not sign-extended: bytes
// 10 27 00 00 (hex) give 10000. The caller must have four bytes from `en`.
quint32 Entero32(const QByteArray& datos, int en)
{
    return quint32(quint8(datos[en])) | quint32(quint8(datos[en + 1])) << 8 | quint32(quint8(datos[en + 2])) << 16 |
           quint32(quint8(datos[en + 3])) << 24;
}

// Little-endian 16-bit: bytes 61 01 (hex) give 353.
quint16 Entero16(const QByteArray& datos, int en)
{
    return quint16(quint8(datos[en]) | quint8(datos[en + 1]) << 8);
}

} // namespace

LectorDbf::LectorDbf(const QString& ruta) : m_nombre(QFileInfo(ruta).fileName()), m_archivo(ruta)
{
    if (!m_archivo.open(QIODevice::ReadOnly))
        throw ErrorDbf(QStringLiteral("No se puede abrir el archivo '%1'.").arg(m_nombre));
    // The size is kept to check the header length and the announced record count against the file.
    const qint64 tamano = m_archivo.size();
    const QByteArray cabecera = m_archivo.read(32);
    auto truncado = [this] {
        return ErrorDbf(QStringLiteral("El archivo '%1' está truncado: le falta parte de la cabecera.").arg(m_nombre));
    };
    if (cabecera.size() < 32)
        throw truncado();
    // Version 0x8B marks the dBase IV notes format used when the memo file is opened below.
    const auto version = quint8(cabecera[0]);
    m_registros = Entero32(cabecera, 4);
    const int largoCabecera = Entero16(cabecera, 8);
    m_largoRegistro = Entero16(cabecera, 10);
    // A valid header holds its 32 fixed bytes plus at least the 0x0D byte that ends the
    // descriptors, hence 33.
    if (largoCabecera < 33 || largoCabecera > tamano || m_largoRegistro < 1)
        throw truncado();
    const QByteArray descriptores = m_archivo.read(largoCabecera - 32);
    if (descriptores.size() < largoCabecera - 32)
        throw truncado();

    int desplazamiento = 0;
    bool terminado = false;
    // Descriptors are 32 bytes each; the `en + 1` bound still lets the lone terminator byte be
    // seen when fewer than 32 bytes remain.
    for (int en = 0; en + 1 <= descriptores.size(); en += 32) {
        if (descriptores[en] == '\r') {
            terminado = true;
            break;
        }
        // A partial descriptor before any terminator leaves `terminado` false, so the file is
        // refused as truncated.
        if (en + 32 > descriptores.size())
            break;
        Campo campo;
        const QByteArray nombre = descriptores.mid(en, 11);
        // The name runs up to its first NUL, at most 11 bytes; it is stored upper-case, and
        // IndiceCampo compares without case anyway.
        campo.nombre = QString::fromLatin1(nombre.left(nombre.indexOf('\0') < 0 ? 11 : nombre.indexOf('\0')))
                           .trimmed()
                           .toUpper();
        campo.tipo = descriptores[en + 11];
        campo.longitud = quint8(descriptores[en + 16]);
        campo.decimales = quint8(descriptores[en + 17]);
        // A record's first byte comes before its fields, so fields of 10 and 8 bytes start at 1
        // and 11 and the record must be 19 bytes long.
        campo.desplazamiento = 1 + desplazamiento;
        // Only types C, N, F, D, L and M are admitted; this is what lets Valor decode by type
        // without further checks.
        if (!QByteArrayView("CNFDLM").contains(campo.tipo)) {
            throw ErrorDbf(QStringLiteral("El campo '%1' del archivo '%2' es de un tipo desconocido ('%3').")
                               .arg(campo.nombre, m_nombre, QString::fromLatin1(&campo.tipo, 1)));
        }
        desplazamiento += campo.longitud;
        m_hayMemo = m_hayMemo || campo.tipo == 'M';
        m_campos.append(campo);
    }
    if (!terminado || m_campos.isEmpty())
        throw truncado();
    if (desplazamiento + 1 != m_largoRegistro) {
        throw ErrorDbf(QStringLiteral("Los campos del archivo '%1' no ocupan la longitud de registro que anuncia su "
                                      "cabecera.")
                           .arg(m_nombre));
    }

    // The records must fill the file exactly, an end-of-file mark aside.
    const qint64 esperado = qint64(largoCabecera) + m_registros * m_largoRegistro;
    // With a 417-byte header and 100 records of 19 bytes, 2317 is expected and 2317 or 2318 bytes
    // are accepted.
    if (tamano < esperado || tamano > esperado + 1) {
        throw ErrorDbf(QStringLiteral("El archivo '%1' está dañado o truncado: su cabecera anuncia %2 registros y el "
                                      "tamaño del archivo no corresponde.")
                           .arg(m_nombre)
                           .arg(m_registros));
    }

    // The language byte sits at offset 29 of the fixed header.
    const int ldid = quint8(cabecera[29]);
    m_codigoPagina = os::CodePage(CodigoPaginaDeIdioma(ldid));
    if (!m_codigoPagina.isValid())
        throw ErrorDbf(QStringLiteral("El archivo '%1' usa un código de página que no se admite (%2).")
                           .arg(m_nombre)
                           .arg(ldid));

    // The notes file shares the table's base name with the `.dbt` extension and is looked up in
    // the same folder regardless of case.
    if (m_hayMemo) {
        const QFileInfo info(ruta);
        const QString memo =
            os::FindFileCaseInsensitive(info.path(), info.completeBaseName() + QStringLiteral(".dbt"));
        m_memo.setFileName(memo);
        if (memo.isEmpty() || !m_memo.open(QIODevice::ReadOnly))
            throw ErrorDbf(QStringLiteral("No se encuentra el archivo de notas '%1' del archivo '%2'.")
                               .arg(info.completeBaseName() + QStringLiteral(".dbt"), m_nombre));
        m_memoDbase4 = version == 0x8B;
        // The dBase IV block size is read from offset 20 of the notes header when it is positive;
        // otherwise `m_tamanoBloque` keeps the value it already has.
        if (m_memoDbase4) {
            const QByteArray cabeceraMemo = m_memo.read(32);
            if (cabeceraMemo.size() >= 22 && Entero16(cabeceraMemo, 20) > 0)
                m_tamanoBloque = Entero16(cabeceraMemo, 20);
        }
    }
    // Leaves the file at the first record, where Siguiente starts reading.
    m_archivo.seek(largoCabecera);
}

// A linear search that ignores case; -1 when no field has that name.
int LectorDbf::IndiceCampo(const QString& nombre) const
{
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString LectorDbf::CodigoPagina() const
{
    return m_codigoPagina.name();
}

// Incidences are cleared first so they belong only to the record now read. Reading stops after the
// header's count, so a trailing end-of-file byte is never taken for a record.
bool LectorDbf::Siguiente()
{
    m_incidencias.clear();
    if (m_leidos >= m_registros)
        return false;
    m_actual = m_archivo.read(m_largoRegistro);
    if (m_actual.size() < m_largoRegistro)
        throw ErrorDbf(QStringLiteral("El archivo '%1' está truncado en el registro %2.").arg(m_nombre).arg(m_leidos + 1));
    ++m_leidos;
    return true;
}

QString LectorDbf::Texto(const char* datos, qsizetype largo) const
{
    return m_codigoPagina.decode(datos, largo);
}

QString LectorDbf::Memo(qint64 bloque)
{
    // A note's offset is its block number times the block size: block 3 with 512-byte blocks
    // starts at 1536. Block 0 or below is rejected.
    const qint64 inicio = bloque * m_tamanoBloque;
    if (bloque <= 0 || inicio >= m_memo.size()) {
        m_incidencias << QStringLiteral("la nota del bloque %1 está fuera del archivo de notas").arg(bloque);
        return {};
    }
    m_memo.seek(inicio);
    QByteArray datos;
    if (m_memoDbase4) {
        const QByteArray cabecera = m_memo.read(8);
        // A dBase IV note begins with 8 bytes whose last four hold the length including those 8,
        // hence the subtraction.
        const qint64 largo = cabecera.size() == 8 ? qint64(Entero32(cabecera, 4)) - 8 : -1;
        if (largo < 0 || inicio + 8 + largo > m_memo.size()) {
            m_incidencias << QStringLiteral("la nota del bloque %1 pasa del final del archivo de notas").arg(bloque);
            return {};
        }
        datos = m_memo.read(largo);
    } else {
        // dBase III: the text runs up to the end-of-file mark.
        while (!m_memo.atEnd()) {
            // Read block by block up to the 0x1A mark; with no mark the text runs to the end of
            // the notes file.
            const QByteArray trozo = m_memo.read(m_tamanoBloque);
            const qsizetype fin = trozo.indexOf('\x1a');
            if (fin >= 0) {
                datos += trozo.left(fin);
                break;
            }
            datos += trozo;
        }
    }
    return Texto(datos.constData(), datos.size());
}

QVariant LectorDbf::Valor(int i)
{
    // Reads the record loaded by the last Siguiente; `i` must be a field index such as IndiceCampo
    // returns.
    const Campo& campo = m_campos.at(i);
    const char* datos = m_actual.constData() + campo.desplazamiento;
    qsizetype largo = campo.longitud;
    // Trailing spaces and NULs are padding and are dropped before any type is decoded.
    while (largo > 0 && (datos[largo - 1] == ' ' || datos[largo - 1] == '\0'))
        --largo;
    auto incidencia = [&](const QString& motivo) {
        m_incidencias << QStringLiteral("%1: %2").arg(campo.nombre, motivo);
        return QVariant();
    };
    switch (campo.tipo) {
    case 'C':
        return Texto(datos, largo);
    case 'N':
    case 'F': {
        const QByteArray texto = QByteArray(datos, largo).trimmed();
        // A blank numeric field is null without an incidence; only unparseable text raises one.
        if (texto.isEmpty())
            return {};
        bool ok = false;
        const double numero = texto.toDouble(&ok);
        if (!ok)
            return incidencia(QStringLiteral("'%1' no es un número").arg(QString::fromLatin1(texto)));
        return numero;
    }
    case 'D': {
        const QByteArray texto = QByteArray(datos, largo).trimmed();
        if (texto.isEmpty())
            return {};
        // A date must be exactly eight digits forming a real YYYYMMDD date with a year of at least
        // 1, and is returned as that text, e.g. "19991231".
        bool ok = texto.size() == 8;
        for (char c : texto)
            ok = ok && c >= '0' && c <= '9';
        const int anio = ok ? texto.left(4).toInt() : 0;
        if (!ok || anio < 1 || !QDate::isValid(anio, texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt()))
            return incidencia(QStringLiteral("'%1' no es una fecha").arg(QString::fromLatin1(texto)));
        return QString::fromLatin1(texto);
    }
    case 'L': {
        // Only the first byte counts: T, Y or S is true, F or N false, and anything else, such as
        // '?' or blank, is null without an incidence.
        const char c = largo > 0 ? datos[0] : ' ';
        if (QByteArrayView("TtYySs").contains(c))
            return true;
        if (QByteArrayView("FfNn").contains(c))
            return false;
        return {};
    }
    case 'M': {
        const QByteArray texto = QByteArray(datos, largo).trimmed();
        if (texto.isEmpty())
            return {};
        bool ok = false;
        const qint64 bloque = texto.toLongLong(&ok);
        if (!ok)
            return incidencia(QStringLiteral("'%1' no es un bloque de notas").arg(QString::fromLatin1(texto)));
        const qsizetype antes = m_incidencias.size();
        QString memo = Memo(bloque);
        // Memo's own incidence is prefixed with the field name so it reads like the other fields'
        // incidences.
        if (m_incidencias.size() > antes) {
            m_incidencias.last() = campo.nombre + QStringLiteral(": ") + m_incidencias.last();
            return {};
        }
        return memo;
    }
    default:
        return {};
    }
}
