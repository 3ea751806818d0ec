// The conversion of a Jet file of persons into a database of the layer
// (jet::ConvertToDatabase, as the start-up and importarjet run it) against
// the best raw way to do the same work in the same process design: the same
// file read in this process by mdbtools' libmdb (its bound text values, as
// mdb-export reads them, without the pipe and the CSV between) into SQLite
// through the C API, read on a thread of its own and handed over in batches
// as ours are, one prepared INSERT reused for every row, on the same
// kind of connection (the layer's, for its JET collation), with the very
// tables, triggers and indexes our conversion made (read back from its
// database), the indexes built after the rows as ours are, one
// transaction, the file synced at the end. Rounds interleaved, each side's
// order changing; medians of the wall time and of the CPU time. After every
// round, untimed, both databases must hold the rows of the first
// conversion, every value of every column (dates as the layer's text).
//
//   bench_conversion_jet [rondas] [personas] [archivo.mdb]
//
// `archivo.mdb`: the Jet file to convert, written first when it does not
// exist and kept (writing 1,000,000 persons takes some 20 s).

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/jet/JetConversion.h"
#include "platform/vb/VbError.h"
#include "support/Rondas.h"
#include "support/JetWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <mdbtools.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include "support/Mediana.h"
#include "support/SqliteCrudo.h"
#include "support/Turnos.h"

using namespace testsupport;

namespace {

using bench::Ejecutar;

const char* const kTabla = "Padron";

// How the baseline binds each column's text.
enum class Clase { Entero, Texto, SiNo, Fecha };

const std::vector<Clase> kClases = {Clase::Entero, Clase::Texto, Clase::Texto, Clase::Texto, Clase::Texto, Clase::Texto,
                                    Clase::Texto,  Clase::Fecha, Clase::Entero, Clase::SiNo, Clase::Texto};

JetTable Personas(int cuantas)
{
    JetTable t;
    t.name = QString::fromLatin1(kTabla);
    // Texts in the compressed form, as Access 2000 and later write them.
    auto texto = [](const char* nombre, int largo) { return JetColumn(nombre, jettype::Text, largo).inCompressedForm(); };
    JetColumn nombre = texto("Nombre", 40);
    nombre.required = true;
    nombre.defaultValue = QStringLiteral("\"\"");
    JetColumn activo("Activo", jettype::Bool);
    activo.defaultValue = QStringLiteral("False");
    t.columns = {JetColumn("IDPadron", jettype::Long).autoNumbered(),
                 nombre,
                 texto("PrimerApellido", 40),
                 texto("SegundoApellido", 40),
                 texto("Direccion", 80),
                 texto("CPostal", 5),
                 texto("DNI", 12),
                 {"FechaNacimiento", jettype::DateTime},
                 {"CodInstitucion", jettype::Long},
                 activo,
                 JetColumn("Observaciones", jettype::Memo).inCompressedForm()};
    t.indexes = {{"PrimaryKey", {"IDPadron"}, true, true},
                 {"IX_Censo", {"CodInstitucion", "PrimerApellido", "SegundoApellido", "Nombre"}, false, false}};
    const QString nombres[] = {QStringLiteral("María José"), QStringLiteral("Íñigo"), QStringLiteral("Ana"),
                               QStringLiteral("Tomás"), QStringLiteral("Lucía"), QStringLiteral("José Ramón"),
                               QStringLiteral("Begoña"), QStringLiteral("Ángel")};
    const QString apellidos[] = {QStringLiteral("Núñez"), QStringLiteral("Peña"), QStringLiteral("García"),
                                 QStringLiteral("Sáez"), QStringLiteral("Muñoz"), QStringLiteral("Ibáñez"),
                                 QStringLiteral("López"), QStringLiteral("Fernández"), QStringLiteral("Gil"),
                                 QStringLiteral("Ortega"), QStringLiteral("Álvarez")};
    const QString nota = QStringLiteral("Cambió de domicilio; avisar antes de la visita.");
    t.rows.reserve(std::size_t(cuantas));
    for (int i = 1; i <= cuantas; ++i) {
        t.rows.push_back({i, nombres[i % 8], apellidos[i % 11], apellidos[i / 11 % 11],
                          QStringLiteral("Calle de la Iglesia, %1").arg(i % 300 + 1),
                          QString::number(28000 + i % 1000), QString::number(10000000 + i) + u'X',
                          JetDate(1920 + i % 90, i % 12 + 1, i % 28 + 1), i % 200 + 1, i % 3 == 0,
                          i % 10 == 0 ? db::Value(nota) : db::Value()});
    }
    return t;
}

struct Tiempo {
    double pared = 0; // ms
    double cpu = 0;   // ms
};

double CpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3
           + (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) / 1e3;
}

