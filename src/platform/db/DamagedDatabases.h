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

// The database files SQLite has found damaged (SQLITE_CORRUPT or
// SQLITE_NOTADB on any statement of a connection, not only at the start's
// examination). Every connection on such a file refuses to write to it from
// then on, so whatever can still be read stays as it is for a restore to
// replace; until the listener has told the user, the failures it causes are
// not reported one by one.
//
// The damage is known to every program working on the file's folder (other
// workstations, later starts), not only to the process that met it: a
// record beside the file, "<file>.danada", is written when the damage is
// first found and removed when the file holds other data (Forget: a restore
// wrote a backup into it, a repair found it sound). A program that finds the
// record at a transaction's begin or commit, or at a write outside one,
// takes the damage as its own (Found: its listener tells its user) and
// refuses the write. A record whose file is no longer the one it was
// written for (another file put in its place) is stale and goes.
class DamagedDatabases {
public:
    // The name a file is known by here: its canonical path, or its absolute
    // path while it does not exist.
    static QString Key(const QString& file);

    // SQLite found `key`'s file damaged: noted, and the listener told the
    // first time. `identity`: the file the finder reads (Identity when it
    // opened it); when another file has taken the name since, the damage is
    // that older file's (Replaced), and nothing is recorded beside the name.
    static void Found(const QString& key, const QString& identity = {});
    // The same for a file a check found damaged (an integrity or quick
    // check, a backup's check of its copy), named by any path.
    static void FoundIn(const QString& file, const QString& identity = {});

    // What names a file as it is (its inode and birth time), as the records
    // keep it; empty when it cannot be read (the file is not there).
    static QString Identity(const QString& file);
    // True when a handle opened on the file `identity` must not write:
    // this process knew that file damaged, and the record of the damage
    // went (another workstation restored the file, setting the damaged one
    // aside, or put another in its place), so the name holds another file
    // than the one the handle reads. Its writes would go into the damaged
    // file nobody opens again (RaiseReplaced).
    static bool Replaced(const QString& key, const QString& identity);
    // True once any file was replaced so.
    static bool AnyReplaced();
    // err::NotRecognizedFormat for a write refused because the handle still
    // reads a damaged file that another workstation replaced under its name
    // (Replaced): says so and that the program must be opened again.
    [[noreturn]] static void RaiseReplaced(const QString& file);
    // True once this process has known any file damaged (a handle set to
    // write nothing may be let write again once the damage is forgotten).
    static bool EverFound();
    static bool Contains(const QString& key);
    // True once any file has been found damaged in this process.
    static bool Any();
    // The file under that name holds other data now (a restore wrote a
    // backup into it, or another file took its name).
    static void Forget(const QString& key);
    // A check read the file under `key`'s name and found it sound
    // (CheckDatabaseDamage, the repair's integrity check): the damage known
    // of that name and its record go; when this process knew another file
    // damaged under the name (one put in its place since), its handles on
    // that file still may not write (Replaced).
    static void CheckedSound(const QString& key);
    // Forgets what this process knows; the folders' records stay.
    static void ForgetAll();

    // The record of `key`'s damage beside it.
    static QString RecordPath(const QString& key);
    // True when the folder holds a record of damage in `key`'s file as it
    // is now; taken into this process (Found) the first time. When the
    // record this process learnt or wrote is gone (another workstation
    // restored or repaired the file, or someone removed it by hand) or names
    // another file: when the name still holds the file this process knew
    // damaged, that file is checked (CheckDatabaseDamage): found sound
    // (mended in place: its handles read the mended pages) the damage is
    // forgotten, else it stays and its record is written again; when another
    // file holds the name, the damage becomes Replaced (its handles still
    // read the damaged one). Damage whose record could not be written is
    // kept.
    static bool TakeFromFolder(const QString& key);
    // Who found the damage recorded for `key`, and when ("el equipo 'pc2',
    // el 14/12/2026 a las 10:55"), when this process learnt it from the
    // record (TakeFromFolder); empty otherwise.
    static QString RecordedBy(const QString& key);
    // How many times a listener has been told of a damage in this process:
    // a command that compares it before and after a check knows whether the
    // notice, not its own box, tells the user.
    static int Notices();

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
    // What the command that met the damage left undone ("No se ha guardado
    // ninguna copia de seguridad."), said by the pending notice with the
    // damage, so the user reads one message. Taken once by whoever tells
    // the user; forgotten at Acknowledge.
    static void AddToNotice(const QString& text);
    static QString TakeNoticeText();
};

} // namespace db
