#pragma once

#include <QString>

namespace db {

// Who hears that SQLite found a database file damaged while the program
// worked on it (the main window, which tells the user and offers a restore).
// Told once per file, from inside the failing statement: it must run no
// statement and show nothing there, only note what to do once the work in
// hand has unwound.
class DamageListener {
public:
    virtual ~DamageListener();
    virtual void DatabaseDamaged(const QString& file) = 0;
};

// The database files SQLite has found damaged in this process
// (SQLITE_CORRUPT or SQLITE_NOTADB on any statement of a connection, not
// only at the start's examination). Every connection on such a file
// refuses to write to it from then on, so whatever can still be read stays
// as it is for a restore to replace; until the listener has told the user,
// the failures it causes are not reported one by one.
class DamagedDatabases {
public:
    // The name a file is known by here: its canonical path, or its absolute
    // path while it does not exist.
    static QString Key(const QString& file);

    // SQLite found `key`'s file damaged: noted, and the listener told the
    // first time.
    static void Found(const QString& key);
    // The same for a file a check found damaged (an integrity or quick
    // check, a backup's check of its copy), named by any path.
    static void FoundIn(const QString& file);
    static bool Contains(const QString& key);
    // True once any file has been found damaged in this process.
    static bool Any();
    // The file under that name holds other data now (a restore wrote a
    // backup into it, or another file took its name).
    static void Forget(const QString& key);
    static void ForgetAll();

    // The listener must outlive its registration. Files found damaged
    // before it came are told to it at once.
    static void SetListener(DamageListener* listener);
    // Stops the telling, when `listener` is the one registered.
    static void RemoveListener(DamageListener* listener);
    // True from a damage told to the listener until it says it has told the
    // user (Acknowledge): the failures of that damage meanwhile are part of
    // that one message.
    static bool NoticePending();
    static void Acknowledge();
};

} // namespace db
