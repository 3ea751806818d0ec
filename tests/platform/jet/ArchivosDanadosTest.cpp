// Damaged copies of Jet files, our own and some that Access wrote, as an old
// disk leaves them: one byte changed in the header, a property block, a
// table definition, a row table, a row or a long value, whole pages zeroed,
// the file cut. Each copy is converted in a child process with a time limit,
// so a crash or a hang fails its case instead of the suite. Each must be
// refused in Spanish, naming the file, with no destination left behind, or
// converted whole: the same tables with the same number of rows and the
// same password as the intact file.
#include "BytesJet.h"
#include "FixturesJet.h"

#include "platform/db/DatabasePassword.h"
#include "platform/db/DbErrors.h"
#include "platform/jet/JetConversion.h"
#include "platform/jet/JetFile.h"
#include "platform/jet/JetStructures.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"
#include "support/JetWriter.h"
#include "support/ProcesoHijo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include <unistd.h>

using namespace testsupport;

namespace {

// Seconds one conversion of these small files may take before it is taken
// for hung (a sanitizer build on a busy machine included).
constexpr unsigned kLimiteSegundos = 20;

struct Base {
    QString nombre;
    QByteArray bytes;
    int pagina = 4096;
};

// A damaged copy of a base, kept as what changes: `bytes` put at `at` (a
// byte changed, a page zeroed), or the file cut at `at` when `bytes` is
// empty. Each is made on the one copy of its base that a child writes, and
// undone after its conversion.
struct Variante {
    QString nombre;
    qsizetype at = 0;
    QByteArray bytes;
};

Base Escribir(const QString& carpeta, const QString& nombre, const std::vector<JetTable>& tablas, const JetFileOptions& opciones)
{
    const QString ruta = QDir(carpeta).filePath(nombre);
    WriteJetFile(ruta, tablas, opciones);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return {nombre, f.readAll(), opciones.version == 3 ? 2048 : 4096};
}

quint32 Le32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}

// One byte changed, in turn to its complement, to 0 and to one more, so
// that a length becomes huge, zero and off by one.
Variante Byte(const Base& base, const QString& donde, qsizetype at, int cual)
{
    const quint8 antes = quint8(base.bytes[at]);
    const quint8 despues = cual == 0 ? quint8(~antes) : cual == 1 ? (antes == 0 ? 0xff : 0) : quint8(antes + 1);
    return {QStringLiteral("%1: %2, byte %3 de %4 a %5").arg(base.nombre, donde).arg(at).arg(antes).arg(despues), at,
            QByteArray(1, char(despues))};
}

Variante PaginaACeros(const Base& base, qsizetype p, const QString& donde = {})
{
    return {QStringLiteral("%1: página %2%3 a ceros").arg(base.nombre).arg(p).arg(donde), p * base.pagina,
            QByteArray(base.pagina, '\0')};
}

// The file cut at its first page, at the middle one and at the last, and
// inside the last one: every cut is refused alike, by the first page past
// the end that the catalogue's map lists.
void Cortes(std::vector<Variante>& v, const Base& base)
{
    const qsizetype paginas = base.bytes.size() / base.pagina;
    for (const qsizetype p : {qsizetype(1), paginas / 2, paginas - 1})
        v.push_back({QStringLiteral("%1: cortado en la página %2").arg(base.nombre).arg(p), p * base.pagina, {}});
    v.push_back({QStringLiteral("%1: sin su último byte").arg(base.nombre), base.bytes.size() - 1, {}});
}

// The header's password field and, in Jet 4 and later, the creation date
// that masks it. Every date byte changes: the five low bytes of the double
// (its time of day, which leaves the mask alone) once, its three high
// bytes (sign, exponent, whole days) in the three ways; of the field only
// the bytes after the first character, as a changed first character is a
// password Access could have written (the bases have none).
std::vector<Variante> VariantesCabecera(const Base& base)
{
    std::vector<Variante> v;
    const bool jet3 = base.pagina == 2048;
    if (!jet3)
        for (int i = 0; i < 8; ++i)
            for (int cual = 0; cual < (i < 5 ? 1 : 3); ++cual)
                v.push_back(Byte(base, QStringLiteral("fecha de creación"), 0x72 + i, cual));
    const qsizetype campo = 0x42;
    const int caracter = jet3 ? 1 : 2;
    const int largo = jet3 ? 20 : 40;
    for (int i = caracter; i < largo; i += jet3 ? 2 : 3)
        v.push_back(Byte(base, QStringLiteral("campo de la contraseña"), campo + i, i % 3));
    return v;
}

// Where a property block starts ("KKD" or "MR2") and how long it is, by
// its chunks' lengths.
std::vector<std::pair<qsizetype, qsizetype>> BloquesPropiedades(const QByteArray& b)
{
    std::vector<std::pair<qsizetype, qsizetype>> bloques;
    for (const QByteArray& firma : {QByteArray("KKD\0", 4), QByteArray("MR2\0", 4)})
        for (qsizetype at = b.indexOf(firma); at >= 0; at = b.indexOf(firma, at + 1)) {
            qsizetype fin = at + 4;
            while (fin + 6 <= b.size() && Le32(b, fin) >= 6 && Le32(b, fin) < 4096 && quint8(b[fin + 5]) == 0
                   && (quint8(b[fin + 4]) <= 2 || quint8(b[fin + 4]) == 0x80))
                fin += Le32(b, fin);
            bloques.emplace_back(at, fin - at);
        }
    return bloques;
}

