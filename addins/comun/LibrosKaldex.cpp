/*
 * Reads the four sacrament tables of the older program and writes each record as a book entry
 * through ImportacionPartidas, creating books as their names first appear. ImportarLibrosKaldex
 * opens one outer transaction, then for each sacrament with a folder opens a LectorDbf and a
 * nested transaction and hands both to an ImportadorSacramento. The importer maps the table's
 * field positions once, then wraps each live record in a Registro. Registro converts and
 * width-checks the values and collects the faults that turn a record into an incidence. Incidences
 * of every sacrament go into the caller's result, including those of a sacrament that was undone.
 */
#include "comun/LibrosKaldex.h"

#include "comun/LectorDbf.h"
#include "platform/db/Transaction.h"
#include "platform/os/Paths.h"
#include "stores/ImportacionPartidas.h"
#include "stores/LibroStore.h"

#include <QDate>
#include <QDir>
#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The fields the mapping takes from the tables, in the order of their
// names below.
enum Campo {
    // kCampos closes the list, so it both counts the fields and serves as "no field of the
    // mapping" in PorNombre.
    kLibro, kFolio, kNumero, kFecha, kNotas, kObserva, kNombre, kPadre, kMadre, kPadrino, kMadrina, kMinistro,
    kNovio, kNovia, kCelebrante, kConsorte, kParroco, kCampos
};
// Indexed by Campo, so each name must stay at the position of its enumerator.
constexpr std::array<const char*, kCampos> kNombresCampo = {
    "LIBRO",   "FOLIO",   "NUMERO",   "FECHA", "NOTAS", "OBSERVA",    "NOMBRE",   "PADRE",  "MADRE",
    "PADRINO", "MADRINA", "MINISTRO", "NOVIO", "NOVIA", "CELEBRANTE", "CONSORTE", "PARROCO"};

// Each field's position in the table being read; -1 for a field it lacks.
using Posiciones = std::array<int, kCampos>;

// One sacrament: its table and the fields the mapping takes from it.
struct Sacramento {
    const char* tabla;
    std::vector<Campo> campos;     // fields of the mapping
    std::vector<Campo> requeridos; // fields without which the table is refused
};

// The index s picks the table here, the folder in OpcionesLibrosKaldex::carpetas and, through the
// cast in Tipo, the LibroStore::Sacramento. All three therefore share the order baptism,
// confirmation, marriage, death.
const std::array<Sacramento, 4>& Sacramentos()
{
    static const std::array<Sacramento, 4> tabla = {{
        {"Baut.dbf",
         {kLibro, kFolio, kNumero, kFecha, kNotas, kObserva, kNombre, kPadre, kMadre, kPadrino, kMadrina, kMinistro},
         {kLibro, kNumero, kNombre}},
        {"Conf.dbf",
         {kLibro, kFolio, kNumero, kFecha, kNotas, kObserva, kNombre, kPadre, kMadre, kPadrino, kMinistro},
         {kLibro, kNumero, kNombre}},
        {"Matr.dbf",
         {kLibro, kFolio, kNumero, kFecha, kNotas, kObserva, kNovio, kNovia, kPadrino, kMadrina, kCelebrante},
         {kLibro, kNumero, kNovio, kNovia}},
        {"Defu.dbf",
         {kLibro, kFolio, kNumero, kFecha, kNotas, kObserva, kNombre, kConsorte, kPadre, kMadre, kParroco},
         {kLibro, kNumero, kNombre}},
    }};
    return tabla;
}

// A field of the mapping by its name; kCampos for any other.
Campo PorNombre(const QString& nombre)
{
    // An exact comparison: the names reach here as stored in the table, which the reader keeps in
    // upper case.
    for (int c = 0; c < kCampos; ++c)
        if (nombre == QLatin1StringView(kNombresCampo[c]))
            return Campo(c);
    return kCampos;
}

// The values of one record, read through the mapping. A value that cannot
// be taken as it is makes the record an incidence.
class Registro {
public:
    // Holds references to the reader and to the positions, so it must not outlive them; Importar
    // builds one per record inside its loop.
    Registro(LectorDbf& lector, const Posiciones& posiciones, qint64 numero)
        : m_lector(lector), m_posiciones(posiciones), m_numero(numero)
    {
    }

