#include "platform/db/DatabaseFiles.h"

#include "platform/db/BusyRetry.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabasePassword.h"
#include "platform/db/DbErrors.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetTableSchema.h"
#include "platform/db/RawDatabase.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/TemporaryFile.h"
#include "platform/db/Transaction.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <sqlite3.h>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace db {
namespace {

// Files made by this layer carry this SQLite application id ("NP20").
constexpr int kApplicationId = 0x4E503230;

// After compaction the next key of each counter is one above the highest
// stored key: 1 for an emptied table, as Jet's compaction leaves it.
void resetCounters(sqlite3* db)
{
    if (!JetTableSchema::tableExists(db, QStringLiteral("sqlite_sequence")))
        return;
    QStringList tables;
    {
        SqliteStatement st(db, "SELECT name FROM sqlite_sequence");
        while (st.step())
            tables << st.text(0);
    }
    for (const QString& t : tables) {
        if (!JetTableSchema::tableExists(db, t)) {
            SqliteStatement del(db, "DELETE FROM sqlite_sequence WHERE name = ?");
            del.bind(1, t);
            del.step();
            continue;
        }
        SqliteStatement upd(db, QStringLiteral("UPDATE sqlite_sequence SET seq = coalesce((SELECT max(rowid) FROM %1), 0) WHERE name = ?")
                                    .arg(JetTableSchema::quote(t)));
        upd.bind(1, t);
        upd.step();
    }
}

void verify(sqlite3* db)
{
    if (!IntegrityProblem(db).isEmpty())
        Raise(err::NotRecognizedFormat, QString::fromUtf8(sqlite3_db_filename(db, "main")));
}

void vacuumInto(Connection& source, const QString& sourcePath, const QString& target)
{
    BusyRetry::Run(sourcePath, BusyRetry::Operation::Read, [&] {
        SqliteStatement st(source.handle(), "VACUUM INTO ?");
        st.bind(1, target);
        st.step();
    });
}

// Finishes a fresh copy: counters, password, journal mode, verification.
void finishCopy(const QString& path, const std::optional<QString>& password, bool resetKeys)
{
    RawDatabase db(path, SQLITE_OPEN_READWRITE);
    SqliteStatement::exec(db.get(), QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (resetKeys)
        resetCounters(db.get());
    // An empty password never matches a stored one: it removes the protection.
    if (password && !DatabasePassword::matches(db.get(), *password))
        DatabasePassword::set(db.get(), *password);
    verify(db.get());
}

// The tables of a database with their row counts, read in the caller's
// transaction.
QList<QPair<QString, qint64>> tableRows(sqlite3* db)
{
    QStringList tables;
    {
        SqliteStatement st(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (st.step())
            tables << st.text(0);
    }
    QList<QPair<QString, qint64>> rows;
    for (const QString& t : tables) {
        SqliteStatement count(db, QStringLiteral("SELECT count(*) FROM %1").arg(JetTableSchema::quote(t)));
        count.step();
        rows.append({t, count.integer(0)});
    }
    return rows;
}

// A copy is usable when SQLite finds its structure sound and it holds the
// same tables with the same number of rows as its source.
void verifyCopy(sqlite3* copy, const QList<QPair<QString, qint64>>& sourceRows)
{
    const QString path = QString::fromUtf8(sqlite3_db_filename(copy, "main"));
    {
        SqliteStatement st(copy, "PRAGMA quick_check");
        if (!st.step() || st.text(0) != QLatin1String("ok"))
            Raise(err::NotRecognizedFormat, path);
    }
    if (tableRows(copy) != sourceRows)
        Raise(err::NotRecognizedFormat, path);
}

// Writes the file's data to disk before it gets its final name.
void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        Raise(err::DiskError, path);
}

void renameNoReplace(const QString& from, const QString& to)
{
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(from, to))
        Raise(QFileInfo::exists(to) ? err::AlreadyExists : err::DiskError);
}

} // namespace

