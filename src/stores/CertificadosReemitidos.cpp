/*
 * Keeps a register table of certificate events, changes and prints, keyed by number, donor and
 * institution, and works out from it how a new print is labelled. Insertar, Anotar and
 * AnotarCambios add change rows dated today. AnotarEntregados adds print rows from a packed batch
 * built by Entregas::append and read back by Recorrer, and moves later changes after those prints.
 * Leer, Impresos and Papeles read the register back, EstadoAl and EstadoFrente turn one key's
 * events and last paper into an Estado, and TextoReemision and TextoDuplicado put that into words.
 * Asegurar creates the table, or adds the columns an older one lacks, before each write.
 */
#include "stores/CertificadosReemitidos.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Format.h"
#include "stores/ReciboStore.h"
#include "stores/TrasvaseStore.h"

#include <QDate>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// Used for the existence and column checks. The SQL texts below spell the table name out
// themselves, so both must be kept the same.
const QString kTabla = QStringLiteral("__duz_certificado_reemitido");

// Rows of earlier builds have no reason: they were all receipts that joined.
const QString kMotivos[] = {QString(), QStringLiteral("donante"), QStringLiteral("entidad"), QStringLiteral("impreso")};

CertificadosReemitidos::Motivo LeerMotivo(const QString& texto)
{
    using M = CertificadosReemitidos::Motivo;
    // Only the three named reasons are matched, case-insensitively; everything else, Null
    // included, is Recibos.
    for (M m : {M::Donante, M::Entidad, M::Impreso}) {
        if (texto.compare(kMotivos[int(m)], Qt::CaseInsensitive) == 0)
            return m;
    }
    return M::Recibos;
}

bool TieneMotivo(db::Connection& con)
{
    // Tables without a Motivo column are read as if every row had a Null reason.
    return TrasvaseStore::Columnas(con, kTabla).contains(QStringLiteral("Motivo"), Qt::CaseInsensitive);
}

QString Hoy()
{
    // Gives yyyyMMdd, e.g. "20240305". Being zero-padded, such dates sort as text in date order,
    // which the register's ORDER BY Fecha and AnotarEntregados' comparisons rely on.
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

QString Dia(const QString& fecha)
{
    // Turns yyyyMMdd into day/month/year: "20240305" gives "05/03/2024".
    return QStringLiteral("%1/%2/%3").arg(fecha.mid(6, 2), fecha.mid(4, 2), fecha.left(4));
}

} // namespace

// "number|donor|institution" with the number trimmed: ("2024/000001 ", 12, 0) gives
// "2024/000001|12|0". Insertar and FilaPapel split it back on '|'.
QString CertificadosReemitidos::Clave(const QString& numero, qint64 donante, qint64 institucion)
{
    // Built in one piece: a restore makes one for every certificate and
    // paper it reads.
    const QString n = numero.trimmed();
    QString clave;
    // 42 covers two separators plus two 20-character numbers, the longest a signed qint64 can
    // print.
    clave.reserve(n.size() + 42);
    clave += n;
    for (const qint64 v : {donante, institucion}) {
        char cifras[24];
        // Writes the value in decimal into the 24-byte buffer; fin.ptr marks where the digits end.
        const std::to_chars_result fin = std::to_chars(cifras, cifras + sizeof cifras, v);
        clave += QLatin1Char('|');
        clave += QLatin1String(cifras, fin.ptr - cifras);
    }
    return clave;
}

void CertificadosReemitidos::Anotar(const QString& numero, qint64 donante, qint64 institucion, Motivo motivo)
{
    Insertar(Clave(numero, donante, institucion), motivo);
}

void CertificadosReemitidos::AnotarCambios(const QStringList& claves, Motivo motivo)
{
    // One row per key, in list order; a key listed twice is recorded twice.
    for (const QString& clave : claves)
        Insertar(clave, motivo);
}