    QString Texto(Campo campo, int ancho)
    {
        const int i = m_posiciones[campo];
        if (i < 0)
            return {};
        const QVariant valor = m_lector.Valor(i);
        // A numeric field is printed without decimals, so a number stored as 34.0 becomes "34"
        // rather than "34.000".
        QString texto = valor.typeId() == QMetaType::Double ? QString::number(valor.toDouble(), 'f', 0)
                                                            : valor.toString();
        texto = texto.trimmed();
        // A value that is too wide is not cut. It becomes a fault and an empty text, and the fault
        // keeps the record out.
        if (texto.size() > ancho) {
            m_faltas << QStringLiteral("%1: '%2' no cabe en %3 caracteres").arg(Nombre(campo), texto).arg(ancho);
            return {};
        }
        return texto;
    }
    // A missing or blank field gives 0 with no fault.
    db::Value Entero(Campo campo)
    {
        const int i = m_posiciones[campo];
        const QVariant valor = i < 0 ? QVariant() : m_lector.Valor(i);
        if (valor.isNull())
            return 0;
        const double numero = valor.toDouble();
        // Only whole numbers from 0 to 2147483647 pass: 12.5 and -3 each become a fault and 0.
        if (numero != qint64(numero) || numero < 0 || numero > 2147483647.0) {
            m_faltas << QStringLiteral("%1: '%2' no es un número entero").arg(Nombre(campo)).arg(numero);
            return 0;
        }
        return qint64(numero);
    }
    QString Fecha(Campo campo, const QString& siglo)
    {
        const int i = m_posiciones[campo];
        if (i < 0)
            return {};
        // The reader already gives a 'D' field as "yyyymmdd", so only a text field goes through
        // FechaKaldex.
        const bool tipoFecha = m_lector.Campos()[i].tipo == 'D';
        const QString texto = m_lector.Valor(i).toString().trimmed();
        if (texto.isEmpty() || tipoFecha)
            return texto;
        const QString fecha = FechaKaldex(texto, siglo);
        if (fecha.isEmpty())
            m_faltas << QStringLiteral("%1: '%2' no es una fecha").arg(Nombre(campo), texto);
        return fecha;
    }
    // What could not be read or taken; empty when the record is whole.
    QStringList Faltas() const { return m_lector.Incidencias() + m_faltas; }
    // The number counts every record read, deleted ones included, so it is the record's position
    // in the table.
    QString Donde() const { return QStringLiteral("registro %1").arg(m_numero); }

private:
    static QString Nombre(Campo campo) { return QString::fromLatin1(kNombresCampo[campo]); }

    LectorDbf& m_lector;
    const Posiciones& m_posiciones;
    qint64 m_numero;
    QStringList m_faltas;
};

class ImportadorSacramento {
public:
    // The incidence list belongs to the caller, which keeps it even when this sacrament is undone.
    ImportadorSacramento(db::Connection& con, const OpcionesLibrosKaldex& opciones, int s, QStringList& incidencias)
        : m_libroStore(con), m_partidas(con, Tipo(s)), m_op(opciones), m_s(s), m_def(Sacramentos()[s]),
          m_incidencias(incidencias)
    {
    }

    // Entries written (and in `yaEstaban` those of the same person its books
    // already held, in `noImportadas` the records left out, each told as an
    // incidence); throws on a failure that must undo the sacrament.
    int Importar(int& yaEstaban, int& noImportadas, LectorDbf& lector,
                 const std::function<void(int, qint64, qint64)>& progreso)
    {
        // Found once for the table: a record asks for a dozen fields.
        Posiciones posiciones;
        // A position of -1 makes Registro return an empty value for that field.
        posiciones.fill(-1);
        for (int i = 0; i < lector.Campos().size(); ++i) {
            const QString nombre = lector.Campos()[i].nombre;
            const Campo campo = PorNombre(nombre);
            // A table field outside this sacrament's mapping, including a name the mapping does
            // not know, is reported once and never read.
            if (std::find(m_def.campos.cbegin(), m_def.campos.cend(), campo) != m_def.campos.cend())
                posiciones[campo] = i;
            else
                Incidencia(QStringLiteral("el campo %1 no se importa").arg(nombre));
        }
        QStringList faltan;
        for (const Campo requerido : m_def.requeridos) {
            if (posiciones[requerido] < 0)
                faltan << QString::fromLatin1(kNombresCampo[requerido]);
        }
        // Thrown before any record is written, so nothing of the table reaches the books.
        if (!faltan.isEmpty())
            throw LectorDbf::ErrorDbf(QStringLiteral("faltan los campos %1").arg(faltan.join(QStringLiteral(", "))));

        int partidas = 0;
        qint64 leidos = 0;
        // Progress is reported at 0, every 256 records and once more at the end, counting deleted
        // records as read.
        if (progreso)
            progreso(m_s, 0, lector.NumeroRegistros());
        while (lector.Siguiente()) {
            ++leidos;
            if (progreso && leidos % 256 == 0)
                progreso(m_s, leidos, lector.NumeroRegistros());
            if (lector.Borrado())
                continue;
            // Each record gets its own Registro, so faults from one record never carry into the
            // next.
            Registro registro(lector, posiciones, leidos);
            // A record left out (nullopt), a repeated one and one whose place is taken all count
            // in noImportadas.
            const auto resultado = Escribir(registro);
            if (resultado == ImportacionPartidas::Resultado::Escrita)
                ++partidas;
            else if (resultado == ImportacionPartidas::Resultado::YaEstaba)
                ++yaEstaban;
            else
                ++noImportadas;
        }
        // After every record, each book's next number is raised to one past the highest number
        // seen in it.
        for (auto libro = m_siguiente.cbegin(); libro != m_siguiente.cend(); ++libro)
            m_libroStore.SubirNumeroSiguiente(Tipo(), libro.key(), libro.value());
        // Runs only when the loop finished. On a throw, the caller's nested transaction is not
        // committed either.
        m_partidas.Commit();
        if (progreso)
            progreso(m_s, leidos, lector.NumeroRegistros());
        return partidas;
    }

private:
    void Incidencia(const QString& texto)
    {
        m_incidencias << QStringLiteral("%1: %2").arg(QString::fromLatin1(m_def.tabla), texto);
    }

