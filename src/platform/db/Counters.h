#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace db {

class Connection;

// AutoNumber keys are never reused: the file remembers the highest key each
// table has handed out (SQLite keeps it in sqlite_sequence), beyond its rows.
// Table names compare without regard to case.

// The highest key the table's counter has handed out; 0 when the file holds
// none for it.
qint64 StoredCounter(Connection& con, const QString& table);

// Every table's counter the file holds, by the table's name as stored.
QHash<QString, qint64> StoredCounters(Connection& con);

// Makes it at least `handedOut`, as a copy of another file's table keeps
// the keys that file had already handed out.
void KeepCounterAbove(Connection& con, const QString& table, qint64 handedOut);

// Forgets it, as compacting an emptied table does: the next key is 1.
void ResetCounter(Connection& con, const QString& table);

// Numbers a program hands out by itself (a year's receipt numbers) are not
// handed out again once the rows that carried them are gone: the file
// remembers the highest of each named series, beyond its rows, as it does
// for the counters, and compaction leaves it be. The next number of
// `series`: one above both what the series has handed out and `highestStored`
// (the highest the rows hold now, which may come from an older version or
// another file); it counts as handed out once the caller's transaction
// commits. Names compare without regard to case.
qint64 HandOutInSeries(Connection& con, const QString& series, qint64 highestStored);
// The same for `count` numbers at once: returns the first; the series then
// remembers the last (first + count - 1). A command that numbers many rows
// reads and writes the series once.
qint64 HandOutBlockInSeries(Connection& con, const QString& series, qint64 highestStored, qint64 count);

// The highest number each series of the file has handed out, by the series'
// name as stored; empty when the file never handed out one. Only reads, so
// a file open read-only (another database being brought in) answers too.
QHash<QString, qint64> HandedOutSeries(Connection& con);

// Makes `series` remember at least `handedOut`, as numbers another file
// handed out are brought in: none of them is handed out again here.
void KeepSeriesAbove(Connection& con, const QString& series, qint64 handedOut);

} // namespace db