// Bookkeeping no list shows: written without announcing it. The table of
// an earlier build gets the columns it lacks on its first write.
void CertificadosReemitidos::Asegurar()
{
    // A new table gets every column at once, so no ALTER is needed after it.
    if (!TrasvaseStore::HayTabla(m_con, kTabla)) {
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_certificado_reemitido (NumCertificado TEXT(12), "
                                     "CodPersonaDonativo LONG, CodInstitucion LONG, Fecha TEXT(8), Motivo TEXT(10), "
                                     "Ejercicio LONG, ImporteTotal DOUBLE, ImporteTotalEur DOUBLE, Expedido TEXT(8), "
                                     "Nombre TEXT(255), NIF TEXT(30), Entidad TEXT(255), CIF TEXT(30), Recibos MEMO, "
                                     "Clase TEXT(10), TextoReemision MEMO)"));
        return;
    }
    const QStringList columnas = TrasvaseStore::Columnas(m_con, kTabla);
    // The columns that may be missing from an older table, each added by ALTER TABLE only when it
    // is absent.
    const std::pair<const char*, const char*> nuevas[] = {
        {"Motivo", "TEXT(10)"},     {"Ejercicio", "LONG"},       {"ImporteTotal", "DOUBLE"},
        {"ImporteTotalEur", "DOUBLE"}, {"Expedido", "TEXT(8)"},  {"Nombre", "TEXT(255)"},
        {"NIF", "TEXT(30)"},        {"Entidad", "TEXT(255)"},    {"CIF", "TEXT(30)"},
        {"Recibos", "MEMO"},        {"Clase", "TEXT(10)"},       {"TextoReemision", "MEMO"}};
    for (const auto& [nombre, tipo] : nuevas) {
        if (!columnas.contains(QLatin1String(nombre), Qt::CaseInsensitive))
            m_con.Execute(QStringLiteral("ALTER TABLE __duz_certificado_reemitido ADD COLUMN %1 %2")
                              .arg(QLatin1String(nombre), QLatin1String(tipo)));
    }
}

void CertificadosReemitidos::Insertar(const QString& clave, Motivo motivo)
{
    // The key is split back into number, donor and institution. A missing part converts to 0.
    const QStringList partes = clave.split(QLatin1Char('|'));
    // One transaction covers both the column additions and the insert.
    db::Transaction transaccion(m_con);
    Asegurar();
    const QString texto = kMotivos[int(motivo)];
    m_con.Exec(QStringLiteral("INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, "
                              "CodInstitucion, Fecha, Motivo) VALUES (?, ?, ?, ?, ?)"),
               {partes.value(0), partes.value(1).toLongLong(), partes.value(2).toLongLong(), Hoy(),
                texto.isEmpty() ? db::Value() : db::Value(texto)});
    transaccion.Commit();
}