std::vector<Variante> Variantes(const Base& base)
{
    std::vector<Variante> v = VariantesCabecera(base);
    const int pagina = base.pagina;
    const qsizetype paginas = base.bytes.size() / pagina;
    // Each property block: its signature, first chunk and name list byte by
    // byte, then every third byte (entries of 8 bytes and their values, so
    // each field of an entry falls under it in one entry or another).
    for (const auto& [inicio, largo] : BloquesPropiedades(base.bytes))
        for (qsizetype i = 0; i < largo; i += i < 32 ? 1 : 3)
            v.push_back(Byte(base, QStringLiteral("bloque de propiedades"), inicio + i, int(i % 3)));
    // The definition of the first table (page 3): its header byte by byte,
    // then every eleventh byte (column entries, names, indexes).
    const qsizetype cabecera = pagina == 2048 ? 43 : 63;
    const qsizetype definicion = std::min<qsizetype>(Le32(base.bytes, 3 * pagina + 8), pagina);
    for (qsizetype i = 0; i < definicion; i += i < cabecera ? 1 : 11)
        v.push_back(Byte(base, QStringLiteral("definición"), 3 * pagina + i, int(i % 3)));
    // The row table of the first table's first data page.
    const int filas = pagina == 2048 ? 8 : 12;
    for (qsizetype p = 1; p < paginas; ++p) {
        const qsizetype at = p * pagina;
        if (base.bytes[at] != char(0x01) || Le32(base.bytes, at + 4) != 3)
            continue;
        const int cuantas = quint8(base.bytes[at + filas]) | quint8(base.bytes[at + filas + 1]) << 8;
        for (int i = 0; i < 2 + 2 * cuantas; i += i < 4 ? 1 : 5)
            v.push_back(Byte(base, QStringLiteral("tabla de filas de la página %1").arg(p), at + filas + i, i % 3));
        break;
    }
    // Each page but the header zeroed.
    for (qsizetype p = 1; p < paginas; ++p)
        v.push_back(PaginaACeros(base, p));
    Cortes(v, base);
    return v;
}

// `cuantos` bytes spread evenly over [desde, hasta), each changed in turn in
// one of the three ways.
void Repartidos(std::vector<Variante>& v, const Base& base, const QString& donde, qsizetype desde, qsizetype hasta,
                int cuantos)
{
    if (hasta <= desde)
        return;
    const qsizetype paso = std::max<qsizetype>(1, (hasta - desde) / cuantos);
    int k = 0;
    for (qsizetype at = desde; at < hasta; at += paso, ++k)
        v.push_back(Byte(base, donde, at, k % 3));
}

// A file Access wrote, damaged where each kind of page is: its pages sorted
// by what they hold (the catalogue's definition and rows, other tables'
// definitions, rows and long values, index pages, others), of each kind the
// first and the last page zeroed and bytes of its row table, rows or
// definition changed; then the file cut.
std::vector<Variante> VariantesDeAccess(const Base& base)
{
    std::vector<Variante> v;
    const int pagina = base.pagina;
    const qsizetype paginas = base.bytes.size() / pagina;
    const int filas = pagina == 2048 ? 8 : 12; // where a data page counts its rows
    std::map<QString, std::vector<qsizetype>> clases;
    for (qsizetype p = 1; p < paginas; ++p) {
        const qsizetype at = p * pagina;
        const quint8 tipo = quint8(base.bytes[at]);
        if (tipo == 0x01)
            clases[base.bytes.mid(at + 4, 4) == "LVAL" ? QStringLiteral("valores largos")
                   : Le32(base.bytes, at + 4) == 2    ? QStringLiteral("filas del catálogo")
                                                      : QStringLiteral("filas")]
                .push_back(p);
        else if (tipo == 0x02)
            clases[p == 2 ? QStringLiteral("definición del catálogo") : QStringLiteral("definición")].push_back(p);
        else if (tipo == 0x03 || tipo == 0x04)
            clases[QStringLiteral("índice")].push_back(p);
        else
            clases[QStringLiteral("otra")].push_back(p);
    }
    for (const auto& [clase, lista] : clases) {
        for (const qsizetype p : {lista.front(), lista.back()}) {
            const qsizetype at = p * pagina;
            const QString donde = QStringLiteral("página %1 (%2)").arg(p).arg(clase);
            v.push_back(PaginaACeros(base, p, QStringLiteral(" (%1)").arg(clase)));
            const quint8 tipo = quint8(base.bytes[at]);
            if (tipo == 0x01) {
                const int cuantas = quint8(base.bytes[at + filas]) | quint8(base.bytes[at + filas + 1]) << 8;
                const qsizetype fin = at + filas + 2 + 2 * cuantas;
                Repartidos(v, base, donde + QStringLiteral(", tabla de filas"), at + filas, fin, 5);
                Repartidos(v, base, donde + QStringLiteral(", filas"), fin, at + pagina, 4);
            } else if (tipo == 0x02) {
                // Every third byte of the catalogue's own header.
                const qsizetype cabecera = pagina == 2048 ? 43 : 63;
                if (p == 2)
                    Repartidos(v, base, donde, at, at + cabecera, int(cabecera) / 3);
                Repartidos(v, base, donde, at + cabecera, at + pagina, 6);
            } else {
                Repartidos(v, base, donde, at, at + pagina, 2);
            }
            if (lista.size() == 1)
                break;
        }
    }
    Cortes(v, base);
    return v;
}

