/*
 * Runs one query on a statement of its own and hands its rows out in lots through
 * RecordsetData::readLot, so they become the same Values a Recordset gives. The constructor
 * prepares the statement; each next() steps it for at most one lot. Only the first call waits out
 * a busy file through whileBusyAsk; later calls check the connection for damage before rethrowing.
 * When readLot reports the end, the statement is reset at once, and the destructor finalizes it.
 * Moves hand the statement over and leave the source holding null.
 */
#include "platform/db/ResultStream.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/RecordsetData.h"
#include "platform/vb/VbError.h"

#include <sqlite3.h>

namespace db {

ResultStream::ResultStream(Connection& con, const QString& jetSql, const QList<Value>& params)
    : m_con(con.d)
    , m_data(std::make_unique<RecordsetData>())
    , m_sql(jetSql)
{
    m_stmt = m_con->prepareOwn(jetSql, params);
    m_data->source = jetSql;
}

ResultStream::~ResultStream()
{
    // Finalizing a null statement is a harmless no-op in SQLite, so a moved-from stream destroys
    // without effect.
    sqlite3_finalize(m_stmt);
}

ResultStream::ResultStream(ResultStream&& o) noexcept
    : m_con(std::move(o.m_con))
    , m_stmt(std::exchange(o.m_stmt, nullptr))
    , m_data(std::move(o.m_data))
    , m_sql(std::move(o.m_sql))
    , m_lastValues(o.m_lastValues)
    , m_started(o.m_started)
    , m_done(o.m_done)
{
}

ResultStream& ResultStream::operator=(ResultStream&& o) noexcept
{
    if (this != &o) {
        // The statement held so far is finalized before the other's is taken; overwriting the
        // pointer would leak it and keep its read transaction open.
        sqlite3_finalize(m_stmt);
        m_con = std::move(o.m_con);
        m_stmt = std::exchange(o.m_stmt, nullptr);
        m_data = std::move(o.m_data);
        m_sql = std::move(o.m_sql);
        m_lastValues = o.m_lastValues;
        m_started = o.m_started;
        m_done = o.m_done;
    }
    return *this;
}

QStringList ResultStream::columnNames() const
{
    QStringList names;
    for (int c = 0; c < m_data->columnCount(); ++c)
        names << m_data->column(c).name;
    // columnCount() gives 0 while the recordset data has no columns yet, so the names then come
    // straight from the statement.
    if (names.isEmpty()) {
        for (int c = 0; c < sqlite3_column_count(m_stmt); ++c)
            names << QString::fromUtf8(sqlite3_column_name(m_stmt, c));
    }
    return names;
}

RowBlock ResultStream::next(int rows)
{
    if (m_done || rows <= 0)
        return {};
    std::vector<Value> values;
    values.reserve(m_lastValues);
    // Only the first step can find the file locked by another workstation:
    // from then on the read transaction holds.
    if (!m_started)
        m_con->whileBusyAsk(true, [this, rows, &values] {
            // Drops whatever an earlier run of this callback appended, in case whileBusyAsk runs
            // it again after a busy attempt.
            values.clear();
            m_done = !m_data->readLot(m_stmt, rows, true, values);
        });
    else
        try {
            m_done = !m_data->readLot(m_stmt, rows, false, values);
        } catch (const vb::VbError&) {
            // Gives the connection the chance to raise its own error for a damaged file; otherwise
            // the original error goes on.
            m_con->raiseIfDamageFound();
            throw;
        }
    m_started = true;
    m_lastValues = values.size();
    if (m_done) {
        // Ends the read transaction at once.
        sqlite3_reset(m_stmt);
    }
    return RowBlock(m_data->columnCount(), std::move(values));
}

} // namespace db