namespace {

// One row of the register as stored, to be written again in its place.
struct FilaRegistro {
    // Identifies the stored row, so AnotarEntregados can delete it and write it again later in the
    // order.
    qint64 rowid = 0;
    QList<db::Value> valores; // the columns of kColumnasFila, in that order
    // The reason parsed from valores[4], the Motivo column.
    CertificadosReemitidos::Motivo motivo = CertificadosReemitidos::Motivo::Recibos;
};

// Shared order of FilaRegistro::valores, InsertarFila, FilaPapel and the positional reads in
// Papeles, where 4 is Motivo and 13 is Recibos.
const QStringList kColumnasFila = {
    QStringLiteral("NumCertificado"), QStringLiteral("CodPersonaDonativo"), QStringLiteral("CodInstitucion"),
    QStringLiteral("Fecha"),          QStringLiteral("Motivo"),             QStringLiteral("Ejercicio"),
    QStringLiteral("ImporteTotal"),   QStringLiteral("ImporteTotalEur"),    QStringLiteral("Expedido"),
    QStringLiteral("Nombre"),         QStringLiteral("NIF"),                QStringLiteral("Entidad"),
    QStringLiteral("CIF"),            QStringLiteral("Recibos"),            QStringLiteral("Clase"),
    QStringLiteral("TextoReemision")};

void InsertarFila(db::Connection& con, const QList<db::Value>& valores)
{
    // One "?" per column, so `valores` must hold exactly kColumnasFila.size() values, in that
    // order.
    con.Exec(QStringLiteral("INSERT INTO __duz_certificado_reemitido (%1) VALUES (%2)")
                 .arg(kColumnasFila.join(QStringLiteral(", ")),
                      QStringList(kColumnasFila.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             valores);
}

db::Value TextoONulo(const QString& texto)
{
    // Empty text is stored as Null, so that readers treat it as absent.
    return texto.isEmpty() ? db::Value() : db::Value(texto);
}

// The values of the row of a paper handed out, in kColumnasFila's order.
QList<db::Value> FilaPapel(const QString& clave, const CertificadosReemitidos::Entrega& e, bool duplicado)
{
    // The first eight values are the key's three parts, the print date, the "impreso" reason, the
    // year and both totals.
    const QStringList partes = clave.split(QLatin1Char('|'));
    const CertificadosReemitidos::Papel& p = e.papel;
    QList<db::Value> fila{partes.value(0), partes.value(1).toLongLong(), partes.value(2).toLongLong(), e.fecha,
                          QStringLiteral("impreso"), e.ejercicio, e.total, e.totalEur};
    // A paper without content records only those eight values; the other columns are filled with
    // default values.
    if (!p.conContenido)
        return fila + QList<db::Value>(kColumnasFila.size() - fila.size());
    // A paper prepared as the issue and printed after another print of its
    // version is a copy of that one, whatever it says.
    const QString clase = duplicado && p.clase == QStringLiteral("original") ? QStringLiteral("duplicado") : p.clase;
    // The issue date falls back to the print date, and the receipts are stored as one comma-joined
    // text, which Papeles splits again.
    return fila + QList<db::Value>{TextoONulo(p.expedido.isEmpty() ? e.fecha : p.expedido), p.nombre, p.nif,
                                   p.entidad, p.cif, p.recibos.join(QLatin1Char(',')), TextoONulo(clase),
                                   TextoONulo(p.reemision)};
}

// A paper's fields written one after another: numbers as their bytes,
// texts as their UTF-8 after their length.
class Empaquetado {
public:
    explicit Empaquetado(QByteArray& datos) : m_datos(datos) {}
    // Copies the value's raw bytes in the machine's byte order, which Desempaquetado::Numero reads
    // back the same way.
    template <typename T> void Numero(T n) { m_datos.append(reinterpret_cast<const char*>(&n), sizeof n); }
    void Texto(const QString& t)
    {
        const QByteArray utf8 = t.toUtf8();
        // Each text is preceded by its length in UTF-8 bytes, as a qint32.
        Numero(qint32(utf8.size()));
        m_datos.append(utf8);
    }

private:
    QByteArray& m_datos;
};

class Desempaquetado {
public:
    explicit Desempaquetado(const QByteArray& datos) : m_datos(datos) {}
    // Reading stops once the position reaches the end of the data.
    bool Fin() const { return m_pos >= m_datos.size(); }
    template <typename T> T Numero()
    {
        T n;
        // memcpy reads the value at any offset, whatever its alignment.
        std::memcpy(&n, m_datos.constData() + m_pos, sizeof n);
        m_pos += sizeof n;
        return n;
    }
    QString Texto()
    {
        const auto largo = Numero<qint32>();
        // Decodes exactly `largo` bytes after the length and moves past them.
        const QString t = QString::fromUtf8(m_datos.constData() + m_pos, largo);
        m_pos += largo;
        return t;
    }

private:
    const QByteArray& m_datos;
    qsizetype m_pos = 0;
};

} // namespace

CertificadosReemitidos::Entregas::Entregas(std::initializer_list<Entrega> entregas)
{
    for (const Entrega& e : entregas)
        append(e);
}

CertificadosReemitidos::Entregas::Entregas(const QList<Entrega>& entregas)
{
    for (const Entrega& e : entregas)
        append(e);
}

// Packs one Entrega into the shared buffer. The field order here must match Recorrer's field for
// field, or every later entry is read from the wrong place.
void CertificadosReemitidos::Entregas::append(const Entrega& e)
{
    Empaquetado a(m_datos);
    a.Texto(e.clave);
    a.Numero(qint32(e.cambios));
    a.Texto(e.fecha);
    a.Numero(qint32(e.ejercicio));
    a.Numero(e.total);
    a.Numero(e.totalEur);
    const Papel& p = e.papel;
    a.Numero(qint64(p.donante));
    a.Numero(qint64(p.institucion));
    a.Numero(qint32(p.ejercicio));
    a.Numero(p.total);
    a.Numero(p.totalEur);
    // One flags byte: 1 for conTotal and 2 for conContenido, so both together give 3.
    a.Numero(quint8((p.conTotal ? 1 : 0) | (p.conContenido ? 2 : 0)));
    for (const QString* t : {&p.numero, &p.fecha, &p.expedido, &p.nombre, &p.nif, &p.entidad, &p.cif, &p.clase,
                             &p.reemision})
        a.Texto(*t);
    // The receipt count goes first, then each receipt.
    a.Numero(qint32(p.recibos.size()));
    for (const QString& r : p.recibos)
        a.Texto(r);
    // Counts the entries, alongside the bytes that hold them.
    ++m_cuantas;
}

// Unpacks the entries one after another, in the order they were appended, handing each to `cada`.
void CertificadosReemitidos::Entregas::Recorrer(const std::function<void(const Entrega&)>& cada) const
{
    Desempaquetado d(m_datos);
    while (!d.Fin()) {
        Entrega e;
        e.clave = d.Texto();
        e.cambios = d.Numero<qint32>();
        e.fecha = d.Texto();
        e.ejercicio = d.Numero<qint32>();
        e.total = d.Numero<double>();
        e.totalEur = d.Numero<double>();
        Papel& p = e.papel;
        p.donante = d.Numero<qint64>();
        p.institucion = d.Numero<qint64>();
        p.ejercicio = d.Numero<qint32>();
        p.total = d.Numero<double>();
        p.totalEur = d.Numero<double>();
        const auto marcas = d.Numero<quint8>();
        p.conTotal = marcas & 1;
        p.conContenido = marcas & 2;
        for (QString* t : {&p.numero, &p.fecha, &p.expedido, &p.nombre, &p.nif, &p.entidad, &p.cif, &p.clase,
                           &p.reemision})
            *t = d.Texto();
        for (qint32 n = d.Numero<qint32>(); n > 0; --n)
            p.recibos << d.Texto();
        cada(e);
    }
}

void CertificadosReemitidos::Entregas::clear()
{
    // Drops both the packed bytes and the count.
    m_datos.clear();
    m_cuantas = 0;
}

void CertificadosReemitidos::AnotarEntregados(const Entregas& entregas)
{
    // An empty batch opens no transaction and creates no table.
    if (entregas.isEmpty())
        return;
    db::Transaction transaccion(m_con);
    Asegurar();
    QHash<QString, QList<FilaRegistro>> porClave;
    // Loads the whole register, in date order and then rowid order, grouped by key.
    for (db::Recordset rs = m_con.Execute(QStringLiteral("SELECT rowid, %1 FROM __duz_certificado_reemitido "
                                                         "ORDER BY Fecha, rowid")
                                              .arg(kColumnasFila.join(QStringLiteral(", "))));
         !rs.isEOF(); rs.MoveNext()) {
        FilaRegistro fila;
        fila.rowid = rs.value(0).toInt64();
        for (int i = 1; i <= int(kColumnasFila.size()); ++i)
            fila.valores << rs.value(i);
        fila.motivo = LeerMotivo(fila.valores[4].isNull() ? QString() : fila.valores[4].toString());
        porClave[Clave(fila.valores[0].toString(), fila.valores[1].toInt64(), fila.valores[2].toInt64())] << fila;
    }
    entregas.Recorrer([&](const Entrega& e) {
        // The key's rows in register order; a key with none gives an empty list.
        const QList<FilaRegistro> filas = porClave.value(e.clave);
        // The rows of the version printed: after its last change, before the next one.
        qsizetype desde = e.cambios == 0 ? 0 : -1;
        qsizetype hasta = filas.size();
        int cambios = 0;
        for (qsizetype i = 0; i < filas.size(); ++i) {
            if (filas[i].motivo == Motivo::Impreso)
                continue;
            // Print rows are skipped, so only change rows count towards e.cambios.
            if (++cambios == e.cambios)
                desde = i + 1;
            else if (cambios == e.cambios + 1) {
                hasta = i;
                break;
            }
        }
        // Fewer changes are recorded than the print saw, so its rows go last and no later change
        // is moved.
        if (desde < 0) // its changes are no longer recorded: it goes last
            desde = hasta = filas.size();
        // A print already in the slice makes this one a copy of it.
        bool yaEntregado = false;
        for (qsizetype i = desde; i < hasta; ++i)
            yaEntregado = yaEntregado || filas[i].motivo == Motivo::Impreso;
        // Every paper is kept, copies too, since a later print compares
        // itself with the last one; a paper that records only its number
        // (as earlier builds did) adds nothing to the issue already kept.
        if (yaEntregado && !e.papel.conContenido)
            return;
        // Writes the paper's row, marked as a copy when the version was already printed.
        InsertarFila(m_con, FilaPapel(e.clave, e, yaEntregado));
        // Changes made after the print was prepared stay after it, whatever
        // their day: they are what the next print replaces it with.
        for (qsizetype i = hasta; i < filas.size(); ++i) {
            QList<db::Value> valores = filas[i].valores;
            // A later change dated earlier than the print, or with no date, takes the print's
            // date. Deleted and written again after the print row, it then reads after it in
            // Fecha, rowid order.
            if (valores[3].isNull() || valores[3].toString() < e.fecha)
                valores[3] = e.fecha;
            m_con.Exec(QStringLiteral("DELETE FROM __duz_certificado_reemitido WHERE rowid = ?"), {filas[i].rowid});
            InsertarFila(m_con, valores);
        }
    });
    // The prints and the moved rows are committed together.
    transaccion.Commit();
}

QHash<QString, QList<CertificadosReemitidos::Evento>> CertificadosReemitidos::Leer() const
{
    QHash<QString, QList<Evento>> eventos;
    // No table means no events.
    if (!TrasvaseStore::HayTabla(m_con, kTabla))
        return eventos;
    // An older table without Motivo is read with NULL in that column, so every event is a Recibos
    // change.
    const QString motivo = TieneMotivo(m_con) ? QStringLiteral("Motivo") : QStringLiteral("NULL");
    // Read as values, without a recordset: a restore and a print of the
    // year read every event.
    const db::RowBlock filas = m_con.QueryRows(QStringLiteral("SELECT NumCertificado, CodPersonaDonativo, CodInstitucion, "
                                                              "Fecha, %1 FROM __duz_certificado_reemitido ORDER BY Fecha, rowid")
                                                   .arg(motivo),
                                               {});
    // Each key's events are appended in date order and then rowid order, which EstadoAl's walk
    // relies on.
    for (int f = 0; f < filas.RecordCount(); ++f) {
        const db::Value& razon = filas(4, f);
        eventos[Clave(filas(0, f).toString(), filas(1, f).toInt64(), filas(2, f).toInt64())].append(
            {filas(3, f).toString(), LeerMotivo(razon.isNull() ? QString() : razon.toString())});
    }
    return eventos;
}

QSet<QString> CertificadosReemitidos::Impresos() const
{
    QSet<QString> entregados;
    // Without the table or its Motivo column there is no recorded print.
    if (!TrasvaseStore::HayTabla(m_con, kTabla) || !TieneMotivo(m_con))
        return entregados;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT DISTINCT NumCertificado, CodPersonaDonativo, "
                                                       "CodInstitucion FROM __duz_certificado_reemitido WHERE Motivo = ?"),
                                        {kMotivos[int(Motivo::Impreso)]});
         !rs.isEOF(); rs.MoveNext())
        entregados.insert(Clave(rs.value(0).toString(), rs.value(1).toInt64(), rs.value(2).toInt64()));
    return entregados;
}