// A digest of every value of a table of the converted database, in the
// order of its rows.
QByteArray Valores(const QString& destino, const QString& tabla)
{
    sqlite3* db = nullptr;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (sqlite3_open_v2(QFile::encodeName(destino).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + tabla.toUtf8().replace('"', "\"\"") + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
                    hash.addData(QByteArray::number(sqlite3_column_type(st, i)) + ':');
                    hash.addData(QByteArrayView(bytes, bytes ? sqlite3_column_bytes(st, i) : 0));
                    hash.addData(";");
                }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return hash.result().toHex();
}

// Whether the converted database took a password: none of the bases has
// one, and a header read wrong would hand over one nobody knows.
QByteArray Contrasena(const QString& destino)
{
    sqlite3* db = nullptr;
    bool fijada = true;
    if (sqlite3_open_v2(QFile::encodeName(destino).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        fijada = db::DatabasePassword::isSet(db);
    sqlite3_close(db);
    return fijada ? "con contraseña" : "sin contraseña";
}

// What a conversion gave: "OK", each table with its rows (and, when
// `valores`, a digest of its values) and whether the converted database
// took a password, or "ERROR", the number and the description.
QByteArray Convertir(const QString& origen, const QString& destino, bool valores = false)
{
    try {
        QByteArray salida("OK\n");
        for (const jet::TableCopied& t : jet::ConvertToDatabase(origen, destino))
            salida += t.table.toUtf8() + '\t' + QByteArray::number(t.rows)
                      + (valores ? '\t' + Valores(destino, t.table) : QByteArray()) + '\n';
        return salida + Contrasena(destino) + '\n';
    } catch (const vb::VbError& e) {
        return "ERROR\t" + QByteArray::number(qint64(e.number())) + '\t' + e.description().toUtf8();
    }
}

// A conversion's result without the tables of Access's own ("MSys…") that
// the intact file does not give: a changed byte in their flags in the
// catalogue shows them as the user's, which loses nothing.
QByteArray SinTablasDelSistemaNuevas(const QByteArray& conversion, const QByteArray& intacto)
{
    const QList<QByteArray> lineasIntactas = intacto.split('\n');
    QByteArray salida;
    for (const QByteArray& linea : conversion.split('\n'))
        if (!linea.startsWith("MSys") || lineasIntactas.contains(linea))
            salida += linea + '\n';
    salida.chop(1);
    return salida;
}

void EscribirArchivo(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("no se ha podido escribir la variante");
}

// Writes `bytes` at `at` of the file, or cuts it there when `bytes` is empty.
void Escribir(const QString& ruta, qsizetype at, const QByteArray& bytes)
{
    QFile f(ruta);
    const bool hecho = f.open(QIODevice::ReadWrite)
                       && (bytes.isEmpty() ? f.resize(at) : f.seek(at) && f.write(bytes) == bytes.size());
    if (!hecho)
        throw std::runtime_error("no se ha podido escribir la variante");
}

// The copy of the base made into the variant, and back.
void Hacer(const QString& ruta, const Variante& v) { Escribir(ruta, v.at, v.bytes); }
void Deshacer(const QString& ruta, const Base& base, const Variante& v)
{
    Escribir(ruta, v.at, v.bytes.isEmpty() ? base.bytes.mid(v.at) : base.bytes.mid(v.at, v.bytes.size()));
}

// The variants that change the base, each once: a byte changed to 0 and to
// its complement, or a zeroed page of zeros, would convert the same copy
// again.
std::vector<Variante> Distintas(const Base& base, const std::vector<Variante>& variantes)
{
    std::set<std::pair<qsizetype, QByteArray>> vistas;
    std::vector<Variante> distintas;
    for (const Variante& v : variantes)
        if ((v.bytes.isEmpty() || base.bytes.mid(v.at, v.bytes.size()) != v.bytes) && vistas.insert({v.at, v.bytes}).second)
            distintas.push_back(v);
    return distintas;
}

// How one copy ended: the conversion's result and the files its folder held
// afterwards (the source, and the destination when converted).
struct Resultado {
    QByteArray conversion;
    QStringList archivos;
    QString fallo; // a crash or a hang
};

class ArchivosDanadosTest : public ::testing::Test {
protected:
    // The copies are converted one after another by a child process, which
    // sends each result as it is done; a child that crashes or hangs fails
    // its copy, and a new one goes on with the next.
    std::vector<Resultado> ConvertirEnHijos(const Base& base, const std::vector<Variante>& variantes, QByteArray& errores,
                                            bool valores)
    {
        const QString origen = carpeta.filePath(QStringLiteral("origen.mdb"));
        const QString destino = carpeta.filePath(QStringLiteral("destino.db"));
        std::vector<Resultado> resultados(variantes.size());
        for (std::size_t desde = 0; desde < variantes.size();) {
            const ResultadoHijo hijo = EjecutarEnHijo(
                [&](const EnviarAlPadre& enviar) {
                    // The base is written once; each copy is made on it and
                    // undone (the conversion only reads it).
                    EscribirArchivo(origen, base.bytes);
                    for (std::size_t i = desde; i < variantes.size(); ++i) {
                        ::alarm(kLimiteSegundos);
                        QFile::remove(destino);
                        Hacer(origen, variantes[i]);
                        const QByteArray conversion = Convertir(origen, destino, valores);
                        const QStringList archivos = QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden);
                        Deshacer(origen, base, variantes[i]);
                        enviar(QByteArray::number(qulonglong(i)) + '\t' + conversion.toBase64() + '\t'
                               + archivos.join(u'/').toUtf8().toBase64() + '\n');
                    }
                },
                kLimiteSegundos);
            errores += hijo.errores;
            std::size_t siguiente = desde;
            for (const QByteArray& linea : hijo.salida.split('\n')) {
                const QList<QByteArray> partes = linea.split('\t');
                if (partes.size() != 3)
                    continue;
                const std::size_t i = std::size_t(partes[0].toULongLong());
                resultados[i].conversion = QByteArray::fromBase64(partes[1]);
                resultados[i].archivos = QString::fromUtf8(QByteArray::fromBase64(partes[2])).split(u'/');
                siguiente = i + 1;
            }
            if (siguiente < variantes.size()) {
                resultados[siguiente].fallo = hijo.senal == SIGALRM ? QStringLiteral("colgado")
                                                                     : QStringLiteral("terminado por la señal %1, código %2")
                                                                           .arg(hijo.senal)
                                                                           .arg(hijo.codigo);
                ++siguiente;
            }
            desde = siguiente;
        }
        return resultados;
    }

    // `parteRechazada`: the least share of the copies that must be refused,
    // so that copies which change nothing the reader needs cannot make the
    // test pass on their own.
    // `valores`: a copy converted must also hold the very values of the
    // intact file, for damage that cannot be a changed value.
    void Comprobar(const Base& base, const std::vector<Variante>& todas, double parteRechazada, bool valores = false)
    {
        const std::vector<Variante> variantes = Distintas(base, todas);
        const QString origen = carpeta.filePath(QStringLiteral("origen.mdb"));
        const QString destino = carpeta.filePath(QStringLiteral("destino.db"));
        EscribirArchivo(origen, base.bytes);
        const QByteArray intacto = Convertir(origen, destino, valores);
        ASSERT_TRUE(intacto.startsWith("OK\n")) << intacto.toStdString();
        QFile::remove(destino);

        QByteArray errores;
        const std::vector<Resultado> resultados = ConvertirEnHijos(base, variantes, errores, valores);
        EXPECT_EQ(errores, QByteArray()) << "se escribe en la salida de errores:\n" << errores.left(8000).toStdString();
        int rechazadas = 0;
        for (std::size_t i = 0; i < variantes.size(); ++i) {
            SCOPED_TRACE(variantes[i].nombre.toStdString());
            const Resultado& r = resultados[i];
            ASSERT_TRUE(r.fallo.isEmpty()) << r.fallo.toStdString();
            if (r.conversion.startsWith("OK\n")) {
                EXPECT_EQ(SinTablasDelSistemaNuevas(r.conversion, intacto), intacto)
                    << "convertida con otras tablas, filas, valores o contraseña";
                continue;
            }
            ++rechazadas;
            const QList<QByteArray> partes = r.conversion.split('\t');
            ASSERT_EQ(partes.size(), 3) << r.conversion.toStdString();
            const QString texto = QString::fromUtf8(partes[2]);
            EXPECT_EQ(partes[1].toLong(), db::err::NotRecognizedFormat) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("'%1'").arg(origen))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("incompleta o dañada"))) << texto.toStdString();
            EXPECT_EQ(r.archivos, QStringList{QStringLiteral("origen.mdb")});
        }
        // Those converted had a byte changed in a value, a name or something
        // no reader needs (an index page, a table of the system).
        EXPECT_GT(rechazadas, int(double(variantes.size()) * parteRechazada));
        RecordProperty(("copias " + base.nombre).toStdString(), int(variantes.size()));
        RecordProperty(("rechazadas " + base.nombre).toStdString(), rechazadas);
    }

    // The conversions sync their files: in memory that costs nothing.
    QTemporaryDir carpeta{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/jet-danados-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/jet-danados-XXXXXX")};
    QTemporaryDir fuentes;
};