    static LibroStore::Sacramento Tipo(int s) { return static_cast<LibroStore::Sacramento>(s); }
    LibroStore::Sacramento Tipo() const { return Tipo(m_s); }

    // Caches the id of each book by name, so LibroImportado runs once per book name in a table.
    qint64 Libro(const QString& nombre)
    {
        if (const auto encontrado = m_libros.constFind(nombre); encontrado != m_libros.cend())
            return encontrado.value();
        const qint64 id = m_libroStore.LibroImportado(Tipo(), nombre, m_op.idInstitucion);
        m_libros.insert(nombre, id);
        return id;
    }

    // Writes one entry unless its book holds it; nothing (with its
    // incidences) when the record is not whole, an incidence when it repeats
    // an entry of the table.
    std::optional<ImportacionPartidas::Resultado> Escribir(Registro& r)
    {
        // Every value is read before any check, so one record reports all of its faults together.
        const QString libro = r.Texto(kLibro, 50);
        const db::Value folio = r.Entero(kFolio);
        const QString numero = r.Texto(kNumero, 10);
        const QString fecha = r.Fecha(kFecha, m_op.siglo);
        const QString observaciones = r.Texto(kObserva, 255);
        const QString notas = r.Texto(kNotas, std::numeric_limits<int>::max());
        // Marriage (s == 2) has no NOMBRE. The groom is the main person and the bride is split
        // separately.
        const Campo persona = m_s == 2 ? kNovio : kNombre;
        const NombreKaldex p = DividirNombreKaldex(r.Texto(persona, 200), m_op.ordenNombres);
        const NombreKaldex novia =
            m_s == 2 ? DividirNombreKaldex(r.Texto(kNovia, 200), m_op.ordenNombres) : NombreKaldex{};
        // Texts of the side rows, read before anything is written.
        QString extra[5];
        // Holds the side fields of each sacrament with their widths; five entries at most,
        // matching the size of extra.
        static const std::vector<std::pair<Campo, int>> camposSacramento[4] = {
            {{kPadre, 200}, {kMadre, 200}, {kPadrino, 120}, {kMadrina, 120}, {kMinistro, 120}},
            {{kPadre, 120}, {kMadre, 120}, {kPadrino, 120}, {kMinistro, 120}},
            {{kPadrino, 120}, {kMadrina, 120}, {kCelebrante, 120}},
            {{kConsorte, 120}, {kPadre, 120}, {kMadre, 120}, {kParroco, 60}},
        };
        const std::vector<std::pair<Campo, int>>& campos = camposSacramento[m_s];
        for (std::size_t i = 0; i < campos.size(); ++i)
            extra[i] = r.Texto(campos[i].first, campos[i].second);
        // Only baptism stores the parents split into name and surnames. Confirmation and death
        // keep them as single texts.
        const NombreKaldex padre = m_s == 0 ? DividirNombreKaldex(extra[0], m_op.ordenNombres) : NombreKaldex{};
        const NombreKaldex madre = m_s == 0 ? DividirNombreKaldex(extra[1], m_op.ordenNombres) : NombreKaldex{};

        // Each part of a split name is limited to 40 characters. For example, "Juan Carlos José
        // María García López" puts "Juan Carlos José María" (22) into the name, which passes.
        QStringList faltas = r.Faltas();
        for (const NombreKaldex* n : {&p, &novia, &padre, &madre}) {
            for (const QString* parte : {&n->nombre, &n->primerApellido, &n->segundoApellido}) {
                if (parte->size() > 40)
                    faltas << QStringLiteral("'%1' no cabe en 40 caracteres").arg(*parte);
            }
        }
        // Checked only when nothing else failed, so a record with bad values is not also told as
        // having no book or no name.
        if (faltas.isEmpty() && libro.isEmpty())
            faltas << QStringLiteral("LIBRO: sin libro");
        if (faltas.isEmpty() && p.nombre.isEmpty() && p.primerApellido.isEmpty())
            faltas << QStringLiteral("%1: sin nombre").arg(QString::fromLatin1(kNombresCampo[persona]));
        if (!faltas.isEmpty()) {
            for (const QString& falta : faltas)
                Incidencia(QStringLiteral("%1, no importado: %2").arg(r.Donde(), falta));
            return std::nullopt;
        }

        // The book is looked up or created only for a record that will be written.
        const qint64 idLibro = Libro(libro);
        // "34 bis" counts as 34, as a number typed in a dialog does.
        const std::optional<qint64> valorNumero = LibroStore::ValorNumero(numero);
        // A number with no numeric value leaves the book's next number as it was. For example,
        // numbers 12, "34 bis" and 20 leave 35.
        if (valorNumero && *valorNumero + 1 > m_siguiente.value(idLibro, 0))
            m_siguiente.insert(idLibro, *valorNumero + 1);

        const auto nombre = [](const NombreKaldex& n) {
            return PartidaImportada::Nombre{n.nombre, n.primerApellido, n.segundoApellido};
        };
        PartidaImportada partida;
        partida.idLibro = idLibro;
        partida.folio = folio;
        partida.numero = numero;
        partida.fecha = fecha;
        partida.notas = notas;
        partida.observaciones = observaciones;
        partida.persona = nombre(p);
        // The extra slots are read in the order of camposSacramento[m_s]. A change to one list
        // must also change its case here.
        switch (m_s) {
        case 0:
            if (!extra[0].isEmpty())
                partida.padre = nombre(padre);
            if (!extra[1].isEmpty())
                partida.madre = nombre(madre);
            partida.padrino = extra[2];
            partida.madrina = extra[3];
            partida.ministro = extra[4];
            break;
        case 1:
            partida.nombrePadre = extra[0];
            partida.nombreMadre = extra[1];
            partida.padrino = extra[2];
            partida.ministro = extra[3];
            break;
        case 2:
            partida.novia = nombre(novia);
            partida.padrino = extra[0];
            partida.madrina = extra[1];
            partida.celebrante = extra[2];
            break;
        default:
            partida.consorte = extra[0];
            partida.nombrePadre = extra[1];
            partida.nombreMadre = extra[2];
            partida.parroco = extra[3];
            break;
        }
        // ImportacionPartidas decides between Escrita, YaEstaba, Repetida and Ocupada; only the
        // last two are told here.
        const ImportacionPartidas::Resultado resultado = m_partidas.Importar(partida);
        const QString sitio = QStringLiteral("el libro %1, folio %2, número %3")
                                  .arg(libro, folio.isNull() ? QString() : QString::number(folio.toInt64()), numero);
        // Repetida means that another record of this same table already took that book, folio and
        // number.
        if (resultado == ImportacionPartidas::Resultado::Repetida)
            Incidencia(QStringLiteral("%1, no importado: repite la partida del libro %2, folio %3, número %4")
                           .arg(r.Donde(), libro, folio.isNull() ? QString() : QString::number(folio.toInt64()),
                                numero));
        // Another person's entry at that place: a book holds one entry per
        // place, so the record waits for the user, naming both.
        if (resultado == ImportacionPartidas::Resultado::Ocupada) {
            const QString quien = ImportacionPartidas::Persona(Tipo(), partida);
            const QString ocupante = m_partidas.Ocupante().isEmpty() ? QStringLiteral("una partida sin nombre")
                                                                     : QStringLiteral("la partida de ")
                                                                           + m_partidas.Ocupante();
            Incidencia(QStringLiteral("%1, no importado: %2 ya es %3%4; el registro es de %5")
                           .arg(r.Donde(), sitio, ocupante,
                                m_partidas.OcupadaPorImportada() ? QStringLiteral(", importada de esta misma tabla")
                                                                 : QString(),
                                quien.isEmpty() ? QStringLiteral("una persona sin nombre") : quien));
        }
        return resultado;
    }