// A print is the issue when no print of the certificate's last version is
// recorded, a copy otherwise; it replaces a certificate only when one was
// handed out before its last change: a number given, changed and never
// printed was never in anybody's hands.
CertificadosReemitidos::Estado CertificadosReemitidos::EstadoAl(const QList<Evento>& eventos, const QString& hoy)
{
    Estado estado;
    qsizetype cambio = -1;
    // Finds the index of the last change and counts every change.
    for (qsizetype i = 0; i < eventos.size(); ++i) {
        if (eventos[i].motivo != Motivo::Impreso) {
            cambio = i;
            ++estado.cambios;
        }
    }
    qsizetype impresoAntes = -1;
    // Finds the last print before the last change, and the first print after it. With no change
    // recorded, the first print is the issue.
    for (qsizetype i = 0; i < eventos.size(); ++i) {
        if (eventos[i].motivo != Motivo::Impreso)
            continue;
        if (i < cambio)
            impresoAntes = i;
        else if (estado.expedido.isEmpty())
            estado.expedido = eventos[i].fecha;
    }
    // A print after the last change makes this a copy that is not recorded again. Otherwise it is
    // the issue, dated `hoy` and recorded.
    estado.duplicado = !estado.expedido.isEmpty();
    estado.anotarImpresion = !estado.duplicado;
    if (!estado.duplicado)
        estado.expedido = hoy;
    // No print before the last change means nothing was handed out that this print would replace.
    if (impresoAntes < 0)
        return estado;
    estado.reemitido = eventos[cambio].fecha;
    estado.anterior = eventos[impresoAntes].fecha;
    // Distinct reasons between the replaced print and the last change, in order of appearance.
    for (qsizetype i = impresoAntes + 1; i <= cambio; ++i) {
        if (eventos[i].motivo != Motivo::Impreso && !estado.motivos.contains(eventos[i].motivo))
            estado.motivos << eventos[i].motivo;
    }
    return estado;
}

