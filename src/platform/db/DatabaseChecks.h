#pragma once

#include <QString>

namespace db {

class Connection;

// File-level work on closed database files for backup, restore and repair,
// through SQLite itself (a raw handle: pages need no password).

// A consistent copy of the database file `source` into `dest` (which must
// not exist), taken while other connections keep it open: SQLite's online
// backup in one read transaction, then, when `quickCheck`, PRAGMA
// quick_check on the copy. The copy has no journal and is not synced: the
// caller syncs what it keeps. Throws vb::VbError (3026 full disk, 3045
// busy, 3343 damaged: `source` is then noted damaged, RaiseFoundDamaged).
void SnapshotDatabase(const QString& source, const QString& dest, bool quickCheck = true);

// PRAGMA integrity_check of a closed file, opened read-only: "" when sound,
// else SQLite's first complaint. A file that is no database is not sound.
QString FileIntegrityProblem(const QString& path);
// The same on an open connection. A fault found there makes the file
// damaged for the whole process (DamagedDatabases): nothing writes to it
// from then on.
QString ConnectionIntegrityProblem(Connection& con);
// A check found the live file `file` damaged: it is noted so
// (DamagedDatabases), and the damage raised (RaiseDamaged).
[[noreturn]] void RaiseFoundDamaged(const QString& file);
// PRAGMA quick_check of a closed file: the structure of every page, without
// comparing the indexes with their tables. For files whose bytes a checksum
// has already proven.
QString QuickCheckProblem(const QString& path);

// What a check of a database file found.
enum class DatabaseCondition { Sound, Damaged, Unknown };
// Whether the database file `file` is damaged, decided by reading it: PRAGMA
// quick_check on a read-only handle, which reads every page (a first page
// SQLite does not recognise is damage too). The verdict is what every
// program knows from then on: damaged, the file is noted so with its record
// beside it (DamagedDatabases::FoundIn); sound, the damage known or
// recorded of it goes (DamagedDatabases::CheckedSound). A file that could
// not be read (missing, busy, not readable for want of permission) is
// Unknown and changes nothing: it is called neither damaged nor sound.
DatabaseCondition CheckDatabaseDamage(const QString& file);

} // namespace db