    LibroStore m_libroStore;
    ImportacionPartidas m_partidas;
    const OpcionesLibrosKaldex& m_op;
    int m_s;
    const Sacramento& m_def;
    QStringList& m_incidencias;
    QHash<QString, qint64> m_libros;
    QHash<qint64, qint64> m_siguiente;
};

} // namespace

// With order 1, "García López, Juan" gives name "Juan" and surnames "García" and "López". With no
// comma, the whole text is surnames and the name is empty.
NombreKaldex DividirNombreKaldex(const QString& completo, quint8 ordenNombres)
{
    NombreKaldex partes;
    if (ordenNombres == 1) {
        const qsizetype coma = completo.indexOf(QLatin1Char(','));
        const QString apellidos = (coma < 0 ? completo : completo.left(coma)).simplified();
        partes.nombre = coma < 0 ? QString() : completo.mid(coma + 1).simplified();
        const qsizetype blanco = apellidos.indexOf(QLatin1Char(' '));
        partes.primerApellido = blanco < 0 ? apellidos : apellidos.left(blanco);
        // Everything after the first blank is the second surname, so "De la Torre Ruiz, Ana" gives
        // "De" and "la Torre Ruiz".
        partes.segundoApellido = blanco < 0 ? QString() : apellidos.mid(blanco + 1);
        return partes;
    }
    // simplified() leaves single blanks between the words: the last two
    // words are found from the end, without a list of them all.
    const QString palabras = completo.simplified();
    if (palabras.isEmpty())
        return partes;
    // "Juan Carlos García López" gives name "Juan Carlos", first surname "García" and second
    // surname "López". Two words, such as "Juan García", give a name and a first surname. One word
    // is only a name.
    const qsizetype ultimo = palabras.lastIndexOf(QLatin1Char(' '));
    const qsizetype penultimo = ultimo <= 0 ? -1 : palabras.lastIndexOf(QLatin1Char(' '), ultimo - 1);
    if (ultimo < 0) {
        partes.nombre = palabras;
    } else if (penultimo < 0) {
        partes.primerApellido = palabras.mid(ultimo + 1);
        partes.nombre = palabras.left(ultimo);
    } else {
        partes.segundoApellido = palabras.mid(ultimo + 1);
        partes.primerApellido = palabras.mid(penultimo + 1, ultimo - penultimo - 1);
        partes.nombre = palabras.left(penultimo);
    }
    return partes;
}