QHash<QString, CertificadosReemitidos::Papel> CertificadosReemitidos::Papeles() const
{
    QHash<QString, Papel> papeles;
    // Without the table or its Motivo column, no paper is recorded.
    if (!TrasvaseStore::HayTabla(m_con, kTabla) || !TieneMotivo(m_con))
        return papeles;
    // The columns a table of an earlier build lacks read as Null.
    const QStringList propias = TrasvaseStore::Columnas(m_con, kTabla);
    QStringList columnas;
    // Missing columns are selected as NULL so every position in kColumnasFila still holds; for
    // example Recibos, at 13, reads as Null.
    for (const QString& c : kColumnasFila)
        columnas << (propias.contains(c, Qt::CaseInsensitive) ? c : QStringLiteral("NULL"));
    // Read as values, without a recordset: a restore reads every paper.
    const db::RowBlock filas =
        m_con.QueryRows(QStringLiteral("SELECT %1 FROM __duz_certificado_reemitido WHERE Motivo = ? ORDER BY Fecha, rowid")
                            .arg(columnas.join(QStringLiteral(", "))),
                        {kMotivos[int(Motivo::Impreso)]});
    papeles.reserve(filas.RecordCount());
    for (int f = 0; f < filas.RecordCount(); ++f) {
        const auto valor = [&filas, f](int i) -> const db::Value& { return filas(i, f); };
        const auto texto = [&valor](int i) { return valor(i).isNull() ? QString() : valor(i).toString(); };
        Papel p;
        p.numero = texto(0).trimmed();
        p.donante = valor(1).toInt64();
        p.institucion = valor(2).toInt64();
        p.fecha = texto(3);
        // Without Ejercicio, the year is taken from the first four characters of the number.
        p.ejercicio = valor(5).isNull() ? p.numero.left(4).toInt() : int(valor(5).toInt64());
        // Prints recorded before totals were kept have none: unknown, not 0.
        p.conTotal = !valor(6).isNull() && !valor(7).isNull();
        p.total = p.conTotal ? valor(6).toDouble() : 0.0;
        p.totalEur = p.conTotal ? valor(7).toDouble() : 0.0;
        p.expedido = texto(8).isEmpty() ? p.fecha : texto(8);
        // A paper has content only when its receipts and both totals were recorded.
        p.conContenido = !valor(13).isNull() && p.conTotal;
        p.nombre = texto(9);
        p.nif = texto(10);
        p.entidad = texto(11);
        p.cif = texto(12);
        p.recibos = texto(13).split(QLatin1Char(','), Qt::SkipEmptyParts);
        p.clase = texto(14);
        p.reemision = texto(15);
        // Rows come in date order and QHash::insert replaces, so each key ends with its latest
        // paper.
        papeles.insert(Clave(p.numero, p.donante, p.institucion), p);
    }
    return papeles;
}

