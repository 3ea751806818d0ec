/*
 * Decides whether a table's rowid order already matches the ascending order of some key columns.
 * It first checks the metadata: the rowid must be a real INTEGER key, and each key column must use
 * binary or Jet collation. It then reads the key columns in rowid order and compares each row with
 * a copy of the row before. Previous holds that copy; Compare gives the verdict for one column,
 * and Keep refreshes the copy. Any Null, blob, mix of kinds, equal key or failed step ends the
 * scan with false.
 */
#include "platform/db/RowOrder.h"

#include "platform/db/Connection.h"
#include "platform/db/JetCollation.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace db {

namespace {

// Doubles any quote inside the name and wraps it in quotes: a"b becomes "a""b".
QString Quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

enum class Collation { Binary, Jet };

// A key column's value of the row before, as ORDER BY compares it.
struct Previous {
    // Starts as SQLITE_NULL, but the first row is never compared, only kept.
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    std::string text;
};

// -1, 0 or 1 as `v` sorts before, with or after `p`; 2 when the two cannot
// be vouched for (a Null, kinds that differ, a blob).
int Compare(sqlite3_stmt* st, int column, Collation collation, const Previous& p)
{
    const int type = sqlite3_column_type(st, column);
    // SQLite would compare an integer with a float by value, but this refuses to vouch for kinds
    // that differ and returns 2.
    if (type != p.type)
        return 2;
    switch (type) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, column);
        return v < p.integer ? -1 : v > p.integer ? 1 : 0;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(st, column);
        return v < p.real ? -1 : v > p.real ? 1 : 0;
    }
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        const std::string_view v(t, std::size_t(sqlite3_column_bytes(st, column)));
        int c = 0;
        // Most neighbours share their key's first column (a certificate's
        // receipts): the same bytes collate equal without weighing them.
        if (v == p.text) {
            c = 0;
        } else if (collation == Collation::Jet) {
            c = JetCollation::compare(v, p.text);
        } else {
            // Compares the shared prefix bytewise, then the shorter text sorts first, as BINARY
            // collation does: "ab" against "abc" gives 0 over two bytes, then -1.
            c = std::memcmp(v.data(), p.text.data(), std::min(v.size(), p.text.size()));
            if (c == 0)
                c = v.size() < p.text.size() ? -1 : v.size() > p.text.size() ? 1 : 0;
        }
        // memcmp and JetCollation::compare may return any negative or positive number; the caller
        // tests for exactly 1.
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    default:
        // A Null or a blob lands here.
        return 2;
    }
}

// Text is copied because SQLite's column pointer is no longer valid after the next step. Returns
// false for a Null or a blob, which stops the scan.
bool Keep(sqlite3_stmt* st, int column, Previous& p)
{
    p.type = sqlite3_column_type(st, column);
    switch (p.type) {
    case SQLITE_INTEGER:
        p.integer = sqlite3_column_int64(st, column);
        return true;
    case SQLITE_FLOAT:
        p.real = sqlite3_column_double(st, column);
        return true;
    case SQLITE_TEXT:
        p.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                      std::size_t(sqlite3_column_bytes(st, column)));
        return true;
    default:
        return false;
    }
}

} // namespace

bool WrittenInOrder(Connection& con, const QString& table, const QStringList& columns)
{
    sqlite3* db = con.handle();
    if (db == nullptr || columns.isEmpty())
        return false;
    const QByteArray tabla = table.toUtf8();
    // The rowid itself, not a column that took its name: a view or a table
    // without rowid has none.
    const char* type = nullptr;
    const char* collation = nullptr;
    int notNull = 0;
    int key = 0;
    int autoincrement = 0;
    // A view or a missing table makes the metadata call fail. A rowid that is not an INTEGER key
    // also answers false.
    if (sqlite3_table_column_metadata(db, nullptr, tabla.constData(), "rowid", &type, &collation, &notNull, &key,
                                      &autoincrement) != SQLITE_OK ||
        key == 0 || type == nullptr || sqlite3_stricmp(type, "INTEGER") != 0)
        return false;
    std::vector<Collation> collations;
    QStringList names;
    for (const QString& c : columns) {
        const QByteArray columna = c.toUtf8();
        if (sqlite3_table_column_metadata(db, nullptr, tabla.constData(), columna.constData(), &type, &collation,
                                          &notNull, &key, &autoincrement) != SQLITE_OK ||
            collation == nullptr)
            return false;
        // Only these two collations can be reproduced here; any other means the order cannot be
        // vouched for.
        if (sqlite3_stricmp(collation, "BINARY") == 0)
            collations.push_back(Collation::Binary);
        else if (sqlite3_stricmp(collation, kJetCollation) == 0)
            collations.push_back(Collation::Jet);
        else
            return false;
        names << Quoted(c);
    }
    // For columns a and b of table t this gives SELECT "a", "b" FROM "t" ORDER BY rowid, so key i
    // is result column i.
    const QByteArray sql =
        (QStringLiteral("SELECT ") + names.join(QLatin1String(", ")) + QStringLiteral(" FROM ") + Quoted(table) +
         QLatin1String(kWrittenOrder))
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    // A failed prepare may still leave a statement set, so it is finalized before returning.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    std::vector<Previous> previous(std::size_t(columns.size()));
    bool first = true;
    bool ordered = true;
    int rc = SQLITE_ROW;
    while (ordered && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!first) {
            int c = 0;
            // Compares keys column by column as ORDER BY does, stopping at the first column that
            // is not equal. Previous (1,"b") and current (1,"c"): column 0 gives 0, column 1 gives
            // 1, so the row is in order. Current (2,"a") after (1,"z") gives 1 at column 0 and
            // stops. Current (1,"b") again gives 0, a tie.
            for (std::size_t i = 0; i < previous.size() && c == 0; ++i)
                c = Compare(st, int(i), collations[i], previous[i]);
            // A result of -1 means out of order, 0 an equal key, 2 not comparable; each one
            // answers false.
            if (c != 1) {
                ordered = false;
                break;
            }
        }
        // Every column is kept, not only up to the deciding one, since the next row may need all
        // of them.
        for (std::size_t i = 0; i < previous.size() && ordered; ++i)
            ordered = Keep(st, int(i), previous[i]);
        first = false;
    }
    sqlite3_finalize(st);
    // SQLITE_DONE shows that the whole table was read, so a step error answers false. A table with
    // no rows or with one row answers true.
    return ordered && rc == SQLITE_DONE;
}

} // namespace db