QString ExistingDatabaseFile(const QString& path)
{
    const QFileInfo info(path);
    const QString file = os::FindFileCaseInsensitive(info.path(), info.fileName());
    if (file.isEmpty() || !QFileInfo(file).isFile())
        Raise(err::FileNotFound, path);
    return file;
}

void CreateDatabase(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        Raise(err::AlreadyExists);
    {
        RawDatabase db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        SqliteStatement::exec(db.get(), QStringLiteral("PRAGMA journal_mode=DELETE"));
        SqliteStatement::exec(db.get(), QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId));
        if (!password.isEmpty())
            DatabasePassword::set(db.get(), password);
    }
}

void CompactDatabase(const QString& sourceConnectionString, const QString& destinationConnectionString)
{
    const ConnectionString src = ConnectionString::parse(sourceConnectionString);
    const ConnectionString dst = ConnectionString::parse(destinationConnectionString);
    const QString sourcePath = ExistingDatabaseFile(src.value(ConnectionString::kDataSource));
    const QString destPath = dst.value(ConnectionString::kDataSource);
    if (destPath.isEmpty())
        Raise(err::FileNotFound, destPath);
    if (QFileInfo::exists(destPath))
        Raise(err::AlreadyExists);

    TemporaryFile temp(destPath);
    {
        Connection source;
        source.Open(ConnectionString::forFile(sourcePath, src.value(ConnectionString::kPassword)), true);
        // VACUUM INTO writes into an empty file that exists.
        RawDatabase::CreateEmpty(temp.path());
        vacuumInto(source, sourcePath, temp.path());
    }
    std::optional<QString> password;
    if (dst.contains(ConnectionString::kPassword))
        password = dst.value(ConnectionString::kPassword);
    finishCopy(temp.path(), password, true);
    renameNoReplace(temp.path(), destPath);
    temp.keep();
}

void CompactInPlace(const QString& connectionStringOrPath)
{
    const ConnectionString cs = ConnectionString::parse(connectionStringOrPath);
    const QString path = ExistingDatabaseFile(cs.value(ConnectionString::kDataSource));
    RequireWritable(path);
    Connection connection;
    connection.Open(ConnectionString::forFile(path, cs.value(ConnectionString::kPassword)), false);
    CompactInPlace(connection);
}

void CompactInPlace(Connection& connection)
{
    if (!connection.isOpen())
        RaiseConnection(err::ConnectionClosed);
    const QString path = ExistingDatabaseFile(
        ConnectionString::parse(connection.ConnectionString()).value(ConnectionString::kDataSource));
    RequireWritable(path);
    // Earlier versions compacted into a copy beside the file; an interrupted
    // one left that copy behind.
    TemporaryFile::RemoveStale(QFileInfo(path).path());
    {
        Transaction counters(connection);
        resetCounters(connection.handle());
        counters.Commit();
    }
    BusyRetry::Run(path, BusyRetry::Operation::Write,
                   [&] { SqliteStatement::exec(connection.handle(), QStringLiteral("VACUUM")); });
}

void ReplaceDatabaseContents(const QString& imagePath, const QString& livePath,
                             const std::function<void(double done)>& progress)
{
    // Pages per step when progress is shown: a few megabytes.
    constexpr int kPagesPerStep = 1024;
    RequireWritable(livePath);
    RawDatabase image(imagePath, SQLITE_OPEN_READONLY);
    RawDatabase live(livePath, SQLITE_OPEN_READWRITE);
    BusyRetry::Run(livePath, BusyRetry::Operation::Write, [&] {
        sqlite3_backup* backup = sqlite3_backup_init(live.get(), "main", image.get(), "main");
        if (!backup)
            RaiseSqlite(live.get(), sqlite3_errcode(live.get()), livePath);
        // The first step takes the live file's write lock, and the backup
        // keeps it through every later step until its commit.
        int rc = SQLITE_OK;
        while (rc == SQLITE_OK) {
            rc = sqlite3_backup_step(backup, progress ? kPagesPerStep : -1);
            const int total = sqlite3_backup_pagecount(backup);
            if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE) && total > 0)
                progress(double(total - sqlite3_backup_remaining(backup)) / total);
        }
        sqlite3_backup_finish(backup);
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
            Raise(err::Busy);
        if (rc != SQLITE_DONE)
            RaiseSqlite(live.get(), rc, livePath);
    });
    // Every page is the image's now: whatever damage was found there is gone.
    DamagedDatabases::Forget(DamagedDatabases::Key(livePath));
}