QString CertificadosReemitidos::Recibo(const QString& numeroRecibo, const QString& fecha)
{
    const QString numero = numeroRecibo.trimmed();
    // "n" plus the number, or "f" plus the date when there is no number or it is "0":
    // "n2024/000005" or "f20241201".
    return numero.isEmpty() || numero == QStringLiteral("0") ? QStringLiteral("f") + fecha.trimmed()
                                                              : QStringLiteral("n") + numero;
}

namespace {

// "el recibo nº 2024/000005" or "el donativo del 01/12/2024".
QString NombreRecibo(const QString& recibo)
{
    // Reverses Recibo's prefix; the "f" form's date goes through Dia.
    if (recibo.startsWith(QLatin1Char('n')))
        return QStringLiteral("el recibo nº %1").arg(ReciboStore::NumeroImpreso(recibo.mid(1)));
    return QStringLiteral("el donativo del %1").arg(Dia(recibo.mid(1)));
}

QString EnLista(QStringList partes)
{
    // ["a", "b", "c"] gives "a, b y c"; a single part is itself, and none gives "".
    if (partes.size() < 2)
        return partes.join(QString());
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
}

// The receipts of `de` that `menos` does not list, each as often as it is
// missing there, in `de`'s order.
QStringList Faltan(const QStringList& de, const QStringList& menos)
{
    // Counts `menos` as a multiset. With de [x, x, y] and menos [x], the missing ones are the
    // second x and y.
    QHash<QString, int> quedan;
    for (const QString& r : menos)
        ++quedan[r];
    QStringList faltan;
    for (const QString& r : de) {
        if (int& n = quedan[r]; n > 0)
            --n;
        else
            faltan << NombreRecibo(r);
    }
    return faltan;
}

} // namespace

