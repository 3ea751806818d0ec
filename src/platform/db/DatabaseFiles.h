#pragma once

#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace db {

class Connection;

// The existing file a Data Source names. Its name is matched without regard
// to case, as on the platform the data was made on; 3024 when there is none.
QString ExistingDatabaseFile(const QString& path);

// Creates an empty database file; fails (3204) when the file exists.
void CreateDatabase(const QString& path, const QString& password = {});

// Jet's CompactDatabase: compacts the database the source connection string
// names into the file the destination string names. Fails when the
// destination exists; the copy is written under a temporary name and renamed
// only when complete, so no half-written file ever has the final name. The
// destination gets the password of the destination string. AutoNumber
// counters restart after the highest stored key (1 on an emptied table).
void CompactDatabase(const QString& sourceConnectionString, const QString& destinationConnectionString);

// Compacts a database in place, through SQLite and never by replacing the
// file: the counters are reset in one write transaction, then VACUUM
// rewrites the file inside another, holding the write lock from its first
// page to its commit (busy: db::BusyRetry). Another connection's commit lands
// either before (and is in the compacted file) or after; other connections
// keep their handles; the file keeps its inode, mode, owner and group. A file
// that may not be written is refused first (RequireWritable). The string
// form opens a connection of its own (a connection string or a bare path);
// the other works on the caller's open connection, outside any transaction.
void CompactInPlace(const QString& connectionStringOrPath);
void CompactInPlace(Connection& connection);

// Writes the whole database held in the file `imagePath` into the live
// database file `livePath` with SQLite's online backup: one write transaction
// on the live file, locked from the first page to the commit (busy:
// db::BusyRetry, write), journaled, so a failure or a crash leaves the live
// data as it was. Another connection's commit comes either before (and is
// replaced) or after (and goes into the new data); other connections keep
// their handles and read the new data at their next statement. The live file
// keeps its inode, mode, owner and group. A live file that may not be written
// is refused first (RequireWritable). `progress`, when given, is told the
// share done (0..1) now and then while the lock is held.
void ReplaceDatabaseContents(const QString& imagePath, const QString& livePath,
                             const std::function<void(double done)>& progress = {});

// A consistent copy of an open database (SQLite backup API) into destPath,
// which must not exist.
void CopyOpenDatabase(Connection& connection, const QString& destPath);

// A verified backup copy of the database the source connection string names
// (opened read-only with its password) into destPath, which must not exist.
// The file is copied as it is, page by page (SQLite's online backup), inside
// one read transaction: other programs go on reading meanwhile, and a write
// under way is waited for as any read waits for one. Before the copy gets its
// name it must pass PRAGMA quick_check and hold, table by table, as many rows
// as the source in that same transaction; otherwise it is removed and
// NotRecognizedFormat (3343) raised. The copy is synced to disk. It keeps the
// source's password and counters (no compaction).
void BackupDatabase(const QString& sourceConnectionString, const QString& destPath);

// The first fault PRAGMA integrity_check finds in an open database, "" when
// it answers "ok" ("sin respuesta" when it answers nothing).
QString IntegrityProblem(sqlite3* db);

// Sets, changes or (with an empty password) removes the database password.
// This is access control checked at open, not encryption: the file itself is
// readable by any SQLite tool.
void SetDatabasePassword(Connection& connection, const QString& newPassword);
// The same on a closed file, which must open with oldPassword.
void SetDatabasePassword(const QString& path, const QString& oldPassword, const QString& newPassword);
// True when the file holds a password.
bool HasDatabasePassword(const QString& path);

// Undoes what a commit cut short by a crash or a power cut left in the
// database file `path`, as SQLite itself does at a connection's first read:
// when a journal lies beside the file, the file is opened for writing and
// its schema read, so that SQLite, holding the file's lock, decides whether
// the journal is hot (no live program holds the file's write lock; for a
// commit of attached files, its super-journal is there) and plays it back.
// A journal of a live program's commit is no hot journal: the read waits for
// that commit (db::BusyRetry, read). Raises 3033 when the journal needs
// undoing and the file or its folder may not be written; whether the file
// is then sound is not judged here (ExamineDatabaseFile). Nothing to do
// without a journal.
void SettleInterruptedCommit(const QString& path);