void CopyOpenDatabase(Connection& connection, const QString& destPath)
{
    if (!connection.isOpen())
        RaiseConnection(err::ConnectionClosed);
    if (QFileInfo::exists(destPath))
        Raise(err::AlreadyExists);
    TemporaryFile temp(destPath);
    RawDatabase::CreateEmpty(temp.path());
    {
        RawDatabase dest(temp.path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", connection.handle(), "main");
        if (!backup)
            RaiseSqlite(dest.get(), sqlite3_errcode(dest.get()));
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            RaiseSqlite(dest.get(), rc);
    }
    finishCopy(temp.path(), std::nullopt, false);
    renameNoReplace(temp.path(), destPath);
    temp.keep();
}

void BackupDatabase(const QString& sourceConnectionString, const QString& destPath)
{
    const ConnectionString src = ConnectionString::parse(sourceConnectionString);
    const QString sourcePath = ExistingDatabaseFile(src.value(ConnectionString::kDataSource));
    if (destPath.isEmpty())
        Raise(err::FileNotFound, destPath);
    if (QFileInfo::exists(destPath))
        Raise(err::AlreadyExists);

    TemporaryFile temp(destPath);
    {
        Connection source;
        source.Open(ConnectionString::forFile(sourcePath, src.value(ConnectionString::kPassword)), true);
        sqlite3* from = source.handle();
        // One read transaction holds the state that is copied and counted.
        BusyRetry::Run(sourcePath, BusyRetry::Operation::Read, [&] {
            SqliteStatement::exec(from, QStringLiteral("BEGIN"));
            try {
                SqliteStatement(from, "SELECT count(*) FROM sqlite_master").step();
            } catch (...) {
                sqlite3_exec(from, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        });
        try {
            RawDatabase::CreateEmpty(temp.path());
            RawDatabase dest(temp.path(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            // A half-made copy is thrown away whole, so it needs no journal;
            // the finished file is synced once below.
            SqliteStatement::exec(dest.get(), QStringLiteral("PRAGMA journal_mode=OFF"));
            SqliteStatement::exec(dest.get(), QStringLiteral("PRAGMA synchronous=OFF"));
            sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", from, "main");
            if (!backup)
                RaiseSqlite(dest.get(), sqlite3_errcode(dest.get()));
            const int rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                RaiseSqlite(dest.get(), rc);
            verifyCopy(dest.get(), tableRows(from));
        } catch (const vb::VbError& error) {
            sqlite3_exec(from, "ROLLBACK", nullptr, nullptr, nullptr);
            // A copy of sound pages is sound: the damage is the source's.
            if (error.number() == err::NotRecognizedFormat)
                RaiseFoundDamaged(sourcePath);
            throw;
        } catch (...) {
            sqlite3_exec(from, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        sqlite3_exec(from, "COMMIT", nullptr, nullptr, nullptr);
    }
    syncFile(temp.path());
    renameNoReplace(temp.path(), destPath);
    temp.keep();
}

void SetDatabasePassword(Connection& connection, const QString& newPassword)
{
    if (!connection.isOpen())
        RaiseConnection(err::ConnectionClosed);
    sqlite3* db = connection.handle();
    SqliteStatement::exec(db, QStringLiteral("SAVEPOINT duz_clave"));
    try {
        DatabasePassword::set(db, newPassword);
        SqliteStatement::exec(db, QStringLiteral("RELEASE duz_clave"));
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO duz_clave; RELEASE duz_clave", nullptr, nullptr, nullptr);
        throw;
    }
}

void SetDatabasePassword(const QString& path, const QString& oldPassword, const QString& newPassword)
{
    Connection connection;
    connection.Open(ConnectionString::forFile(path, oldPassword));
    SetDatabasePassword(connection, newPassword);
}

bool HasDatabasePassword(const QString& path)
{
    RawDatabase db(ExistingDatabaseFile(path), SQLITE_OPEN_READONLY);
    return DatabasePassword::isSet(db.get());
}

namespace {

// A Microsoft Jet or ACE file by its first bytes. SQLite must never open
// one for writing: a journal that happened to lie beside it would be played
// back into it.
bool IsJetFile(const QByteArray& start)
{
    return start.startsWith(QByteArrayView("\0\x01\0\0", 4))
           && (start.mid(4, 15) == "Standard Jet DB" || start.mid(4, 15) == "Standard ACE DB");
}

// What SQLite says of a file, read inside one read transaction: its
// application id and how many tables of its own it holds (the layer's
// private tables left out). `rc` is SQLite's failure, SQLITE_OK when both
// were read.
struct Verdict {
    int rc = SQLITE_OK;
    qint32 applicationId = 0;
    int tables = 0;
    bool passwordStored = false;
};

int StepOne(sqlite3* db, const char* sql, int& value)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int(st, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// The first read takes the file's shared lock, and SQLite first plays back
// a hot journal; the lock is held until both answers are read, so no commit
// of a live program is under way meanwhile.
Verdict Judge(sqlite3* db)
{
    Verdict v;
    v.rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int id = 0;
    if (v.rc == SQLITE_OK)
        v.rc = StepOne(db, "PRAGMA application_id", id);
    v.applicationId = id;
    if (v.rc == SQLITE_OK && id == kApplicationId)
        v.rc = StepOne(db,
                       "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE '\\_\\_duz\\_%' ESCAPE '\\'",
                       v.tables);
    if (v.rc == SQLITE_OK && id == kApplicationId)
        v.passwordStored = DatabasePassword::isSet(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return v;
}

bool IsDamage(int rc) { return (rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT; }

// Judge() on a handle open on `path`, the busy read waited for.
Verdict JudgeOpen(sqlite3* db, const QString& path)
{
    Verdict v;
    BusyRetry::Run(path, BusyRetry::Operation::Read, [&] {
        v = Judge(db);
        if ((v.rc & 0xFF) == SQLITE_BUSY)
            Raise(err::Busy);
    });
    return v;
}

// What a verdict on the file `path` makes of it.
DatabaseFileProblem ProblemOf(const Verdict& v, const QString& path)
{
    if (IsDamage(v.rc))
        return DatabaseFileProblem::Damaged;
    // Not judged: an interrupted commit that may not be undone here (a
    // read-only file or folder), or a file that does not open.
    if (v.rc != SQLITE_OK)
        return DatabaseFileProblem::None;
    if (QFileInfo(path).size() == 0)
        return DatabaseFileProblem::Empty;
    if (v.applicationId != kApplicationId)
        return DatabaseFileProblem::Foreign;
    return v.tables == 0 ? DatabaseFileProblem::Empty : DatabaseFileProblem::None;
}

} // namespace

QString JournalOf(const QString& path) { return path + QStringLiteral("-journal"); }

bool JournalHoldsCommit(const QString& path)
{
    // SQLite itself looks at the first byte only.
    QFile journal(JournalOf(path));
    char first = 0;
    return journal.open(QIODevice::ReadOnly) && journal.getChar(&first) && first != 0;
}

void SettleInterruptedCommit(const QString& path)
{
    // Only a journal beside the file can hold an interrupted commit; whether
    // it does is SQLite's to decide, under the file's lock.
    if (!QFileInfo::exists(JournalOf(path)) || !QFileInfo(path).isFile())
        return;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && IsJetFile(file.read(20)))
            return;
    }
    // Undoing writes the file and removes the journal: half of it would
    // leave the journal to play again (as SQLite would, harmlessly) while
    // the user is told of a disk error.
    if (!os::MayWrite(path) || !os::MayWrite(QFileInfo(path).absolutePath())) {
        if (JournalHoldsCommit(path))
            RaiseCannotUndo(path);
        return;
    }
    RawDatabase db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    BusyRetry::Run(path, BusyRetry::Operation::Read, [&] {
        int tables = 0;
        const int rc = StepOne(db.get(), "SELECT count(*) FROM sqlite_master", tables);
        // Whether the file is sound is not this read's to judge.
        if (rc != SQLITE_OK && !IsDamage(rc))
            RaiseSqlite(db.get(), rc, path);
    });
    RemoveUnfinishedJournal(db.get(), path);
}

void RemoveUnfinishedJournal(sqlite3* db, const QString& path)
{
    if (!QFileInfo::exists(JournalOf(path)) || JournalHoldsCommit(path))
        return;
    // While this handle holds the write lock nobody else writes, so no live
    // commit's journal (its header zeroed until its first sync) is there:
    // whatever lies there was left by a program that ended. Held by another
    // program, the journal is its own: left alone, without waiting.
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    if (!JournalHoldsCommit(path))
        QFile::remove(JournalOf(path));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

ExaminedDatabase::~ExaminedDatabase() { close(); }

ExaminedDatabase::ExaminedDatabase(ExaminedDatabase&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_file(std::move(other.m_file))
{
}

ExaminedDatabase& ExaminedDatabase::operator=(ExaminedDatabase&& other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_file = std::move(other.m_file);
    }
    return *this;
}

sqlite3* ExaminedDatabase::take()
{
    m_file.clear();
    return std::exchange(m_db, nullptr);
}

void ExaminedDatabase::close()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_file.clear();
}

// A database of this layer with no table of its own is as empty as a file
// of no bytes: no data to open, and what a start leaves when it set an
// unusable database aside and ended before a backup took its place.
DatabaseFileProblem ExamineDatabaseFile(const QString& path, std::optional<bool>* passwordStored,
                                        ExaminedDatabase* kept)
{
    if (passwordStored)
        passwordStored->reset();
    if (kept)
        kept->close();
    {
        // Read, and closed, before SQLite holds any lock on the file: closing
        // another descriptor of it would drop the process's locks.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return DatabaseFileProblem::None;
        if (IsJetFile(file.read(20)))
            return DatabaseFileProblem::Jet;
    }
    // Opened for writing when it may be, so that SQLite can undo an
    // interrupted commit; the judgement itself writes nothing.
    const bool writable = os::MayWrite(path) && os::MayWrite(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
    Verdict v;
    v.rc = opened;
    try {
        if (opened == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, BusyRetry::TimeoutMs());
            v = JudgeOpen(db, path);
        }
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    const DatabaseFileProblem problem = ProblemOf(v, path);
    // A journal a program killed before its first sync left, its header
    // zeroed, holds nothing: gone now rather than at the next write. The
    // kept handle waits for other programs again afterwards.
    if (opened == SQLITE_OK && writable && v.rc == SQLITE_OK) {
        RemoveUnfinishedJournal(db, path);
        sqlite3_busy_timeout(db, BusyRetry::TimeoutMs());
    }
    const bool judgedSound = problem == DatabaseFileProblem::None && v.rc == SQLITE_OK;
    if (judgedSound && passwordStored)
        *passwordStored = v.passwordStored;
    if (judgedSound && writable && kept) {
        kept->m_db = db;
        kept->m_file = path;
    } else {
        sqlite3_close_v2(db);
    }
    return problem;
}

DatabaseFileProblem ExamineOpenDatabase(Connection& connection)
{
    if (!connection.isOpen())
        RaiseConnection(err::ConnectionClosed);
    const QString path = QString::fromUtf8(sqlite3_db_filename(connection.handle(), "main"));
    return ProblemOf(JudgeOpen(connection.handle(), path), path);
}

QString IntegrityProblem(sqlite3* db)
{
    SqliteStatement st(db, "PRAGMA integrity_check");
    QStringList faults;
    while (st.step())
        faults << st.text(0);
    if (faults == QStringList{QStringLiteral("ok")})
        return {};
    return faults.isEmpty() ? QStringLiteral("sin respuesta") : faults.first();
}

} // namespace db
