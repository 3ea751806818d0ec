// Opening a recordset over a 1,000,000-row table and reading a 24-row page,
// through db::Connection and through the raw SQLite C API on the same
// handle (statements written by hand that read the page alone, LIMIT and
// OFFSET, prepared once and reset after each page); and the translation of a long stored node query. Both sides take
// turns; every round each side's page is compared value by value with the
// other's, and a wrong page fails the run.
//
//   bench_platform_db [--rondas N] [--alterar]
//
// `--alterar` makes our side read the page one row later: the run fails.
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/JetSql.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"

#include <QTemporaryDir>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
namespace {

constexpr int kRows = 1000000;
constexpr int kPage = 24;

// One database for the whole run: building a million rows takes seconds.
class BigDatabase {
public:
    static BigDatabase& instance()
    {
        static BigDatabase db;
        return db;
    }
    db::Connection& connection() { return m_con; }

private:
    BigDatabase()
    {
        const QString path = m_dir.filePath(QStringLiteral("Duzediv.mdb"));
        db::CreateDatabase(path);
        m_con.Open(QStringLiteral("Data Source=%1").arg(path));
        m_con.Execute(QStringLiteral("CREATE TABLE Padron (IDPadron COUNTER PRIMARY KEY, Nombre NVARCHAR(40), "
                                     "PrimerApellido NVARCHAR(40), SegundoApellido NVARCHAR(40), DNI NVARCHAR(15))"));
        m_con.Execute(QStringLiteral("CREATE INDEX iNombre ON Padron (Nombre)"));
        static const char* names[] = {"José", "María", "Ángel", "Nuria", "Íñigo", "Lucía", "Óscar", "Begoña", "Raúl", "Sofía"};
        static const char* surnames[] = {"García", "Núñez", "Álvarez", "Muñoz", "López", "Martín", "Sánchez", "Pérez"};
        sqlite3* h = m_con.handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, DNI) VALUES (?, ?, ?, ?)", -1, &ins, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string nombre = std::string(names[i % 10]) + " " + std::to_string(i % 9973);
            const std::string dni = std::to_string(10000000 + i) + "Z";
            sqlite3_bind_text(ins, 1, nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, surnames[i % 8], -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, surnames[(i / 8) % 8], -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 4, dni.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }

    QTemporaryDir m_dir;
    db::Connection m_con;
};

const QString kPageByKey = QStringLiteral(
    "SELECT TOP 24 Nombre, PrimerApellido, SegundoApellido, DNI, IDPadron FROM Padron WHERE IDPadron > 500000 ORDER BY IDPadron");
const QString kPageByName = QStringLiteral(
    "SELECT TOP 24 Nombre, PrimerApellido, SegundoApellido, DNI, IDPadron FROM Padron WHERE Nombre >= \"Nuria\" ORDER BY Nombre");
const QString kWholeList = QStringLiteral(
    "SELECT Nombre, PrimerApellido, SegundoApellido, DNI, IDPadron \r\nFROM Padron \r\nORDER BY Nombre");

// The raw side's own statements for the same rows.
const char* const kCrudoPorClave = "SELECT Nombre, PrimerApellido, SegundoApellido, DNI, IDPadron FROM Padron "
                                   "WHERE IDPadron > 500000 ORDER BY IDPadron LIMIT 24";
const char* const kCrudoPorNombre = "SELECT Nombre, PrimerApellido, SegundoApellido, DNI, IDPadron FROM Padron "
                                    "WHERE Nombre >= 'Nuria' ORDER BY Nombre LIMIT 24";
// The middle page of the whole list: OFFSET skips the rows before it
// without reading them (SQLite defers each row's seek in the table until a
// column is read).
const char* const kCrudoLista =
    "SELECT Nombre, PrimerApellido, SegundoApellido, DNI, IDPadron FROM Padron ORDER BY Nombre LIMIT 24 OFFSET ?1";

// A page's values, one line a row.
std::string Linea(const db::RowBlock& rows, int r)
{
    std::string linea;
    for (int f = 0; f < rows.FieldCount(); ++f) {
        linea += rows(f, r).toString().toStdString();
        linea += '|';
    }
    return linea;
}

std::string LineaCruda(sqlite3_stmt* st)
{
    std::string linea;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        linea += t != nullptr ? reinterpret_cast<const char*>(t) : "";
        linea += '|';
    }
    return linea;
}

// Ours: the statement run as a recordset's client runs it, the page read
// from row `desde` (counted from 1), every value of it taken as held.
bench::Lado Nuestro(const QString& sql, long desde, std::string& pagina)
{
    return {[&pagina] { pagina.clear(); },
            [&sql, desde, &pagina](bool ultima) {
                db::Recordset rs = BigDatabase::instance().connection().Execute(sql);
                const db::RowBlock rows = rs.GetRows(kPage, double(desde));
                for (int r = 0; r < rows.RecordCount(); ++r)
                    for (int f = 0; f < rows.FieldCount(); ++f)
                        bench::NoQuitar(rows(f, r));
                if (ultima)
                    for (int r = 0; r < rows.RecordCount(); ++r)
                        pagina += Linea(rows, r) + '\n';
            },
            [&pagina] { return pagina; }};
}

