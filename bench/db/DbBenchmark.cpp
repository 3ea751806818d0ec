// Opening a recordset over a 1,000,000-row table and reading a 24-row page,
// through db::Connection and through the raw SQLite C API on the same
// handle; and the translation of a long stored node query. Every round of
// either side checks the page it read, value by value, against the rows a
// statement of its own reads; a wrong page fails the run.
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/JetSql.h"
#include "support/Intercalado.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// A page's values as text, record by record: what both sides must read.
using Page = std::vector<std::string>;

// The values of rows [start, start + kPage) of `sql` (rows counted from 1),
// read on a statement of its own: what every round of either side is
// checked against.
Page expectedPage(sqlite3* h, const std::string& sql, long start)
{
    Page page;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), int(sql.size()), &st, nullptr);
    for (long row = 1; sqlite3_step(st) == SQLITE_ROW && row < start + kPage; ++row)
        if (row >= start)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                page.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    sqlite3_finalize(st);
    return page;
}

// A round whose page is not the expected one fails the run.
int g_failures = 0;

void checkPage(benchmark::State& state, const Page& got, const Page& expected)
{
    if (got == expected)
        return;
    ++g_failures;
    std::fprintf(stderr, "a round read another page than the expected one\n");
    state.SkipWithError("wrong page");
}

Page pageOf(const db::RowBlock& rows)
{
    Page page;
    for (int r = 0; r < rows.RecordCount(); ++r)
        for (int f = 0; f < rows.FieldCount(); ++f)
            page.push_back(rows(f, r).toString().toStdString());
    return page;
}

// Every iteration reads the page as a recordset's client does; the last
// one's page is kept and checked after the timed loop.
void jetRounds(benchmark::State& state, const QString& sql, long start)
{
    db::Connection& con = BigDatabase::instance().connection();
    const Page expected = expectedPage(con.handle(), db::TranslateJetSql(sql), start);
    db::RowBlock last;
    for (auto _ : state) {
        db::Recordset rs = con.Execute(sql);
        last = rs.GetRows(kPage, double(start));
        // Each value as the recordset holds it, as the raw code takes each
        // column's pointer or number without making anything of it.
        for (int r = 0; r < last.RecordCount(); ++r)
            for (int f = 0; f < last.FieldCount(); ++f)
                benchmark::DoNotOptimize(last(f, r));
    }
    checkPage(state, pageOf(last), expected);
}

// One raw row: its columns taken (and, in the round's last iteration,
// the page's values kept for the check).
void rawRow(sqlite3_stmt* st, bool keep, Page& kept)
{
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_INTEGER)
            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
        else
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        if (keep)
            kept.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    }
}

// The raw counterpart: prepare (or reuse one statement, reset after each
// page), step through every row (the count), read the columns of the rows
// asked for (all when `readAll`), finalize. The last iteration's page is
// checked.
void rawRounds(benchmark::State& state, const QString& sql, long start, bool readAll, bool reuse)
{
    db::Connection& con = BigDatabase::instance().connection();
    sqlite3* h = con.handle();
    const std::string translated = db::TranslateJetSql(sql);
    const Page expected = expectedPage(h, translated, start);
    sqlite3_stmt* reused = nullptr;
    if (reuse)
        sqlite3_prepare_v2(h, translated.c_str(), int(translated.size()), &reused, nullptr);
    Page kept;
    benchmark::IterationCount i = 0;
    for (auto _ : state) {
        const bool last = ++i == state.max_iterations;
        sqlite3_stmt* st = reused;
        if (!reuse)
            sqlite3_prepare_v2(h, translated.c_str(), int(translated.size()), &st, nullptr);
        long row = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++row;
            const bool inPage = row >= start && row < start + kPage;
            if (readAll || inPage)
                rawRow(st, last && inPage, kept);
        }
        benchmark::DoNotOptimize(row);
        if (reuse)
            sqlite3_reset(st);
        else
            sqlite3_finalize(st);
    }
    sqlite3_finalize(reused);
    checkPage(state, kept, expected);
}

void BM_Page_Jet(benchmark::State& state, const QString* sql) { jetRounds(state, *sql, 1); }

void BM_Page_Raw(benchmark::State& state, const QString* sql) { rawRounds(state, *sql, 1, true, false); }

// The best raw way: the statement prepared once and reused, reset after
// each page.
void BM_Page_RawReused(benchmark::State& state, const QString* sql) { rawRounds(state, *sql, 1, true, true); }

// A whole node list (every row read into the recordset), then the middle page.
void BM_WholeList_Jet(benchmark::State& state) { jetRounds(state, kWholeList, kRows / 2); }

void BM_WholeList_Raw(benchmark::State& state) { rawRounds(state, kWholeList, kRows / 2, false, false); }

// Raw, reading every value as the recordset must.
void BM_WholeList_RawReadAll(benchmark::State& state) { rawRounds(state, kWholeList, kRows / 2, true, false); }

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

void BM_TranslateNodeQuery(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(db::TranslateJetNoCache(kNodeQuery));
    state.SetLabel(std::to_string(kNodeQuery.size()) + " characters");
}

void BM_TranslateNodeQueryCached(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(db::TranslateJet(kNodeQuery));
}

} // namespace

BENCHMARK_CAPTURE(BM_Page_Jet, by_key, &kPageByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Page_Raw, by_key, &kPageByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Page_RawReused, by_key, &kPageByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Page_Jet, by_name, &kPageByName)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Page_Raw, by_name, &kPageByName)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Page_RawReused, by_name, &kPageByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeList_Jet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeList_Raw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeList_RawReadAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TranslateNodeQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateNodeQueryCached)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    bench::InicializarIntercalado(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failures == 0 ? 0 : 1;
}
