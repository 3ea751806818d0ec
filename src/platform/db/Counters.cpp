/*
 * Keeps key counters and named number series from going backwards. AutoNumber counters live in
 * SQLite's sqlite_sequence and are read and set here; named series live in the layer's own table,
 * made on first use. Each series read and write runs in one Transaction, so the read of the last
 * number and the store of the new one go together.
 */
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
    // MAX over every stored spelling of the name, since names compare without case. A table with
    // no entry still yields one row holding NULL, read as 0.
    Recordset rs = con.Query(QStringLiteral("SELECT MAX(seq) FROM sqlite_sequence WHERE UCase(name) = UCase(?)"), {table});
    if (rs.isEOF())
        return 0;
    const Value seq = rs.value(0);
    return seq.isNull() ? 0 : seq.toInt64();
}

QHash<QString, qint64> StoredCounters(Connection& con)
{
    QHash<QString, qint64> counters;
    if (!HasCounters(con))
        return counters;
    for (Recordset rs = con.Execute(QStringLiteral("SELECT name, MAX(seq) FROM sqlite_sequence GROUP BY name"));
         !rs.isEOF(); rs.MoveNext())
        counters.insert(rs.value(0).toString(), rs.value(1).isNull() ? 0 : rs.value(1).toInt64());
    return counters;
}

void KeepCounterAbove(Connection& con, const QString& table, qint64 handedOut)
{
    // The counter is only raised, never lowered. With 40 stored, 55 writes 55 and 30 changes
    // nothing.
    if (!HasCounters(con) || handedOut <= StoredCounter(con, table))
        return;
    // An update that touches no row means the table has no entry yet, so one is added.
    if (con.Exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE UCase(name) = UCase(?)"), {handedOut, table}) == 0)
        con.Exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, handedOut});
}

void ResetCounter(Connection& con, const QString& table)
{
    if (HasCounters(con))
        con.Exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE UCase(name) = UCase(?)"), {table});
}

namespace {

void CreateSeries(Connection& con)
{
    // The NOCASE key makes `nombre = ?` match any case and keeps one row per name, whatever its
    // case.
    SqliteStatement::exec(con.handle(),
                          QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (nombre TEXT PRIMARY KEY COLLATE NOCASE, "
                                         "ultimo INTEGER NOT NULL)")
                              .arg(kSeries));
}

qint64 StoredInSeries(Connection& con, const QString& series)
{
    Recordset rs = con.Query(QStringLiteral("SELECT ultimo FROM %1 WHERE nombre = ?").arg(kSeries), {series});
    return rs.isEOF() ? 0 : rs.value(0).toInt64();
}

void StoreInSeries(Connection& con, const QString& series, qint64 handedOut)
{
    // Same update-then-insert as for the counters, keyed by the NOCASE name.
    if (con.Exec(QStringLiteral("UPDATE %1 SET ultimo = ? WHERE nombre = ?").arg(kSeries), {handedOut, series}) == 0)
        con.Exec(QStringLiteral("INSERT INTO %1 (nombre, ultimo) VALUES (?, ?)").arg(kSeries), {series, handedOut});
}

} // namespace

qint64 HandOutInSeries(Connection& con, const QString& series, qint64 highestStored)
{
    return HandOutBlockInSeries(con, series, highestStored, 1);
}

qint64 HandOutBlockInSeries(Connection& con, const QString& series, qint64 highestStored, qint64 count)
{
    Transaction transaction(con);
    CreateSeries(con);
    // With 10 stored, highestStored 12 and count 5, first is 13 and 17 is stored. A count of zero
    // or less stores nothing, yet still returns the next number.
    const qint64 first = qMax(StoredInSeries(con, series), highestStored) + 1;
    if (count > 0)
        StoreInSeries(con, series, first + count - 1);
    transaction.Commit();
    return first;
}

QHash<QString, qint64> HandedOutSeries(Connection& con)
{
    QHash<QString, qint64> series;
    // Checks for the table instead of creating it, so a file open read-only can answer.
    if (!JetTableSchema::tableExists(con.handle(), kSeries))
        return series;
    for (Recordset rs = con.Execute(QStringLiteral("SELECT nombre, ultimo FROM %1").arg(kSeries)); !rs.isEOF();
         rs.MoveNext())
        series.insert(rs.value(0).toString(), rs.value(1).toInt64());
    return series;
}

void KeepSeriesAbove(Connection& con, const QString& series, qint64 handedOut)
{
    Transaction transaction(con);
    CreateSeries(con);
    // Only raises the series, so bringing in lower numbers never lowers it.
    if (handedOut > StoredInSeries(con, series))
        StoreInSeries(con, series, handedOut);
    transaction.Commit();
}

} // namespace db
