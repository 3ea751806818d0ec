#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3_stmt;

namespace db {

class Connection;
class ConnectionImpl;
class RecordsetData;

// A query read forward in lots, for results too large to hold at once
// (the rows of a long report). It runs on a statement of its own, so the
// connection may run other statements meanwhile; its read transaction
// lasts until the last lot is read or the stream is destroyed. Values are
// those a Recordset of the same query gives.
class ResultStream {
public:
    ResultStream(Connection& con, const QString& jetSql, const QList<Value>& params = {});
    ~ResultStream();
    ResultStream(ResultStream&&) noexcept;
    ResultStream& operator=(ResultStream&&) noexcept;
    ResultStream(const ResultStream&) = delete;
    ResultStream& operator=(const ResultStream&) = delete;

    // The lot a long read takes at a time: a few hundred rows share their
    // texts' buffers, and no more than one lot is held at once.
    static constexpr int kRowsPerLot = 256;

    QStringList columnNames() const;
    // The next rows, at most `rows` of them; an empty block once the result
    // has ended.
    RowBlock next(int rows);
    bool atEnd() const { return m_done; }

private:
    std::shared_ptr<ConnectionImpl> m_con;
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<RecordsetData> m_data;
    QString m_sql;
    std::size_t m_lastValues = 0; // the last lot's, which the next usually has too
    bool m_started = false;
    bool m_done = false;
};

} // namespace db