TEST_F(ArchivosDanadosTest, Jet4RechazadoOConvertidoEntero)
{
    // Two data pages, a row deleted and rows moved between them.
    JetTable padron = fixturesjet::Personas(50);
    padron.deletedRows = {padron.rows[3]};
    padron.overflowRows = {5, 40};
    const Base base = Escribir(fuentes.path(), QStringLiteral("jet4.mdb"), {padron, fixturesjet::Tipos()}, {});
    Comprobar(base, Variantes(base), 1.0 / 3);
}

TEST_F(ArchivosDanadosTest, Jet3RechazadoOConvertidoEntero)
{
    JetFileOptions jet3;
    jet3.version = 3;
    const Base base = Escribir(fuentes.path(), QStringLiteral("jet3.mdb"), {fixturesjet::Personas(40), fixturesjet::TextosJet3()}, jet3);
    Comprobar(base, Variantes(base), 1.0 / 3);
}

// A sample Access wrote, read into memory.
Base Muestra(const QString& nombre)
{
    QFile f(QDir(QStringLiteral(DUZ_ARCHIVOS_ACCESS)).filePath(nombre));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("falta el archivo de Access de muestra " + nombre.toStdString());
    const QByteArray bytes = f.readAll();
    return {nombre, bytes, bytesjet::TamanoPagina(bytes)};
}

// Files Access 97, 2003 and 2010 wrote, from the samples in
// tests/data/access: each read into memory, so only copies are ever damaged.
// One test for each, which the shards share out.
class MuestraDanadaTest : public ArchivosDanadosTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MuestraDanadaTest, RechazadaOConvertidaEntera)
{
    const Base base = Muestra(QString::fromLatin1(GetParam()));
    std::vector<Variante> v = VariantesDeAccess(base);
    // The header of each format once: Jet 3's and Jet 4's are our bases',
    // Access 2007's is this one's.
    if (base.nombre.endsWith(QLatin1String(".accdb"))) {
        const std::vector<Variante> cabecera = VariantesCabecera(base);
        v.insert(v.begin(), cabecera.begin(), cabecera.end());
    }
    Comprobar(base, v, 0.2);
}

INSTANTIATE_TEST_SUITE_P(ArchivosDeAccess, MuestraDanadaTest,
                         ::testing::Values("V1997_compIndexTestV1997.mdb", "V2003_test2V2003.mdb",
                                           "V2010_testEmoticonsV2010.accdb"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
                         });

// Tables that had columns deleted keep those columns' bytes in their older
// rows, so a row's layout cannot be checked against the definition as
// closely there: a row's column count or its entry in the row table one
// byte off must still be refused, or read with the very values of the
// intact file, never with its values emptied. Files Access 2000 and 2003
// wrote, each with such a table.
TEST_F(ArchivosDanadosTest, TablasConColumnasBorradasRechazadasOConvertidasEnteras)
{
    for (const char* nombre : {"V2000_delColTestV2000.mdb", "V2000_overflowTestV2000.mdb", "V2003_indexTestV2003.mdb",
                               "V2003_overflowTestV2003.mdb"}) {
        SCOPED_TRACE(nombre);
        const Base base = Muestra(QString::fromLatin1(nombre));
        std::vector<Variante> v;
        for (const bytesjet::FilaCatalogo& fila : bytesjet::FilasCatalogo(base.bytes)) {
            if (fila.tipo != 1 || fila.nombre.startsWith(QLatin1String("MSys"))
                || !bytesjet::ConColumnasBorradas(base.bytes, fila.pagina))
                continue;
            for (const bytesjet::LugarFila& lugar : bytesjet::LugaresFilas(base.bytes, fila.pagina))
                for (const int cambio : {-1, 1}) {
                    const auto variante = [&](const char* que, qsizetype at) {
                        v.push_back({QStringLiteral("'%1': %2 %3 (byte %4)").arg(fila.nombre, QLatin1String(que)).arg(cambio).arg(at),
                                     at, QByteArray(1, char(quint8(base.bytes[at]) + cambio))});
                    };
                    variante("cuenta de columnas", lugar.cuentaEn);
                    variante("entrada de la tabla de filas", lugar.entradaEn);
                }
        }
        ASSERT_GE(v.size(), std::size_t(8));
        Comprobar(base, v, 0.25, true);
    }
}