// Raw: one statement prepared once that reads the page alone (LIMIT, and
// for a page from the middle OFFSET bound to the rows before it), the
// page's columns taken as SQLite holds them (the text's pointer or the
// number), reset.
bench::Lado Crudo(sqlite3_stmt* st, long desde, std::string& pagina)
{
    return {[&pagina] { pagina.clear(); },
            [st, desde, &pagina](bool ultima) {
                if (sqlite3_bind_parameter_count(st) > 0)
                    sqlite3_bind_int64(st, 1, desde - 1);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    for (int c = 0; c < 5; ++c) {
                        if (sqlite3_column_type(st, c) == SQLITE_INTEGER)
                            bench::NoQuitar(sqlite3_column_int64(st, c));
                        else
                            bench::NoQuitar(sqlite3_column_text(st, c));
                    }
                    if (ultima)
                        pagina += LineaCruda(st) + '\n';
                }
                sqlite3_reset(st);
            },
            [&pagina] { return pagina; }};
}

// The longest seeded node query: the marriage entries list.
const QString kNodeQuery = QStringLiteral(
    "SELECT Institucion.Nombre, Libro_Matrimonio.Nombre, Libro_Matrimonio.Nuevo, Matrimonio.Folio, Matrimonio.Numero, "
    "Matrimonio_Novios.Nombre, Matrimonio_Novios.PrimerApellido, Matrimonio_Novios.SegundoApellido, Matrimonio_Novias.Nombre, "
    "Matrimonio_Novias.PrimerApellido, Matrimonio_Novias.SegundoApellido, Matrimonio_Compromiso.FechaMatrimonio, Matrimonio.Anulada, "
    "Matrimonio.IDMatrimonio \r\nFROM Libro_Matrimonio, Institucion, Matrimonio, Matrimonio_Novios, Matrimonio_Novias, "
    "Matrimonio_Compromiso \r\nWHERE Institucion.IDInstitucion = Libro_Matrimonio.CodInstitucion AND Matrimonio.CodLibro = "
    "Libro_Matrimonio.IDLibroMatrimonio AND Matrimonio.IDMatrimonio = Matrimonio_Compromiso.CodMatrimonio AND Matrimonio.CodNovios = "
    "Matrimonio_Novios.IDNovios AND Matrimonio.CodNovias = Matrimonio_Novias.IDNovias AND Libro_Matrimonio.Nombre LIKE \"%Libro%\" "
    "\r\nORDER BY Institucion.Nombre, Libro_Matrimonio.Nuevo, Libro_Matrimonio.Nombre, Matrimonio.Folio, Val(Matrimonio.Numero)");

} // namespace

int main(int argc, char** argv)
{
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 15);
    db::Connection& con = BigDatabase::instance().connection();
    sqlite3* h = con.handle();
    const long corrida = o.alterar ? 1 : 0;
    std::string nuestra;
    std::string cruda;
    struct Caso {
        const char* nombre;
        const QString* sql;
        const char* crudo;
        long desde;
        int rondas;
        int lote;
    };
    const Caso casos[] = {
        {"página por clave", &kPageByKey, kCrudoPorClave, 1, o.rondas, 2000},
        {"página por nombre", &kPageByName, kCrudoPorNombre, 1, o.rondas, 2000},
        {"lista entera, página del medio", &kWholeList, kCrudoLista, kRows / 2, std::max(3, o.rondas / 2), 1},
    };
    for (const Caso& c : casos) {
        sqlite3_stmt* st = bench::Preparar(h, c.crudo);
        bench::Comparar(c.nombre, c.rondas, c.lote, Nuestro(*c.sql, c.desde + corrida, nuestra),
                                                 Crudo(st, c.desde, cruda));
        sqlite3_finalize(st);
    }
    // The translation has no raw side: its time, and its text the cached one's.
    const std::string traducida = db::TranslateJetNoCache(kNodeQuery).sql;
    if (traducida != db::TranslateJet(kNodeQuery).sql || traducida.empty()) {
        std::fprintf(stderr, "la traducción guardada no es la hecha\n");
        ++bench::Fallos();
    }
    for (bool guardada : {false, true}) {
        std::vector<double> tiempos;
        for (int r = 0; r < o.rondas; ++r) {
            const double antes = bench::Milisegundos();
            for (int i = 0; i < 1000; ++i)
                bench::NoQuitar(guardada ? db::TranslateJet(kNodeQuery) : db::TranslateJetNoCache(kNodeQuery));
            tiempos.push_back(bench::Milisegundos() - antes);
        }
        std::printf("traducción de la consulta más larga%s: %.3f µs (%.3f-%.3f)\n", guardada ? ", guardada" : "",
                    bench::Mediana(tiempos), *std::min_element(tiempos.begin(), tiempos.end()),
                    *std::max_element(tiempos.begin(), tiempos.end()));
    }
    return bench::Fallos() == 0 ? 0 : 1;
}
