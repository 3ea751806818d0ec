#pragma once

#include <QProcess>
#include <QString>

// The busy wait the tests give the database layer while the helper holds a
// lock: short, since the lock is not let go.
constexpr int kShortTimeoutMs = 50;

// Another workstation holding a database file's lock: the db_lock_helper
// program, driven one command at a time. Every call waits for its answer.
class DbLockHelper {
public:
    DbLockHelper();
    ~DbLockHelper();
    DbLockHelper(const DbLockHelper&) = delete;
    DbLockHelper& operator=(const DbLockHelper&) = delete;

    // Others may read and write the file, but not commit a change; true when
    // the lock is held.
    bool holdRead(const QString& file);
    // Others may read the file, not write it.
    bool holdWrite(const QString& file);
    // Others may neither read nor write it.
    bool holdExclusive(const QString& file);
    bool release();

    // Opens the file, holding no lock until a statement needs one.
    bool open(const QString& file);
    // Runs statements on the open file ("BEGIN IMMEDIATE", an INSERT,
    // "COMMIT"); SQLite waits up to 10 s for a lock.
    bool execute(const QString& sql);
    // The first column of the first row; "error …" on failure.
    QString query(const QString& sql);

private:
    QString send(const QString& command);

    QProcess m_process;
};
