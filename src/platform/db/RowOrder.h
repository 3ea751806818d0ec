#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// True when `table`'s rows, read in the order they were written (rowid),
// are already in the ascending order of `columns`: every row's key strictly
// greater than the one before, as SQLite's ORDER BY compares it (each
// column's own collation). A reader may then ask for `kWrittenOrder`
// instead and spare SQLite the sort of whole rows; the rows come the same.
// False, so the caller sorts, for anything it cannot vouch for: a Null, a
// column holding values of different kinds, two equal keys (whose order a
// sort leaves open), a collation other than binary or Jet's, a view, a
// table without rowid, an error.
bool WrittenInOrder(Connection& con, const QString& table, const QStringList& columns);

// The ORDER BY clause that reads a table in the order its rows were written.
inline constexpr const char* kWrittenOrder = " ORDER BY rowid";

} // namespace db