// A variable-length value whose bit in its row's null mask is cleared: Access
// never writes a Null with bytes, so the row is refused as damaged, naming
// the table and the column, never read as a Null. One copy per type of
// variable-length column of files Access 97, 2003 and 2010 wrote.
TEST(BitDeNulo, UnValorVariableMarcadoNuloSeRechazaNombrandoLaTabla)
{
    QTemporaryDir carpeta;
    int casos = 0;
    for (const QString& nombre : {QStringLiteral("V1997_test2V1997.mdb"), QStringLiteral("V2003_test2V2003.mdb"),
                                  QStringLiteral("V2010_binIdxTestV2010.accdb"),
                                  QStringLiteral("V2010_calcFieldTestV2010.accdb")}) {
        const Base base = Muestra(nombre);
        const QString intacto = carpeta.filePath(nombre);
        EscribirArchivo(intacto, base.bytes);
        const QStringList tablas = jet::JetFile(intacto).tableNames();
        std::set<int> tipos;
        for (const bytesjet::FilaCatalogo& fila : bytesjet::FilasCatalogo(base.bytes)) {
            if (fila.tipo != 1 || !tablas.contains(fila.nombre))
                continue;
            for (const bytesjet::ValorVariable& valor : bytesjet::ValoresVariables(base.bytes, fila.pagina)) {
                if (!tipos.insert(valor.tipo).second)
                    continue;
                SCOPED_TRACE((nombre + u' ' + fila.nombre + u'.' + valor.columna).toStdString());
                QByteArray b = base.bytes;
                b[valor.bitEn] = char(quint8(b[valor.bitEn]) & ~valor.mascara);
                const QString origen = carpeta.filePath(QStringLiteral("%1.mdb").arg(++casos));
                EscribirArchivo(origen, b);
                const QByteArray resultado = Convertir(origen, origen + QStringLiteral(".db"));
                EXPECT_TRUE(resultado.startsWith("ERROR\t3343\t")) << resultado.toStdString();
                EXPECT_TRUE(resultado.contains("incompleta o dañada: la tabla '" + fila.nombre.toUtf8() + "' tiene una fila "
                                               "cuya columna '" + valor.columna.toUtf8() + "' está marcada sin valor"))
                    << resultado.toStdString();
                EXPECT_FALSE(QFile::exists(origen + QStringLiteral(".db")));
            }
        }
    }
    // Texts, memos and OLE objects of Jet 3 and Jet 4, a binary, and the
    // values of Access 2010's calculated columns (long, double, Yes/No,
    // currency) and of a decimal beside them.
    EXPECT_EQ(casos, 13);
}

// One byte that turns a text column into a memo, an OLE object or a type of
// fixed size, in a small Jet 3 and Jet 4 file whose texts are all shorter
// than a memo's header: each copy is refused, naming the table and the
// column, never converted with the column emptied or misread.
TEST(TipoCambiado, UnTextoDeOtroTipoSeRechazaNombrandoTablaYColumna)
{
    QTemporaryDir carpeta;
    JetTable pais;
    pais.name = QStringLiteral("Pais");
    pais.columns = {{"idPais", jettype::Text, 3}, {"Nombre", jettype::Text, 40}, {"Habitantes", jettype::Long}};
    pais.indexes = {{"PrimaryKey", {"idPais"}, true, true}};
    pais.rows = {{QStringLiteral("CHL"), QStringLiteral("Chile"), 19},
                 {QStringLiteral("PER"), QStringLiteral("Perú"), 33},
                 {QStringLiteral("CUB"), QStringLiteral("Cuba"), 11}};
    const QStringList columnas{QStringLiteral("idPais"), QStringLiteral("Nombre")};
    struct Tipo {
        int codigo;
        const char* dice;
    };
    // A memo, OLE object or Yes/No is told by the definition itself (a text's
    // length, its variable place); a number, date or replication id, which
    // Access's own tables keep variable too, by its values.
    const Tipo tipos[] = {
        {jettype::Memo, "su definición la columna '%1', de tipo Memo, con una longitud de"},
        {jettype::Ole, "su definición la columna '%1', de tipo Objeto OLE, con una longitud de"},
        {jettype::Bool, "su definición la columna '%1', de tipo Sí/No, marcada de longitud variable"},
        {jettype::Long, "la columna '%1' un valor que no es de su tipo"},
        {jettype::DateTime, "la columna '%1' un valor que no es de su tipo"},
        {jettype::Guid, "la columna '%1' un valor que no es de su tipo"},
    };
    int casos = 0;
    for (const int version : {3, 4}) {
        JetFileOptions opciones;
        opciones.version = version;
        const Base base = Escribir(carpeta.path(), QStringLiteral("jet%1.mdb").arg(version), {pais}, opciones);
        quint32 definicion = 0;
        for (const bytesjet::FilaCatalogo& fila : bytesjet::FilasCatalogo(base.bytes))
            if (fila.nombre == pais.name)
                definicion = fila.pagina;
        const std::vector<qsizetype> tiposEn = bytesjet::TiposDeColumnasVariables(base.bytes, definicion);
        ASSERT_EQ(tiposEn.size(), std::size_t(2));
        for (std::size_t c = 0; c < tiposEn.size(); ++c)
            for (const Tipo& tipo : tipos) {
                SCOPED_TRACE(QStringLiteral("Jet %1, '%2' de tipo %3").arg(version).arg(columnas[c]).arg(tipo.codigo).toStdString());
                QByteArray b = base.bytes;
                ASSERT_EQ(quint8(b[tiposEn[c]]), quint8(jettype::Text));
                b[tiposEn[c]] = char(tipo.codigo);
                const QString origen = carpeta.filePath(QStringLiteral("%1.mdb").arg(++casos));
                EscribirArchivo(origen, b);
                const QByteArray resultado = Convertir(origen, origen + QStringLiteral(".db"));
                EXPECT_TRUE(resultado.startsWith("ERROR\t3343\t")) << resultado.toStdString();
                EXPECT_TRUE(resultado.contains("incompleta o dañada: la tabla 'Pais' tiene en "
                                               + QString::fromUtf8(tipo.dice).arg(columnas[c]).toUtf8()))
                    << resultado.toStdString();
                EXPECT_FALSE(QFile::exists(origen + QStringLiteral(".db")));
            }
    }
}

// One byte that turns a column of variable length into a fixed one, in each
// table of files Access 97 and 2003 wrote: the rows keep their values where
// the definition no longer looks for them. Each copy is refused, or read
// with the very values of the intact file; never with a column emptied.
TEST_F(ArchivosDanadosTest, UnaColumnaVariableHechaFijaNoVaciaLaColumna)
{
    for (const QString& nombre : {QStringLiteral("V1997_test2V1997.mdb"), QStringLiteral("V2003_test2V2003.mdb")}) {
        SCOPED_TRACE(nombre.toStdString());
        const Base base = Muestra(nombre);
        std::vector<Variante> v;
        for (const bytesjet::FilaCatalogo& fila : bytesjet::FilasCatalogo(base.bytes))
            if (fila.tipo == 1 && !fila.nombre.startsWith(QLatin1String("MSys")))
                for (const qsizetype at : bytesjet::FlagsDeColumnasVariables(base.bytes, fila.pagina))
                    v.push_back({QStringLiteral("%1: '%2', columna variable hecha fija (byte %3)")
                                     .arg(base.nombre, fila.nombre)
                                     .arg(at),
                                 at, QByteArray(1, char(quint8(base.bytes[at]) | 0x01))});
        ASSERT_GE(v.size(), std::size_t(5));
        Comprobar(base, v, 0.5, true);
    }
}

