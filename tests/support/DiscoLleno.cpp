/*
 * Simulates SQLITE_FULL by capping how many pages a database may hold. LlenarDisco caps one open
 * connection at its current page count. DiscoTemporalLleno sets a flag that an SQLite
 * auto-extension, registered once per process, reads each time a database is opened. While the
 * flag is on, the extension caps any temporary working file at one page.
 */
#include "support/DiscoLleno.h"

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"

#include <QString>

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace testsupport {
namespace {

// Read by the hook on whichever thread opens a database, so it is atomic. The hook itself stays
// registered; only this flag turns it off.
std::atomic<bool> temporalLleno{false};

// Runs at every opening of a database (an automatic extension of SQLite).
int AlAbrir(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    if (!temporalLleno)
        return SQLITE_OK;
    const char* archivo = sqlite3_db_filename(db, "main");
    if (archivo && db::IsTemporaryWorkingFile(QString::fromUtf8(archivo)))
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

void LlenarDisco(db::Connection& con)
{
    // Capping at the present count leaves no spare page, so only a write that needs a new page
    // fails.
    const sqlite3_int64 paginas = con.Execute(QStringLiteral("PRAGMA page_count")).value(0).toInt64();
    const QByteArray sql = "PRAGMA max_page_count = " + QByteArray::number(paginas);
    if (sqlite3_exec(con.handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("max_page_count");
}

DiscoTemporalLleno::DiscoTemporalLleno()
{
    // The static runs the registration once, so later objects reuse its first result and the hook
    // is never added twice.
    static const bool instalada = [] {
        return sqlite3_auto_extension(reinterpret_cast<void (*)()>(&AlAbrir)) == SQLITE_OK;
    }();
    if (!instalada)
        throw std::runtime_error("sqlite3_auto_extension");
    temporalLleno = true;
}

DiscoTemporalLleno::~DiscoTemporalLleno() { temporalLleno = false; }

} // namespace testsupport