QString CertificadosReemitidos::Importe(double total, bool pesetas)
{
    // Pesetas print without decimals and euros with two, each followed by a non-breaking space and
    // the unit.
    return pesetas ? vb::FormatNumber(total, QStringLiteral("#,##0")) + QStringLiteral("\u00a0pts")
                   : vb::FormatNumber(total, QStringLiteral("#,##0.00")) + QStringLiteral("\u00a0€");
}

namespace {

bool OtroTotal(const CertificadosReemitidos::Papel& a, const CertificadosReemitidos::Papel& b)
{
    // Euros are compared in rounded cents and pesetas in rounded units, so 10.004 € and 10.001 €
    // are the same total.
    return std::llround(a.totalEur * 100) != std::llround(b.totalEur * 100) || std::llround(a.total) != std::llround(b.total);
}

} // namespace

QStringList CertificadosReemitidos::Diferencias(const Papel& antes, const Papel& ahora, bool pesetas,
                                                const QList<Motivo>& corregidos)
{
    QStringList diferencias;
    // Receipts on the new paper that the old one lacked, then the other way round.
    if (const QStringList anadidos = Faltan(ahora.recibos, antes.recibos); !anadidos.isEmpty())
        diferencias << QStringLiteral("comprende además %1, que aquel no comprendía").arg(EnLista(anadidos));
    if (const QStringList quitados = Faltan(antes.recibos, ahora.recibos); !quitados.isEmpty())
        diferencias << QStringLiteral("ya no comprende %1, que aquel comprendía").arg(EnLista(quitados));
    if (OtroTotal(antes, ahora))
        diferencias << QStringLiteral("su total es %1 (aquel declaraba %2)")
                           .arg(Importe(pesetas ? ahora.total : ahora.totalEur, pesetas),
                                Importe(pesetas ? antes.total : antes.totalEur, pesetas));
    // Differences in spacing alone, which simplified removes, don't count.
    const auto distinto = [](const QString& a, const QString& b) { return a.simplified() != b.simplified(); };
    const bool donante = distinto(antes.nombre, ahora.nombre) || distinto(antes.nif, ahora.nif);
    const bool entidad = distinto(antes.entidad, ahora.entidad) || distinto(antes.cif, ahora.cif);
    // Corrected since that paper, it says so; otherwise (a restore brought
    // other data back) it says only that they are not the paper's.
    const bool delDonante = donante && corregidos.contains(Motivo::Donante);
    const bool deLaEntidad = entidad && corregidos.contains(Motivo::Entidad);
    if (delDonante || deLaEntidad)
        diferencias << QStringLiteral("se expide con los datos %1 corregidos")
                           .arg(delDonante && deLaEntidad ? QStringLiteral("del donante y de la entidad")
                                : delDonante              ? QStringLiteral("del donante")
                                                          : QStringLiteral("de la entidad"));
    // Each side whose name or number differs, without a recorded correction to explain it, says
    // which of them differs. A CIF alone gives "expresa el C.I.F. de la entidad como consta
    // ahora…".
    for (const auto& [quien, nombre, numero, corregido] :
         {std::tuple{QStringLiteral("del donante"), distinto(antes.nombre, ahora.nombre),
                     distinto(antes.nif, ahora.nif), delDonante},
          std::tuple{QStringLiteral("de la entidad"), distinto(antes.entidad, ahora.entidad),
                     distinto(antes.cif, ahora.cif), deLaEntidad}}) {
        if ((!nombre && !numero) || corregido)
            continue;
        // Picks the tax number's name from which side the tuple is.
        const QString fiscal = quien == QStringLiteral("del donante") ? QStringLiteral("el N.I.F.") : QStringLiteral("el C.I.F.");
        const bool ambos = nombre && numero;
        const QString datos = ambos ? QStringLiteral("el nombre y ") + fiscal : nombre ? QStringLiteral("el nombre") : fiscal;
        diferencias << (ambos ? QStringLiteral("expresa %1 %2 como constan ahora en nuestros registros, distintos de los "
                                               "que expresaba aquel")
                              : QStringLiteral("expresa %1 %2 como consta ahora en nuestros registros, distinto del que "
                                               "expresaba aquel"))
                           .arg(datos, quien);
    }
    return diferencias;
}