// One byte of the catalogue turns a table's object type (1) into another
// type, one of no version of Access or none at all: the table is refused
// with the file, never left out of the conversion in silence.
TEST_F(ArchivosDanadosTest, UnTipoDeObjetoCambiadoNoPierdeLaTabla)
{
    const Base base = Muestra(QStringLiteral("V2007_testV2007.accdb"));
    std::vector<Variante> v;
    for (const bytesjet::FilaCatalogo& fila : bytesjet::FilasCatalogo(base.bytes))
        if (fila.tipo == 1)
            for (int cual = 0; cual < 3; ++cual)
                v.push_back(Byte(base, QStringLiteral("tipo de '%1'").arg(fila.nombre), fila.tipoEn, cual));
    ASSERT_GE(v.size(), std::size_t(30));
    Comprobar(base, v, 0.9, true);
}

// Access 2010's calculated columns keep each value behind 16 bytes and its
// length: of each calculated value of the first row of the sample's table,
// the length's first byte changed in the three ways, so that the value runs
// past its column, is empty or takes a byte of what follows, and its last
// byte made huge. (The other rows hold the same columns.)
TEST_F(ArchivosDanadosTest, ColumnasCalculadasRechazadasOConvertidasEnteras)
{
    const Base base = Muestra(QStringLiteral("V2010_calcFieldTestV2010.accdb"));
    const qsizetype paginas = base.bytes.size() / base.pagina;
    // The table's definition names its column LastFirstLen; its rows are on
    // the data pages it owns.
    const QByteArray columna = QByteArray::fromRawData(reinterpret_cast<const char*>(u"LastFirstLen"), 24);
    qsizetype definicion = 0;
    for (qsizetype p = 1; p < paginas && !definicion; ++p)
        if (base.bytes[p * base.pagina] == 0x02 && base.bytes.mid(p * base.pagina, base.pagina).contains(columna))
            definicion = p;
    ASSERT_NE(definicion, 0);
    std::vector<Variante> v;
    const QByteArray cabecera(16, '\0');
    for (qsizetype p = 1; p < paginas; ++p) {
        const qsizetype at = p * base.pagina;
        if (base.bytes[at] != 0x01 || Le32(base.bytes, at + 4) != quint32(definicion))
            continue;
        // The first row, the last bytes of the page.
        const qsizetype desde = at + (Le32(base.bytes, at + 14) & 0x1fff);
        const qsizetype hasta = at + base.pagina;
        for (qsizetype x = base.bytes.indexOf(cabecera, desde); x >= 0 && x + 20 <= hasta;
             x = base.bytes.indexOf(cabecera, x + 1)) {
            if (Le32(base.bytes, x + 16) == 0 || Le32(base.bytes, x + 16) > 0x100)
                continue;
            const QString donde = QStringLiteral("página %1, longitud de un valor calculado").arg(p);
            for (int cual = 0; cual < 3; ++cual)
                v.push_back(Byte(base, donde, x + 16, cual));
            v.push_back(Byte(base, donde, x + 19, 0));
            x += 19;
        }
    }
    ASSERT_GE(v.size(), std::size_t(40));
    Comprobar(base, v, 0.25);
}

} // namespace

namespace {

// A table with a column of each kind a changed definition byte turns into
// another: numbers, a date, a decimal, a Yes/No, compressed texts, a memo
// and an OLE object kept on LVAL pages in the first row. "Dinamarca" and
// "Esbjerg" take 11 and 9 bytes compressed: the second, one byte longer or
// shorter, is an even count that reads as UTF-16, other characters.
JetTable Ficha(int version)
{
    JetTable t;
    t.name = QStringLiteral("Ficha");
    t.columns = {{"Id", jettype::Long},
                 {"Precio", jettype::Money},
                 {"Alta", jettype::DateTime},
                 {"Activo", jettype::Bool},
                 JetColumn("Nombre", jettype::Text, 40).inCompressedForm(),
                 JetColumn("Ciudad", jettype::Text, 30).inCompressedForm(),
                 {"Notas", jettype::Memo},
                 {"Foto", jettype::Ole}};
    t.indexes = {{"PrimaryKey", {"Id"}, true, true}};
    t.rows = {{1, db::Value(vb::Currency::fromRaw(125000)), 36892.5, true, QStringLiteral("Dinamarca"),
               QStringLiteral("Esbjerg"), QString(90, u'n'), QByteArray(120, '\x42')},
              {2, db::Value(vb::Currency::fromRaw(-10)), 40000.25, false, QStringLiteral("Perú"), QStringLiteral("Lima"),
               QStringLiteral("corta"), QByteArray("\x01\x02\x03", 3)}};
    if (version == 4) {
        JetColumn importe("Importe", jettype::Numeric);
        importe.scale = 2;
        t.columns.push_back(importe);
        t.rows[0].push_back(qint64(123456));
        t.rows[1].push_back(qint64(-5));
    }
    return t;
}

} // namespace