// A journal SQLite began and never synced (its header zeroed: the program
// that wrote it ended before its commit reached the file) holds nothing and
// is never played back, but would stay beside `path` until the next write
// there reuses it: it is removed, under the file's write lock taken on `db`
// (open for writing on `path`, outside any transaction), so that a live
// program's journal is never taken for one. Left alone while another
// program holds that lock. SettleInterruptedCommit does it after its read.
void RemoveUnfinishedJournal(sqlite3* db, const QString& path);

// The journal SQLite keeps beside a database file while it commits.
QString JournalOf(const QString& path);
// True when a journal beside `path` holds a commit SQLite would play back
// into whatever file has that name (unless the commit is a live program's):
// its header is finished. A journal SQLite began and never synced keeps its
// header zeroed and is never played back, so it holds nothing: after a
// crash it stays beside the file it was begun for, harmless, until the next
// write there reuses it. Ask after SettleInterruptedCommit.
bool JournalHoldsCommit(const QString& path);

// What is wrong with an existing file offered as a database, as SQLite
// finds it after settling what an interrupted commit left
// (SettleInterruptedCommit; judged inside one read transaction, so a live
// program's commit is waited for, never judged half-written), without a
// password and writing nothing else: no bytes (or no table of its own), a
// Microsoft Jet (or ACE) file, which must be converted first and is told by
// its first bytes before SQLite opens it, not a database SQLite can read, or
// a sound SQLite file that this layer did not make. None also when the file
// cannot be judged here: it cannot be read at all, or its interrupted commit
// cannot be undone because the file or its folder may not be written;
// opening it then reports why. Raises 3045 when another workstation keeps
// the file locked and the user gives up waiting.
// `passwordStored`, when given, tells whether a file of this layer judged
// sound holds a password, read in the same transaction (so the start need
// not open the file again to ask); empty when the file was not judged so.
// `kept`, when given, receives the handle a file judged sound was examined
// on, when it was opened for writing (ExaminedDatabase).
enum class DatabaseFileProblem { None, Empty, Jet, Damaged, Foreign };
class ExaminedDatabase;
DatabaseFileProblem ExamineDatabaseFile(const QString& path, std::optional<bool>* passwordStored = nullptr,
                                        ExaminedDatabase* kept = nullptr);

// The SQLite handle an examination judged a sound file on, open for
// writing and outside any transaction, kept for the connection that opens
// the file next (Connection::Open), which then neither opens the file nor
// reads its schema again: at a start, each database is examined and then
// opened at once. Closed when it goes unused.
class ExaminedDatabase {
public:
    ExaminedDatabase() = default;
    ~ExaminedDatabase();
    ExaminedDatabase(ExaminedDatabase&& other) noexcept;
    ExaminedDatabase& operator=(ExaminedDatabase&& other) noexcept;
    ExaminedDatabase(const ExaminedDatabase&) = delete;
    ExaminedDatabase& operator=(const ExaminedDatabase&) = delete;

    // The file it is open on, as the examination was given it; empty when
    // nothing is kept.
    const QString& file() const { return m_file; }
    sqlite3* handle() const { return m_db; }
    // The handle, which the caller then owns and closes; null when nothing
    // is kept.
    sqlite3* take();

private:
    friend DatabaseFileProblem ExamineDatabaseFile(const QString&, std::optional<bool>*, ExaminedDatabase*);
    void close();

    sqlite3* m_db = nullptr;
    QString m_file;
};
// The same judgement of a file already open on `connection`, outside any
// transaction of it: a file that opened needs no second open to be judged.
DatabaseFileProblem ExamineOpenDatabase(Connection& connection);

} // namespace db
