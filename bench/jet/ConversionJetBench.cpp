// The conversion of a Jet file of persons into a database of the layer
// (jet::ConvertToDatabase, as the start-up and importarjet run it) against
// the best raw way to do the same work: mdb-export of the same file piped
// into SQLite through the C API, one prepared INSERT reused for every row,
// on the same kind of connection (the layer's, for its JET collation), with
// the very tables, triggers and indexes our conversion made (read back from
// its database), the indexes built after the rows as ours are, one
// transaction, the file synced at the end. Rounds interleaved, each side's
// order changing; medians of the wall time and of the CPU time (the
// baseline's includes mdb-export's). Both must leave the same rows.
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
#include "support/JetWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include "support/Mediana.h"
#include "support/Turnos.h"

using namespace testsupport;

namespace {

const char* const kTabla = "Padron";

// How the baseline binds each column mdb-export prints.
enum class Clase { Entero, Texto, SiNo };

const std::vector<Clase> kClases = {Clase::Entero, Clase::Texto, Clase::Texto, Clase::Texto, Clase::Texto, Clase::Texto,
                                    Clase::Texto,  Clase::Texto, Clase::Entero, Clase::SiNo, Clase::Texto};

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
    double cpu = 0;   // ms, the children waited for included
    double hijos = 0; // ms of CPU of those children (mdb-export)
};

