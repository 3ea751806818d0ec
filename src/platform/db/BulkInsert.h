#pragma once

#include "platform/db/Value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Connection;
class ConnectionImpl;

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
// The statement is its own and keeps its bindings from row to row: a value
// equal to the one bound before is not encoded and bound again (the rows of
// a work table repeat a certificate's or a donor's columns row after row).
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
    // Whether `value` is bound to the parameter that holds `bound` already.
    static bool Bound(const Value& value, const Value& bound);
    void bind(int at, const Value& value);

    Connection& m_con;
    std::shared_ptr<ConnectionImpl> m_impl;
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<int> m_widths; // each value's column's width; 0: none
    std::vector<Value> m_bound; // what each parameter holds (Null at first)
    std::vector<QByteArray> m_texts; // the UTF-8 a text parameter points into
};

} // namespace db