// For example, "5/3/87" gives 1987-03-05, written "19870305", and "1/1/00" with siglo "20" gives
// "20000101".
QString FechaKaldex(const QString& texto, const QString& siglo)
{
    // "d/m/aa", each of day and month in one or two digits; read by hand,
    // as every record of a table has one.
    const QString t = texto.trimmed();
    int partes[3] = {0, 0, 0};
    int digitos[3] = {0, 0, 0};
    int parte = 0;
    for (const QChar c : t) {
        if (c == u'/') {
            if (++parte > 2)
                return {};
        } else if (c >= u'0' && c <= u'9') {
            partes[parte] = partes[parte] * 10 + (c.unicode() - u'0');
            ++digitos[parte];
        } else {
            return {};
        }
    }
    // Exactly two slashes are needed, the day and the month in one or two digits each, and the
    // year in exactly two.
    if (parte != 2 || digitos[0] < 1 || digitos[0] > 2 || digitos[1] < 1 || digitos[1] > 2 || digitos[2] != 2)
        return {};
    // Only year "00" takes the century option; every other two-digit year is read as 19xx.
    const int anio = (partes[2] == 0 ? siglo.toInt() : 19) * 100 + partes[2];
    if (anio < 0 || anio > 9999 || !QDate::isValid(anio, partes[1], partes[0]))
        return {};
    // Written digit by digit: the fastest way, and a table has one per record.
    QString fecha(8, Qt::Uninitialized);
    QChar* d = fecha.data();
    // Each value is below 100 here, so two digits each make the 8 characters of "yyyymmdd".
    for (const int valor : {anio / 100, anio % 100, partes[1], partes[0]}) {
        *d++ = QChar(u'0' + valor / 10);
        *d++ = QChar(u'0' + valor % 10);
    }
    return fecha;
}