double CpuMs(int quien)
{
    rusage u{};
    getrusage(quien, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3
           + (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) / 1e3;
}

template <typename Trabajo> Tiempo Medir(Trabajo&& trabajo)
{
    const double propio = CpuMs(RUSAGE_SELF), hijos = CpuMs(RUSAGE_CHILDREN);
    QElapsedTimer reloj;
    reloj.start();
    trabajo();
    const double deHijos = CpuMs(RUSAGE_CHILDREN) - hijos;
    return {double(reloj.nsecsElapsed()) / 1e6, CpuMs(RUSAGE_SELF) - propio + deHijos, deHijos};
}

[[noreturn]] void Morir(const std::string& que)
{
    std::fprintf(stderr, "%s\n", que.c_str());
    std::exit(1);
}

void Ejecutar(sqlite3* h, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        Morir(sql + ": " + (error ? error : ""));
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

// One CSV record of mdb-export: fields split on commas outside quotes, a
// quoted field's doubled quotes made one; an empty unquoted field is Null.
// Returns false at the end of the output.
struct Campo {
    std::string_view texto;
    bool nulo = false;
};

struct Lector {
    std::FILE* f = nullptr;
    char* buffer = nullptr; // getline's, kept from record to record
    std::size_t capacidad = 0;
    std::string linea;
    ~Lector() { std::free(buffer); }
};

bool LeerRegistro(Lector& lector, std::vector<Campo>& campos)
{
    std::string& linea = lector.linea;
    linea.clear();
    // A quoted field may hold line ends: read on while the quotes are odd.
    std::size_t comillas = 0;
    do {
        const ssize_t n = getline(&lector.buffer, &lector.capacidad, lector.f);
        if (n <= 0)
            return !linea.empty();
        linea.append(lector.buffer, std::size_t(n));
        comillas += std::size_t(std::count(lector.buffer, lector.buffer + n, '"'));
    } while (comillas % 2 != 0);
    if (!linea.empty() && linea.back() == '\n')
        linea.pop_back();
    campos.clear();
    char* escribe = linea.data();
    const char* lee = linea.data();
    const char* fin = linea.data() + linea.size();
    for (;;) {
        char* inicio = escribe;
        Campo c;
        if (lee < fin && *lee == '"') {
            ++lee;
            while (lee < fin) {
                if (*lee == '"') {
                    if (lee + 1 < fin && lee[1] == '"') {
                        *escribe++ = '"';
                        lee += 2;
                        continue;
                    }
                    ++lee;
                    break;
                }
                *escribe++ = *lee++;
            }
        } else {
            while (lee < fin && *lee != ',')
                *escribe++ = *lee++;
            c.nulo = escribe == inicio;
        }
        c.texto = std::string_view(inicio, std::size_t(escribe - inicio));
        campos.push_back(c);
        if (lee >= fin)
            break;
        ++lee; // the comma
    }
    return true;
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
    const std::string orden = "mdb-export -D '%Y-%m-%d' -T '%Y-%m-%d %H:%M:%S' '" + origen.toStdString() + "' " + kTabla;
    Lector lector;
    lector.f = popen(orden.c_str(), "r");
    if (!lector.f)
        Morir("no se puede ejecutar mdb-export");
    std::vector<Campo> campos;
    if (!LeerRegistro(lector, campos))
        Morir("mdb-export no da la cabecera");
    std::string insert = std::string("INSERT INTO ") + kTabla + " (";
    for (std::size_t i = 0; i < campos.size(); ++i)
        insert += (i ? ", " : "") + std::string(campos[i].texto);
    insert += ") VALUES (";
    for (std::size_t i = 0; i < campos.size(); ++i)
        insert += i ? ", ?" : "?";
    insert += ")";
    if (campos.size() != kClases.size())
        Morir("mdb-export da otras columnas");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, insert.c_str(), -1, &st, nullptr) != SQLITE_OK)
        Morir(insert + ": " + sqlite3_errmsg(h));
    while (LeerRegistro(lector, campos)) {
        if (campos.size() != kClases.size())
            Morir("mdb-export da una fila de otras columnas: " + lector.linea);
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const int k = int(i) + 1;
            const Campo& c = campos[i];
            if (c.nulo) {
                sqlite3_bind_null(st, k);
                continue;
            }
            switch (kClases[i]) {
            case Clase::Entero: {
                sqlite3_int64 n = 0;
                std::from_chars(c.texto.data(), c.texto.data() + c.texto.size(), n);
                sqlite3_bind_int64(st, k, n);
                break;
            }
            case Clase::SiNo: sqlite3_bind_int(st, k, c.texto == "1" ? -1 : 0); break;
            case Clase::Texto: sqlite3_bind_text(st, k, c.texto.data(), int(c.texto.size()), SQLITE_STATIC); break;
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            Morir(std::string("INSERT: ") + sqlite3_errmsg(h));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (pclose(lector.f) != 0)
        Morir("mdb-export ha fallado");
    for (const std::string& sql : esquema.despues)
        Ejecutar(h, sql);
    Ejecutar(h, "COMMIT");
    con.Close();
    const int fd = ::open(QFile::encodeName(destino).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fdatasync(fd) != 0)
        Morir("no se puede sincronizar la base");
    ::close(fd);
}

// The rows a database holds, told by their count and the length of their
// texts, so that both sides are seen to have read the same.
std::string Huella(const QString& base)
{
    db::Connection con;
    con.Open(db::ConnectionString::forFile(base, QString()));
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT COUNT(*), SUM(IDPadron), SUM(LENGTH(Nombre) + LENGTH(PrimerApellido) + "
                                        "LENGTH(Direccion) + LENGTH(DNI) + IFNULL(LENGTH(Observaciones), 0)), "
                                        "SUM(Activo), SUM(CodInstitucion) FROM ")
                            + kTabla;
    sqlite3_prepare_v2(con.handle(), sql.c_str(), -1, &st, nullptr);
    std::string huella;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 5; ++i)
            huella += std::to_string(sqlite3_column_int64(st, i)) + " ";
    sqlite3_finalize(st);
    return huella;
}


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    Crudo(origen, cruda, esquema);
    const std::string huella = Huella(nuestra);
    if (Huella(cruda) != huella)
        Morir("mdb-export y la conversión no dejan las mismas filas: " + Huella(cruda) + "/ " + huella);
    QFile::remove(nuestra);
    QFile::remove(cruda);

    std::vector<double> paredN, cpuN, paredC, cpuC, cpuExport;
    for (int r = 0; r < rondas; ++r) {
        auto nuestraRonda = [&] {
            const Tiempo t = Medir([&] { jet::ConvertToDatabase(origen, nuestra); });
            paredN.push_back(t.pared);
            cpuN.push_back(t.cpu);
            QFile::remove(nuestra);
        };
        auto crudaRonda = [&] {
            const Tiempo t = Medir([&] { Crudo(origen, cruda, esquema); });
            paredC.push_back(t.pared);
            cpuC.push_back(t.cpu);
            cpuExport.push_back(t.hijos);
            QFile::remove(cruda);
        };
        bench::PorTurnos(r, nuestraRonda, crudaRonda);
        std::printf("ronda %d: conversión %.0f ms (CPU %.0f), mdb-export e inserciones %.0f ms (CPU %.0f, de ella "
                    "mdb-export %.0f)\n",
                    r + 1, paredN.back(), cpuN.back(), paredC.back(), cpuC.back(), cpuExport.back());
        std::fflush(stdout);
    }
    const double pn = bench::Mediana(paredN), cn = bench::Mediana(cpuN), pc = bench::Mediana(paredC), cc = bench::Mediana(cpuC);
    std::printf("medianas de %d rondas, %d personas:\n"
                "  conversión:                  %.0f ms, CPU %.0f ms\n"
                "  mdb-export e inserciones:    %.0f ms, CPU %.0f ms (mdb-export %.0f ms)\n"
                "  razón: tiempo %.2fx, CPU %.2fx\n",
                rondas, personas, pn, cn, pc, cc, bench::Mediana(cpuExport), pn / pc, cn / cc);
    return 0;
}
