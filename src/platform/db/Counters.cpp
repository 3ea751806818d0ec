#include "platform/db/Counters.h"

#include "platform/db/Connection.h"
#include "platform/db/JetTableSchema.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"

namespace db {
namespace {

// The file has no counter table until its first AUTOINCREMENT key.
bool HasCounters(Connection& con) { return JetTableSchema::tableExists(con.handle(), QStringLiteral("sqlite_sequence")); }

// The layer's own table, left out of every layout by its "__" prefix.
const QString kSeries = QStringLiteral("__duz_serie");

} // namespace

qint64 StoredCounter(Connection& con, const QString& table)
{
    if (!HasCounters(con))
        return 0;
    Recordset rs = con.Query(QStringLiteral("SELECT MAX(seq) FROM sqlite_sequence WHERE UCase(name) = UCase(?)"), {table});
    if (rs.isEOF())
        return 0;
    const Value seq = rs.value(0);
    return seq.isNull() ? 0 : seq.toInt64();
}

void KeepCounterAbove(Connection& con, const QString& table, qint64 handedOut)
{
    if (!HasCounters(con) || handedOut <= StoredCounter(con, table))
        return;
    if (con.Exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE UCase(name) = UCase(?)"), {handedOut, table}) == 0)
        con.Exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, handedOut});
}

void ResetCounter(Connection& con, const QString& table)
{
    if (HasCounters(con))
        con.Exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE UCase(name) = UCase(?)"), {table});
}

qint64 HandOutInSeries(Connection& con, const QString& series, qint64 highestStored)
{
    Transaction transaction(con);
    SqliteStatement::exec(con.handle(),
                          QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (nombre TEXT PRIMARY KEY COLLATE NOCASE, "
                                         "ultimo INTEGER NOT NULL)")
                              .arg(kSeries));
    Recordset rs = con.Query(QStringLiteral("SELECT ultimo FROM %1 WHERE nombre = ?").arg(kSeries), {series});
    const qint64 handedOut = rs.isEOF() ? 0 : rs.value(0).toInt64();
    const qint64 next = qMax(handedOut, highestStored) + 1;
    if (con.Exec(QStringLiteral("UPDATE %1 SET ultimo = ? WHERE nombre = ?").arg(kSeries), {next, series}) == 0)
        con.Exec(QStringLiteral("INSERT INTO %1 (nombre, ultimo) VALUES (?, ?)").arg(kSeries), {series, next});
    transaction.Commit();
    return next;
}

} // namespace db