template <typename Trabajo> Tiempo Medir(Trabajo&& trabajo)
{
    const double propio = CpuMs();
    QElapsedTimer reloj;
    reloj.start();
    trabajo();
    return {double(reloj.nsecsElapsed()) / 1e6, CpuMs() - propio};
}

[[noreturn]] void Morir(const std::string& que)
{
    std::fprintf(stderr, "%s\n", que.c_str());
    std::exit(1);
}

// What our conversion made of the table: its CREATE TABLE and triggers (run
// before the rows) and its indexes (after them), as SQLite keeps them.
struct Esquema {
    std::vector<std::string> antes, despues;
};

Esquema EsquemaDe(const QString& base)
{
    db::Connection con;
    con.Open(db::ConnectionString::forFile(base, QString()));
    Esquema e;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con.handle(),
                       "SELECT type, sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL "
                       "ORDER BY type = 'index', rowid",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, kTabla, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        (tipo == "index" ? e.despues : e.antes).push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    if (e.antes.empty())
        Morir("la conversión no ha dejado la tabla");
    return e;
}

// libmdb's reading of the table, in this process, as its own tools read
// one: every column bound to a buffer that mdb_fetch_row fills with the
// value's text (a Null leaves it empty).
struct TablaMdb {
    MdbHandle* mdb = nullptr;
    MdbTableDef* tabla = nullptr;
    ~TablaMdb()
    {
        if (tabla)
            mdb_free_tabledef(tabla);
        if (mdb)
            mdb_close(mdb);
    }
};

// A batch of rows as libmdb's reading thread hands them over: each value's
// text (empty and Null told apart by `nulos`), row after row.
struct LoteCrudo {
    std::vector<std::string> textos;
    std::vector<char> nulos;
    void clear()
    {
        textos.clear();
        nulos.clear();
    }
};

// The handover between the reading thread and the inserting one, the same
// design as our conversion's: batches of kFilasLote rows, at most
// kLotesAdelante read ahead, the emptied batches given back for reuse.
constexpr std::size_t kFilasLote = 256;
constexpr std::size_t kLotesAdelante = 16;

class ColaCruda {
public:
    void Poner(LoteCrudo&& lote)
    {
        std::unique_lock<std::mutex> l(m_mutex);
        m_hueco.wait(l, [this] { return m_llenos.size() < kLotesAdelante; });
        m_llenos.push_back(std::move(lote));
        m_hay.notify_one();
    }
    void Terminar()
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_terminada = true;
        m_hay.notify_one();
    }
    bool Sacar(LoteCrudo& lote)
    {
        std::unique_lock<std::mutex> l(m_mutex);
        m_hay.wait(l, [this] { return !m_llenos.empty() || m_terminada; });
        if (m_llenos.empty())
            return false;
        lote = std::move(m_llenos.front());
        m_llenos.pop_front();
        m_hueco.notify_one();
        return true;
    }
    void Devolver(LoteCrudo&& lote)
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        lote.clear();
        m_vacios.push_back(std::move(lote));
    }
    LoteCrudo Vacio()
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        if (m_vacios.empty())
            return {};
        LoteCrudo lote = std::move(m_vacios.back());
        m_vacios.pop_back();
        return lote;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_hay, m_hueco;
    std::deque<LoteCrudo> m_llenos;
    std::vector<LoteCrudo> m_vacios;
    bool m_terminada = false;
};

