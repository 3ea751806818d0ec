#pragma once

#include "platform/db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {

class Connection;

// Rows appended to one table by one statement, for a fill that writes
// thousands of wide rows (a print's work table). Each text column's width
// is checked here from the table's declared types, as its CHECK does: the
// same error (3163) for the same value, a text counted in characters up to
// a NUL, a number by its text, as SQLite's length() counts them. SQLite's
// own CHECKs are off while it lives (PRAGMA ignore_check_constraints):
// evaluated by SQLite, a function call per text column and row, they were
// a third of such a row's insert. So nothing else may write through the
// connection meanwhile (its other statements would skip them too); made
// inside the caller's write, they are on again when it goes.
class BulkInsert {
public:
    BulkInsert(Connection& con, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Values in the order of the columns.
    void add(const QList<Value>& values);

    // The characters SQLite's length() counts in `value`, as a text column
    // stores it; -1 for Null (no width refuses it).
    static qint64 StoredLength(const Value& value);

private:
    Connection& m_con;
    QString m_sql;
    std::vector<int> m_widths; // each value's column's width; 0: none
};

} // namespace db
