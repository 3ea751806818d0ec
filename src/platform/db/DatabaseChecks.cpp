#include "platform/db/DatabaseChecks.h"

#include "platform/db/Connection.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/RawDatabase.h"
#include "platform/db/SqliteStatement.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <QtDebug>

#include <sqlite3.h>

namespace db {
namespace {

// A connection that reads a file once from end to end (a copy, a check)
// keeps few pages: it uses each page once, and the default cache (2 MB)
// would only cost fresh memory, whose first touch is a page fault per 4 KiB,
// on a virtual machine as long as the copy of a small database itself.
void ReadOnceCache(sqlite3* db)
{
    SqliteStatement::exec(db, QStringLiteral("PRAGMA cache_size=16"));
}

QString integrity(sqlite3* db)
{
    try {
        return IntegrityProblem(db);
    } catch (const vb::VbError& error) {
        return error.description();
    }
}

QString quick(sqlite3* db)
{
    try {
        SqliteStatement st(db, "PRAGMA quick_check");
        if (!st.step())
            return QStringLiteral("sin respuesta");
        const QString first = st.text(0);
        return first == QLatin1String("ok") ? QString() : first;
    } catch (const vb::VbError& error) {
        return error.description();
    }
}

// A check of a closed file, opened read-only; a file that does not open is
// not sound either.
QString checkFile(const QString& path, QString (*check)(sqlite3*))
{
    try {
        RawDatabase handle(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        if (check == quick)
            ReadOnceCache(handle.get());
        return check(handle.get());
    } catch (const vb::VbError& error) {
        return error.description();
    }
}

} // namespace

void SnapshotDatabase(const QString& source, const QString& dest, bool quickCheck)
{
    if (QFileInfo::exists(dest))
        Raise(err::AlreadyExists);
    RawDatabase from(source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    ReadOnceCache(from.get());
    RawDatabase::CreateEmpty(dest);
    {
        RawDatabase copy(dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        // A half-made copy is thrown away whole: no journal, and the caller
        // syncs what it keeps once instead of once per page.
        SqliteStatement::exec(copy.get(), QStringLiteral("PRAGMA journal_mode=OFF"));
        SqliteStatement::exec(copy.get(), QStringLiteral("PRAGMA synchronous=OFF"));
        ReadOnceCache(copy.get());
        BusyRetry::Run(source, BusyRetry::Operation::Read, [&] {
            sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", from.get(), "main");
            if (!backup)
                RaiseSqlite(copy.get(), sqlite3_errcode(copy.get()));
            // One step: the whole file is read inside one read transaction.
            const int rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if ((rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB)
                RaiseFoundDamaged(source);
            if (rc != SQLITE_DONE)
                RaiseSqlite((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED ? from.get() : copy.get(), rc);
        });
        if (quickCheck && !quick(copy.get()).isEmpty())
            RaiseFoundDamaged(source);
    }
}

QString FileIntegrityProblem(const QString& path)
{
    return checkFile(path, integrity);
}

QString ConnectionIntegrityProblem(Connection& con)
{
    QString problem;
    bool damaged = false;
    try {
        problem = IntegrityProblem(con.handle());
        damaged = !problem.isEmpty();
    } catch (const vb::VbError& error) {
        // Busy, say, is no damage.
        problem = error.description();
        damaged = error.number() == err::NotRecognizedFormat;
    }
    if (damaged) {
        // Damage a check finds is damage as a statement finds it.
        sqlite3_exec(con.handle(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
        DamagedDatabases::FoundIn(QString::fromUtf8(sqlite3_db_filename(con.handle(), "main")));
    }
    return problem;
}

void RaiseFoundDamaged(const QString& file)
{
    DamagedDatabases::FoundIn(file);
    RaiseDamaged(file);
}

QString QuickCheckProblem(const QString& path)
{
    return checkFile(path, quick);
}

DatabaseCondition CheckDatabaseDamage(const QString& file)
{
    if (!QFileInfo::exists(file))
        return DatabaseCondition::Unknown;
    DatabaseCondition condition = DatabaseCondition::Unknown;
    try {
        RawDatabase handle(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        try {
            // The pragma reads the first page: one SQLite does not recognise
            // fails here, and is damage as any the check finds.
            ReadOnceCache(handle.get());
            SqliteStatement st(handle.get(), "PRAGMA quick_check");
            condition = st.step() && st.text(0) == QLatin1String("ok") ? DatabaseCondition::Sound
                                                                         : DatabaseCondition::Damaged;
        } catch (const vb::VbError&) {
            // Only SQLite's own word of damage is damage: busy or an I/O
            // failure says nothing of the pages.
            if (DamageFoundOn(handle.get()))
                condition = DatabaseCondition::Damaged;
        }
    } catch (const vb::VbError& error) {
        qInfo().noquote() << "No se ha podido comprobar" << file << error.description();
    }
    if (condition == DatabaseCondition::Damaged)
        DamagedDatabases::FoundIn(file);
    else if (condition == DatabaseCondition::Sound)
        DamagedDatabases::CheckedSound(DamagedDatabases::Key(file));
    return condition;
}

} // namespace db