// libmdb's reading of the whole table on this thread, into the queue.
void LeerConLibmdb(TablaMdb& t, ColaCruda& cola)
{
    const std::size_t columnas = kClases.size();
    std::vector<std::vector<char>> valores(columnas, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> largos(columnas);
    for (std::size_t i = 0; i < columnas; ++i)
        mdb_bind_column(t.tabla, int(i) + 1, valores[i].data(), &largos[i]);
    LoteCrudo lote = cola.Vacio();
    while (mdb_fetch_row(t.tabla)) {
        for (std::size_t i = 0; i < columnas; ++i) {
            lote.textos.emplace_back(valores[i].data(), std::size_t(largos[i]));
            lote.nulos.push_back(largos[i] == 0);
        }
        if (lote.nulos.size() >= kFilasLote * columnas) {
            cola.Poner(std::move(lote));
            lote = cola.Vacio();
        }
    }
    if (!lote.nulos.empty())
        cola.Poner(std::move(lote));
    cola.Terminar();
}

// One value of libmdb's text bound as the layer keeps it: whole numbers as
// integers, Yes/No as -1/0, dates as the layer's text (the time left out
// at midnight), texts as they are.
void Enlazar(sqlite3_stmt* st, int k, Clase clase, const std::string& texto)
{
    switch (clase) {
    case Clase::Entero: {
        sqlite3_int64 n = 0;
        std::from_chars(texto.data(), texto.data() + texto.size(), n);
        sqlite3_bind_int64(st, k, n);
        break;
    }
    case Clase::SiNo: sqlite3_bind_int(st, k, texto[0] == '1' ? -1 : 0); break;
    case Clase::Fecha: {
        const bool medianoche = texto.size() == 19 && texto.compare(10, 9, " 00:00:00") == 0;
        sqlite3_bind_text(st, k, texto.data(), medianoche ? 10 : int(texto.size()), SQLITE_STATIC);
        break;
    }
    case Clase::Texto: sqlite3_bind_text(st, k, texto.data(), int(texto.size()), SQLITE_STATIC); break;
    }
}

void Crudo(const QString& origen, const QString& destino, const Esquema& esquema)
{
    db::CreateDatabase(destino);
    db::Connection con;
    con.Open(db::ConnectionString::forFile(destino, QString()));
    sqlite3* h = con.handle();
    Ejecutar(h, "BEGIN IMMEDIATE");
    for (const std::string& sql : esquema.antes)
        Ejecutar(h, sql);
    TablaMdb t;
    t.mdb = mdb_open(QFile::encodeName(origen).constData(), MDB_NOFLAGS);
    if (!t.mdb)
        Morir("libmdb no abre el archivo");
    // The formats mdb-export is given for the same work.
    mdb_set_date_fmt(t.mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(t.mdb, "%Y-%m-%d");
    mdb_set_boolean_fmt_numbers(t.mdb);
    std::string nombreTabla = kTabla;
    t.tabla = mdb_read_table_by_name(t.mdb, nombreTabla.data(), MDB_TABLE);
    if (!t.tabla || !mdb_read_columns(t.tabla))
        Morir("libmdb no lee la tabla");
    mdb_rewind_table(t.tabla);
    const std::size_t columnas = t.tabla->num_cols;
    if (columnas != kClases.size())
        Morir("libmdb da otras columnas");
    std::string insert = std::string("INSERT INTO ") + kTabla + " (";
    for (std::size_t i = 0; i < columnas; ++i) {
        const auto* columna = static_cast<const MdbColumn*>(g_ptr_array_index(t.tabla->columns, i));
        insert += (i ? ", " : "") + std::string(columna->name);
    }
    insert += ") VALUES (";
    for (std::size_t i = 0; i < columnas; ++i)
        insert += i ? ", ?" : "?";
    insert += ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, insert.c_str(), -1, &st, nullptr) != SQLITE_OK)
        Morir(insert + ": " + sqlite3_errmsg(h));
    // Read on a thread of its own while this one inserts, as ours does.
    ColaCruda cola;
    std::thread lector([&t, &cola] { LeerConLibmdb(t, cola); });
    LoteCrudo lote;
    while (cola.Sacar(lote)) {
        for (std::size_t at = 0; at < lote.nulos.size(); at += columnas) {
            for (std::size_t i = 0; i < columnas; ++i) {
                if (lote.nulos[at + i])
                    sqlite3_bind_null(st, int(i) + 1);
                else
                    Enlazar(st, int(i) + 1, kClases[i], lote.textos[at + i]);
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                Morir(std::string("INSERT: ") + sqlite3_errmsg(h));
            sqlite3_reset(st);
        }
        cola.Devolver(std::move(lote));
    }
    lector.join();
    sqlite3_finalize(st);
    for (const std::string& sql : esquema.despues)
        Ejecutar(h, sql);
    Ejecutar(h, "COMMIT");
    con.Close();
    const int fd = ::open(QFile::encodeName(destino).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fdatasync(fd) != 0)
        Morir("no se puede sincronizar la base");
    ::close(fd);
}

// Every value of every row, in the order of the key, as one number: two
// databases with the same number hold the same rows, value by value.
std::string Huella(const QString& base)
{
    db::Connection con;
    con.Open(db::ConnectionString::forFile(base, QString()));
    sqlite3_stmt* st = bench::Preparar(con.handle(), std::string("SELECT * FROM ") + kTabla + " ORDER BY IDPadron");
    bench::Huella huella;
    huella.Filas(st);
    sqlite3_finalize(st);
    return std::to_string(huella.Contadas()) + " filas, " + std::to_string(huella.Valor());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // `--alterar`: one value of our conversion changed after it ran, so
    // that the run must fail.
    const bool alterar = bench::QuitarOpcion(argc, argv, "--alterar");
    const int rondas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int personas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;

    QTemporaryDir dir;
    const QString origen = argc > 3 ? QString::fromLocal8Bit(argv[3]) : dir.filePath(QStringLiteral("personas.mdb"));
    if (!QFile::exists(origen)) {
        QElapsedTimer reloj;
        reloj.start();
        WriteJetFile(origen, {Personas(personas)});
        std::printf("%d personas escritas en un archivo de Jet 4 de %.1f MB en %.1f s\n", personas,
                    double(QFile(origen).size()) / 1e6, double(reloj.elapsed()) / 1e3);
    }
    const QString nuestra = dir.filePath(QStringLiteral("nuestra.db"));
    const QString cruda = dir.filePath(QStringLiteral("cruda.db"));
    try {
        jet::ConvertToDatabase(origen, nuestra);
    } catch (const vb::VbError& e) {
        Morir(e.description().toStdString());
    }
    const Esquema esquema = EsquemaDe(nuestra);
    const std::string huella = Huella(nuestra);
    QFile::remove(nuestra);
    // Each side's result, every round, against the first conversion's.
    const auto comprobar = [&huella](const QString& base, const char* quien) {
        const std::string suya = Huella(base);
        if (suya != huella)
            Morir(std::string(quien) + " no deja las filas de la conversión: " + suya + "/ " + huella);
        QFile::remove(base);
    };

    std::vector<double> paredN, cpuN, paredC, cpuC;
    for (int r = 0; r < rondas; ++r) {
        auto nuestraRonda = [&] {
            const Tiempo t = Medir([&] { jet::ConvertToDatabase(origen, nuestra); });
            paredN.push_back(t.pared);
            cpuN.push_back(t.cpu);
            if (alterar) {
                db::Connection con;
                con.Open(db::ConnectionString::forFile(nuestra, QString()));
                bench::Ejecutar(con.handle(),
                                "UPDATE Padron SET IDPadron = -IDPadron WHERE IDPadron = (SELECT max(IDPadron) FROM Padron)");
            }
            comprobar(nuestra, "la conversión");
        };
        auto crudaRonda = [&] {
            const Tiempo t = Medir([&] { Crudo(origen, cruda, esquema); });
            paredC.push_back(t.pared);
            cpuC.push_back(t.cpu);
            comprobar(cruda, "libmdb con inserciones");
        };
        bench::PorTurnos(r, nuestraRonda, crudaRonda);
        std::printf("ronda %d: conversión %.0f ms (CPU %.0f), libmdb e inserciones %.0f ms (CPU %.0f)\n", r + 1,
                    paredN.back(), cpuN.back(), paredC.back(), cpuC.back());
        std::fflush(stdout);
    }
    const auto rango = [](const std::vector<double>& v) {
        return std::to_string(int(*std::min_element(v.begin(), v.end()))) + "-"
               + std::to_string(int(*std::max_element(v.begin(), v.end())));
    };
    const double pn = bench::Mediana(paredN), cn = bench::Mediana(cpuN), pc = bench::Mediana(paredC),
                 cc = bench::Mediana(cpuC);
    std::printf("medianas de %d rondas, %d personas (entre paréntesis, los extremos):\n"
                "  conversión:                  %.0f ms (%s), CPU %.0f ms (%s)\n"
                "  libmdb e inserciones:        %.0f ms (%s), CPU %.0f ms (%s)\n"
                "  razón: tiempo %.2fx, CPU %.2fx\n",
                rondas, personas, pn, rango(paredN).c_str(), cn, rango(cpuN).c_str(), pc, rango(paredC).c_str(), cc,
                rango(cpuC).c_str(), pn / pc, cn / cc);
    return 0;
}