// One byte of a column's definition, or of a row's record of where its
// values lie, changed so that the definition contradicts itself or the
// rows: a price read as Yes/No, a key or date as text, a decimal or OLE
// object as a memo, text or binary, a column numbered as one the table never
// had or as another, a long value's length or pointer naming another's
// bytes, a variable value's offset one byte off (a compressed text then
// reads as other characters). Each copy of a small Jet 3 and Jet 4 file is
// refused as damaged, naming the table and the column.
TEST(DefinicionContradictoria, SeRechazaNombrandoTablaYColumna)
{
    QTemporaryDir carpeta;
    struct Caso {
        QString que;
        qsizetype en;
        quint8 byte;
        QString columna;
        QString dice; // "" when any of the checks may tell it
    };
    int casos = 0;
    for (const int version : {3, 4}) {
        JetFileOptions opciones;
        opciones.version = version;
        opciones.inlineMemoLimit = 64;
        const JetTable ficha = Ficha(version);
        const Base base = Escribir(carpeta.path(), QStringLiteral("ficha%1.mdb").arg(version), {ficha}, opciones);
        quint32 pagina = 0;
        for (const bytesjet::FilaCatalogo& fila : bytesjet::FilasCatalogo(base.bytes))
            if (fila.nombre == ficha.name)
                pagina = fila.pagina;
        ASSERT_NE(pagina, 0u);
        std::map<QString, qsizetype> entrada;
        for (const bytesjet::ColumnaDefinida& c : bytesjet::ColumnasDefinidas(base.bytes, pagina))
            entrada[c.nombre] = c.entradaEn;
        ASSERT_EQ(entrada.size(), ficha.columns.size());
        const bytesjet::CamposEntrada campo = bytesjet::Campos(base.bytes);
        auto de = [&](const QString& columna, int donde) { return entrada[columna] + donde; };
        auto byteEn = [&](qsizetype at) { return quint8(base.bytes[at]); };
        const QString tipo = QStringLiteral("la columna '%1', de tipo %2, %3");
        std::vector<Caso> v = {
            {"precio hecho Sí/No", de("Precio", 0), 0x01, "Precio", tipo.arg("Precio", "Sí/No", "con una longitud de 8 bytes")},
            {"clave hecha texto", de("Id", 0), 0x0a, "Id", "en la columna 'Id' un valor que no es de su tipo"},
            {"fecha hecha texto", de("Alta", 0), 0x0a, "Alta", "en la columna 'Alta' un valor que no es de su tipo"},
            {"memo hecho texto", de("Notas", 0), 0x0a, "Notas", tipo.arg("Notas", "Texto", "con una longitud de 0 bytes")},
            {"OLE hecho binario", de("Foto", 0), 0x09, "Foto", tipo.arg("Foto", "Binario", "con una longitud de 0 bytes")},
            {"OLE hecho texto", de("Foto", 0), 0x0a, "Foto", tipo.arg("Foto", "Texto", "con una longitud de 0 bytes")},
            {"longitud de un número", de("Id", campo.largo), 5, "Id", "las columnas 'Id' y 'Precio' en el mismo lugar"},
            {"longitud de un número más corta", de("Id", campo.largo), 3, "Id", tipo.arg("Id", "Entero largo", "con una longitud de 3 bytes")},
            {"memo de longitud fija", de("Notas", campo.flags), quint8(byteEn(de("Notas", campo.flags)) | 0x01), "Notas",
             tipo.arg("Notas", "Memo", "marcada de longitud fija")},
            {"Sí/No de longitud variable", de("Activo", campo.flags), quint8(byteEn(de("Activo", campo.flags)) & ~0x01),
             "Activo", "las columnas 'Activo' y 'Nombre' en el mismo lugar"},
            {"número de columna que la tabla no dio", de("Nombre", campo.numero), 0x40, "Nombre",
             "la columna 'Nombre' con el número 64, que la tabla no ha dado"},
            {"número de otra columna", de("Ciudad", campo.numero), byteEn(de("Nombre", campo.numero)), "Ciudad",
             "las columnas 'Nombre' y 'Ciudad' con el mismo número"},
        };
        if (version == 4)
            v.push_back({"decimal hecho memo", de("Importe", 0), 0x0c, "Importe", tipo.arg("Importe", "Memo", "marcada de longitud fija")});
        // The first row keeps its memo and OLE object on LVAL pages.
        const std::vector<bytesjet::FilaEnArchivo> filas = bytesjet::Filas(base.bytes, pagina);
        ASSERT_EQ(filas.size(), std::size_t(2));
        const bytesjet::FilaEnArchivo& fila = filas[0];
        for (const QString& columna : {QStringLiteral("Notas"), QStringLiteral("Foto")}) {
            const qsizetype valor = fila.valores.at(columna).first;
            ASSERT_EQ(fila.valores.at(columna).second, 12);
            v.push_back({"longitud de un valor largo", valor, quint8(byteEn(valor) - 1), columna,
                         QStringLiteral("en la columna '%1' un memo u objeto OLE cuya longitud no es la de lo que guarda").arg(columna)});
            for (const int paso : {1, -1})
                v.push_back({QStringLiteral("puntero de un valor largo %1").arg(paso), valor + 4, quint8(byteEn(valor + 4) + paso),
                             columna, ""});
        }
        // Each offset of the row's variable values one byte off, both ways.
        for (std::size_t i = 0; i < fila.lugares.size(); ++i)
            for (const int paso : {1, -1})
                v.push_back({QStringLiteral("lugar %1 de los valores variables %2").arg(i).arg(paso), fila.lugares[i],
                             quint8(byteEn(fila.lugares[i]) + paso), "", ""});
        EXPECT_EQ(fila.lugares.size(), version == 4 ? std::size_t(5) : std::size_t(0));

        for (const Caso& caso : v) {
            SCOPED_TRACE(QStringLiteral("Jet %1: %2").arg(version).arg(caso.que).toStdString());
            QByteArray b = base.bytes;
            ASSERT_NE(quint8(b[caso.en]), caso.byte);
            b[caso.en] = char(caso.byte);
            const QString origen = carpeta.filePath(QStringLiteral("%1.mdb").arg(++casos));
            EscribirArchivo(origen, b);
            const QString resultado = QString::fromUtf8(Convertir(origen, origen + QStringLiteral(".db")));
            EXPECT_TRUE(resultado.startsWith(QStringLiteral("ERROR\t3343\t"))) << resultado.toStdString();
            EXPECT_TRUE(resultado.contains(QStringLiteral("incompleta o dañada")) && resultado.contains(QStringLiteral("'Ficha'")))
                << resultado.toStdString();
            // Which column: the one changed, or for an offset one of the
            // values it lies between.
            const bool nombrada = caso.columna.isEmpty()
                                      ? std::any_of(ficha.columns.begin(), ficha.columns.end(), [&](const JetColumn& c) {
                                            return resultado.contains(QStringLiteral("'%1'").arg(c.name));
                                        })
                                      : resultado.contains(QStringLiteral("'%1'").arg(caso.columna));
            EXPECT_TRUE(nombrada) << resultado.toStdString();
            EXPECT_TRUE(resultado.contains(caso.dice)) << resultado.toStdString();
            EXPECT_FALSE(QFile::exists(origen + QStringLiteral(".db")));
        }
    }
    EXPECT_EQ(casos, 2 * 18 + 1 + 10);
}