QStringList TablasKaldexSinImportar(const QString& carpeta)
{
    // Includes tables read by the donations import, so they are not reported as left out.
    static const QStringList conocidas = {"baut.dbf", "conf.dbf", "matr.dbf", "defu.dbf",
                                          "sucu.dbf", "reci.dbf", "re_l.dbf"};
    QStringList incidencias;
    // Name filters ignore letter case unless told otherwise.
    const QStringList archivos =
        QDir(os::NormalizeSeparators(carpeta)).entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name);
    for (const QString& archivo : archivos) {
        // Compared in lower case, so "BAUT.DBF" counts as known.
        if (!conocidas.contains(archivo.toLower()))
            incidencias << archivo + QStringLiteral(": la tabla no se importa");
    }
    return incidencias;
}

ResultadoLibrosKaldex ImportarLibrosKaldex(db::Connection& conLocal, const OpcionesLibrosKaldex& opciones,
                                           const std::function<void(int, qint64, qint64)>& progreso)
{
    ResultadoLibrosKaldex resultado;
    QStringList carpetas;
    // Several sacraments may share a folder; each folder is scanned for unknown tables once.
    for (const QString& carpeta : opciones.carpetas) {
        if (!carpeta.isEmpty() && !carpetas.contains(carpeta)) {
            carpetas << carpeta;
            resultado.incidencias += TablasKaldexSinImportar(carpeta);
        }
    }
    // One transaction for the whole import, so a program killed half-way
    // leaves the books as they were; each sacrament a savepoint inside it,
    // so one that fails is undone alone and told.
    std::optional<db::Transaction> importacion;
    try {
        // If the outer transaction cannot start, nothing is read and the one incidence says so.
        importacion.emplace(conLocal);
    } catch (const std::exception& error) {
        resultado.incidencias << QStringLiteral("No se ha importado ningún dato: %1")
                                     .arg(QString::fromLocal8Bit(error.what()));
        return resultado;
    }
    for (int s = 0; s < 4; ++s) {
        if (opciones.carpetas[s].isEmpty())
            continue;
        const QString nombre = QString::fromLatin1(Sacramentos()[s].tabla);
        // Table names are matched without regard to letter case, so "BAUT.DBF" is found for
        // "Baut.dbf".
        const QString ruta = os::FindFileCaseInsensitive(os::NormalizeSeparators(opciones.carpetas[s]), nombre);
        QStringList incidencias;
        try {
            if (ruta.isEmpty())
                throw LectorDbf::ErrorDbf(QStringLiteral("no se encuentra el archivo"));
            // The reader is opened before the nested transaction, so a bad header fails before
            // anything begins.
            LectorDbf lector(ruta);
            db::Transaction sacramento(conLocal);
            ImportadorSacramento importador(conLocal, opciones, s, incidencias);
            int yaEstaban = 0;
            int noImportadas = 0;
            const int partidas = importador.Importar(yaEstaban, noImportadas, lector, progreso);
            // Counts and the importado flag are set only after this commit, so a failed sacrament
            // reports zeros.
            sacramento.Commit();
            resultado.partidas[s] = partidas;
            resultado.yaEstaban[s] = yaEstaban;
            resultado.noImportadas[s] = noImportadas;
            resultado.importado[s] = true;
            resultado.incidencias += incidencias;
        } catch (const LectorDbf::ErrorDbf& error) {
            // Incidences gathered before the failure are kept, and the reason comes after them.
            resultado.incidencias += incidencias;
            resultado.incidencias << QStringLiteral("%1: no se ha importado ningún dato: %2").arg(nombre, error.texto());
        } catch (const std::exception& error) {
            resultado.incidencias += incidencias;
            resultado.incidencias << QStringLiteral("%1: no se ha importado ningún dato: %2")
                                         .arg(nombre, QString::fromLocal8Bit(error.what()));
        }
    }
    try {
        // Even sacraments whose nested transactions committed stay only if this outer commit
        // succeeds.
        importacion->Commit();
    } catch (const std::exception& error) {
        // Nothing of any sacrament stays.
        resultado.partidas = {};
        resultado.yaEstaban = {};
        resultado.noImportadas = {};
        resultado.importado = {};
        resultado.incidencias << QStringLiteral("No se ha importado ningún dato: %1")
                                     .arg(QString::fromLocal8Bit(error.what()));
    }
    return resultado;
}