CertificadosReemitidos::Estado CertificadosReemitidos::EstadoFrente(const QList<Evento>& eventos, const Papel* ultimo,
                                                                   const Papel& ahora, const QString& hoy, bool pesetas)
{
    // Starts from the events alone; a last paper with content then overrides that result.
    Estado estado = EstadoAl(eventos, hoy);
    // Without a last paper, or with one recorded without content, only the events decide.
    if (!ultimo || !ultimo->conContenido)
        return estado;
    // The changes recorded since the last print (that paper's, when it is
    // this certificate's own).
    QList<Motivo> corregidos;
    // Walks back from the end of the event list until the first print, collecting the changes made
    // since it.
    for (qsizetype i = eventos.size() - 1; i >= 0 && eventos[i].motivo != Motivo::Impreso; --i)
        corregidos << eventos[i].motivo;
    // The recorded reasons are cleared: the differences from the paper replace them in
    // TextoReemision.
    estado.motivos.clear();
    estado.diferencias = Diferencias(*ultimo, ahora, pesetas, corregidos);
    // Nothing differs from the last paper, so the print copies it, including its issue date and
    // any reissue text.
    if (estado.diferencias.isEmpty()) {
        // A copy of that paper, its reissue box and all.
        estado.duplicado = true;
        estado.anotarImpresion = false;
        estado.expedido = ultimo->expedido;
        estado.reemisionCopiada = ultimo->reemision;
        estado.reemitido = ultimo->reemision.isEmpty() ? QString() : ultimo->expedido;
        estado.anterior.clear();
        return estado;
    }
    // Something differs, so this is a new issue dated `hoy` that replaces the paper issued on
    // ultimo->expedido.
    estado.duplicado = false;
    estado.anotarImpresion = true;
    estado.expedido = hoy;
    estado.reemitido = hoy;
    estado.anterior = ultimo->expedido;
    return estado;
}

QString CertificadosReemitidos::TextoReemision(const Estado& estado, const QString& numero, int ejercicio)
{
    // A copy reproduces the copied paper's reissue text word for word.
    if (!estado.reemisionCopiada.isEmpty())
        return estado.reemisionCopiada;
    // Not a reissue, so no text.
    if (estado.reemitido.isEmpty())
        return {};
    // Reasons are listed as the paper's differences first, then the texts for the recorded
    // reasons.
    QStringList porQue = estado.diferencias;
    if (estado.motivos.contains(Motivo::Recibos))
        porQue << QStringLiteral("comprende todos los donativos del ejercicio, también los recibidos después de "
                                 "aquella emisión, y su total es el de todo el ejercicio");
    const bool donante = estado.motivos.contains(Motivo::Donante);
    const bool entidad = estado.motivos.contains(Motivo::Entidad);
    if (donante || entidad)
        porQue << QStringLiteral("se expide con los datos %1 corregidos")
                      .arg(donante && entidad ? QStringLiteral("del donante y de la entidad")
                           : donante          ? QStringLiteral("del donante")
                                              : QStringLiteral("de la entidad"));
    // The replaced issue's date is in yyyyMMdd form and is shown through Dia; the reasons are
    // joined with "; ".
    return QStringLiteral("REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº %1 que esta entidad "
                          "expidió a este donante por el ejercicio %2 el %3: %4.")
        .arg(numero)
        .arg(ejercicio)
        .arg(Dia(estado.anterior), porQue.join(QStringLiteral("; ")));
}

QString CertificadosReemitidos::TextoDuplicado(const Estado& estado, const QString& hoy)
{
    // Only a copy gets this text.
    if (!estado.duplicado)
        return {};
    // A copy printed on its issue day shows just that date. Otherwise the print date is added.
    if (estado.expedido == hoy)
        return QStringLiteral("DUPLICADO del certificado expedido el %1.").arg(Dia(estado.expedido));
    return QStringLiteral("DUPLICADO del certificado expedido el %1, impreso el %2.").arg(Dia(estado.expedido), Dia(hoy));
}