// Damages the rows themselves cannot show by their own bytes, told by how
// the definition lays them: a fixed column's place moved past the values
// into the null mask, a row's column count one lower (its last value then
// out of its count), an autonumber flag on a column that is no Long
// Integer, and, in Jet 4, a memo with half a character. The intact files
// convert whole, a memo with a whole emoji and a fixed text with a tab
// too; each copy is refused as damaged, naming the table and the column.
TEST(DisposicionDeFilas, LoQueLaDefinicionDiceDeLasFilasSeCompruebaEnCadaFila)
{
    QTemporaryDir carpeta;
    JetTable medida;
    medida.name = QStringLiteral("Medida"); // no variable columns
    medida.columns = {{"Id", jettype::Long}, {"Valor", jettype::Double}, {"Cantidad", jettype::Int}};
    medida.rows = {{1, 0.15, 3}, {12, 2.5, 768}};
    JetTable dato;
    dato.name = QStringLiteral("Dato");
    dato.columns = {{"Id", jettype::Long}, {"Texto", jettype::Text, 20}, {"Nota", jettype::Memo}};
    dato.rows = {{1, QStringLiteral("uno"), QStringLiteral("Con nota")}, {2, QStringLiteral("dos"), nullptr}};
    struct Caso {
        QString que;
        qsizetype en;
        quint8 byte;
        QString dice;
    };
    int casos = 0;
    for (const int version : {3, 4}) {
        JetFileOptions opciones;
        opciones.version = version;
        opciones.inlineMemoLimit = 200;
        // A Jet 4 memo with a whole emoji (two UTF-16 units).
        JetTable datos = dato;
        if (version == 4)
            datos.rows[0][2] = QStringLiteral("Con \U0001F600 entero");
        const Base base = Escribir(carpeta.path(), QStringLiteral("disposicion%1.mdb").arg(version), {medida, datos},
                                   opciones);
        const QString intacto = carpeta.filePath(QStringLiteral("intacto%1.mdb").arg(version));
        EscribirArchivo(intacto, base.bytes);
        const QByteArray convertido = Convertir(intacto, intacto + QStringLiteral(".db"), true);
        EXPECT_TRUE(convertido.startsWith("OK\n")) << convertido.toStdString();
        EXPECT_TRUE(convertido.contains("Medida\t2")) << convertido.toStdString();

        std::map<QString, quint32> paginas;
        for (const bytesjet::FilaCatalogo& fila : bytesjet::FilasCatalogo(base.bytes))
            paginas[fila.nombre] = fila.pagina;
        const bytesjet::CamposEntrada campo = bytesjet::Campos(base.bytes);
        const auto entrada = [&](const QString& tabla, const QString& columna) {
            for (const bytesjet::ColumnaDefinida& c : bytesjet::ColumnasDefinidas(base.bytes, paginas[tabla]))
                if (c.nombre == columna)
                    return c.entradaEn;
            ADD_FAILURE() << columna.toStdString();
            return qsizetype(0);
        };
        const auto byteEn = [&](qsizetype at) { return quint8(base.bytes[at]); };
        const int cuenta = version == 4 ? 2 : 1;
        // Where the fixed place lies in an entry: just before the length.
        const qsizetype lugarCantidad = entrada(QStringLiteral("Medida"), QStringLiteral("Cantidad")) + campo.largo - 2;
        const qsizetype cuentaMedida =
            bytesjet::Filas(base.bytes, paginas[QStringLiteral("Medida")])[0].valores.at(QStringLiteral("Id")).first - cuenta;
        const qsizetype cuentaDato =
            bytesjet::Filas(base.bytes, paginas[QStringLiteral("Dato")])[0].valores.at(QStringLiteral("Id")).first - cuenta;
        const qsizetype flagsValor = entrada(QStringLiteral("Medida"), QStringLiteral("Valor")) + campo.flags;
        std::vector<Caso> v = {
            {"lugar de la última columna fija movido", lugarCantidad, quint8(byteEn(lugarCantidad) + 1),
             "la columna 'Cantidad' se sale de la fila"},
            {"cuenta de columnas una menos sin columnas variables", cuentaMedida, quint8(byteEn(cuentaMedida) - 1),
             "cuenta menos columnas de las que guarda (la columna 'Cantidad'"},
            {"cuenta de columnas una menos", cuentaDato, quint8(byteEn(cuentaDato) - 1),
             "cuenta menos columnas de las que guarda (la columna 'Nota'"},
            {"autonumérico en un Doble", flagsValor, quint8(byteEn(flagsValor) | 0x04),
             "la columna 'Valor', de tipo Doble, marcada como autonumérica"},
        };
        if (version == 4) {
            // The emoji's high surrogate left alone: its low one made a Nul.
            const qsizetype en = base.bytes.indexOf(QByteArray("\x3d\xd8\x00\xde", 4));
            ASSERT_GT(en, 0);
            v.push_back({"memo con medio carácter", en + 3, 0x00, "en la columna 'Nota' un texto ilegible"});
        }
        for (const Caso& caso : v) {
            SCOPED_TRACE(QStringLiteral("Jet %1: %2").arg(version).arg(caso.que).toStdString());
            QByteArray b = base.bytes;
            b[caso.en] = char(caso.byte);
            const QString origen = carpeta.filePath(QStringLiteral("%1.mdb").arg(++casos));
            EscribirArchivo(origen, b);
            const QString resultado = QString::fromUtf8(Convertir(origen, origen + QStringLiteral(".db")));
            EXPECT_TRUE(resultado.startsWith(QStringLiteral("ERROR\t3343\t"))) << resultado.toStdString();
            EXPECT_TRUE(resultado.contains(QStringLiteral("incompleta o dañada")) && resultado.contains(caso.dice))
                << resultado.toStdString();
            EXPECT_FALSE(QFile::exists(origen + QStringLiteral(".db")));
        }
    }
    EXPECT_EQ(casos, 4 + 5);
}

// A text of fixed length may hold a tab or a line break a user typed; other
// control characters are the bytes of a value of another type.
TEST(TextoFijo, UnTabuladorOUnSaltoDeLineaSonTexto)
{
    for (const auto& [texto, otro] : {std::pair{QStringLiteral("A\tB  "), false}, {QStringLiteral("1\r\n2"), false},
                                      {QStringLiteral("Juan"), false}, {QStringLiteral("\x01\x02"), true},
                                      {QString(QChar(0)) + QStringLiteral("ab"), true}})
        EXPECT_EQ(jet::structures::FixedTextHoldsOtherBytes(texto), otro) << texto.toStdString();
}
