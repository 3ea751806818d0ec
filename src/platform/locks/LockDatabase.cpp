#include "platform/locks/LockDatabase.h"

#include "platform/locks/LockErrors.h"

#include <QFileInfo>
#include <QtDebug>
#include <sqlite3.h>

namespace PVAPI {

namespace {

// Sessions of running programs, the record and table locks they hold (a NULL
// `Registro` is the whole table) and the entry locks that keep other
// workstations from starting the program.
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS Sesion("
    "  Id TEXT PRIMARY KEY, Equipo TEXT, Proceso INTEGER, Inicio TEXT);"
    "CREATE TABLE IF NOT EXISTS Bloqueo("
    "  Sesion TEXT NOT NULL, Propietario INTEGER NOT NULL, Tabla TEXT NOT NULL,"
    "  Registro TEXT, Parcial INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS BloqueoTablaRegistro ON Bloqueo(Tabla, Registro);"
    "CREATE INDEX IF NOT EXISTS BloqueoPropietario ON Bloqueo(Sesion, Propietario);"
    "CREATE TABLE IF NOT EXISTS EntradaAplicacion("
    "  Sesion TEXT NOT NULL, Propietario INTEGER NOT NULL);";

// Every statement the service runs, on no rows: a file whose tables lack a
// column is as unusable as a damaged one.
constexpr const char* LayoutSql =
    "SELECT Id, Equipo, Proceso, Inicio FROM Sesion WHERE 0;"
    "SELECT Sesion, Propietario, Tabla, Registro, Parcial FROM Bloqueo WHERE 0;"
    "SELECT Sesion, Propietario FROM EntradaAplicacion WHERE 0;";

bool isBusy(int rc)
{
    // Masks to the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff = 5, which is
    // SQLITE_BUSY.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

bool isDamage(int rc)
{
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

[[noreturn]] void throwDamaged(const QString& path)
{
    ThrowLockError(ErrLockDatabaseDamaged,
                   QStringLiteral("El archivo de bloqueos '%1' está dañado. Cierre el programa en todos los "
                                  "equipos; se reparará al volver a abrirlo.")
                       .arg(path));
}

} // namespace

LockDatabase::LockDatabase(const QString& path)
    : m_path(path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // The path goes to SQLite as UTF-8; on failure m_db may still hold a handle, so it supplies
    // the message and is then closed.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        qWarning().noquote() << "Lock database" << path << "does not open:"
                             << (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        ThrowLockError(ErrLockDatabase,
                       QStringLiteral("No se puede abrir el archivo de bloqueos '%1'. Compruebe que la carpeta "
                                      "de los datos existe y que se puede escribir en ella.")
                           .arg(path));
    }
    // From here on, codes come back extended, which is why every test masks with 0xff.
    sqlite3_extended_result_codes(m_db, 1);
    // Each statement retries for up to ten seconds while another connection holds the file, and
    // only then fails as busy.
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    try {
        exec("PRAGMA journal_mode=DELETE");
        // The journal is still made durable before the file is written, so
        // a commit cut short is always undone; only its header's second
        // sync goes. What the file holds (live sessions and their locks)
        // means nothing once the computer has stopped, and a file a power
        // cut damaged is rebuilt (LockFileRepair).
        exec("PRAGMA synchronous=NORMAL");
        exec("PRAGMA temp_store=MEMORY");
        createTables();
        checkSound();
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

LockDatabase::~LockDatabase()
{
    sqlite3_close(m_db);
}

void LockDatabase::createTables()
{
    // IF NOT EXISTS makes this a no-op on an existing file; the immediate transaction serialises
    // two programs creating the same file.
    LockTransaction transaction(*this, Mode::Write);
    layoutExec(SchemaSql);
    transaction.commit();
}

// An SQL error on statements that hold for a sound lock file means that the
// file under its name holds something else.
void LockDatabase::layoutExec(const char* sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    // A plain SQLITE_ERROR here means a table or column the statements name is not there as
    // expected, so it counts as damage; busy and other codes go to fail().
    if ((rc & 0xff) == SQLITE_ERROR) {
        qWarning().noquote() << "Lock database" << m_path << "has another layout:" << sqlite3_errmsg(m_db);
        throwDamaged(m_path);
    }
    if (rc != SQLITE_OK)
        fail(rc, sql);
}

void LockDatabase::checkSound()
{
    layoutExec(LayoutSql);
    // quick_check returns one row "ok" on a sound file and otherwise rows describing problems, of
    // which only the first is logged; no row at all is taken as sound.
    Statement check(*this, "PRAGMA quick_check");
    if (check.step() && check.text(0) != QLatin1String("ok")) {
        qWarning().noquote() << "Lock database" << m_path << "fails its check:" << check.text(0);
        throwDamaged(m_path);
    }
}

void LockDatabase::exec(const char* sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sql);
}

void LockDatabase::fail(int rc, const char* what) const
{
    qWarning().noquote() << "Lock database" << m_path << "failed on" << what << ":" << sqlite3_errmsg(m_db);
    // Never returns, since every path throws: damage first, then busy with the timeout shown in
    // seconds (10000 ms gives 10), then the general error.
    if (isDamage(rc))
        throwDamaged(m_path);
    if (isBusy(rc))
        ThrowLockError(ErrLockDatabaseBusy,
                       QStringLiteral("Otro equipo tiene ocupado el archivo de bloqueos '%1' desde hace más de %2 "
                                      "segundos. Inténtelo de nuevo.")
                           .arg(fileNameOf(m_path))
                           .arg(BusyTimeoutMs / 1000));
    ThrowLockError(ErrLockDatabase,
                   QStringLiteral("No se puede usar el archivo de bloqueos '%1'. Compruebe que la carpeta de los "
                                  "datos existe y que se puede escribir en ella.")
                       .arg(m_path));
}

LockDatabase::Statement::Statement(LockDatabase& db, const char* sql)
    : m_db(db)
{
    const int rc = sqlite3_prepare_v2(db.m_db, sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc, sql);
}

LockDatabase::Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

LockDatabase::Statement& LockDatabase::Statement::bind(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when
    // this returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

LockDatabase::Statement& LockDatabase::Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

LockDatabase::Statement& LockDatabase::Statement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

bool LockDatabase::Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code throws through fail(), which logs the statement's SQL.
    m_db.fail(rc, sqlite3_sql(m_stmt));
}

void LockDatabase::Statement::reset()
{
    // Clears the bindings as well, so a reused statement cannot carry a parameter over from its
    // previous run.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

QString LockDatabase::Statement::text(int column) const
{
    // The byte count is read after the text call, as SQLite requires for the UTF-8 length; a NULL
    // column yields an empty string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

qint64 LockDatabase::Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

LockDatabase::LockTransaction::LockTransaction(LockDatabase& db, Mode mode)
    : m_db(db)
{
    // A failed BEGIN throws from the constructor, so the destructor never rolls back a transaction
    // that was not opened.
    db.exec(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
}

LockDatabase::LockTransaction::~LockTransaction()
{
    // The result is ignored because a destructor must not throw, and this also runs while an
    // exception unwinds.
    if (m_open)
        sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void LockDatabase::LockTransaction::commit()
{
    // m_open is cleared only after a successful COMMIT; if COMMIT throws, the destructor still
    // rolls back.
    m_db.exec("COMMIT");
    m_open = false;
}

} // namespace PVAPI
