/*
 * A thin façade that forwards each call to the ConnectionImpl held in d, which owns the SQLite
 * handle, the properties, the kept statements and the transaction level. Execute, Query and Exec
 * all go through the impl's run; they differ only in whether parameters are bound and whether
 * changed rows are counted. State, LastInsertId and RowsChanged depend on whether the impl holds
 * an open handle.
 */
#include "platform/db/Connection.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"

#include <sqlite3.h>

namespace db {

Connection::Connection() : d(std::make_shared<ConnectionImpl>()) {}
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

void Connection::Open(const QString& connectionString, bool readOnly) { d->open(connectionString, readOnly); }

void Connection::Open(const QString& connectionString, ExaminedDatabase&& examined)
{
    // The examination lives here only for this call: open takes its handle only when opening for
    // writing on the same file, otherwise kept is dropped when Open returns.
    ExaminedDatabase kept = std::move(examined);
    d->open(connectionString, false, &kept);
}

void Connection::Close() { d->close(); }

ObjectState Connection::State() const { return d->isOpen() ? ObjectState::Open : ObjectState::Closed; }

QString Connection::ConnectionString() const
{
    if (d->isOpen())
        return d->reportedString;
    // Closed with no properties gives an empty string rather than a reported form of nothing.
    return d->properties.keys().isEmpty() ? QString() : d->properties.toReportedString();
}

void Connection::setConnectionString(const QString& connectionString)
{
    if (d->isOpen())
        RaiseConnection(err::ObjectOpen);
    d->properties = db::ConnectionString::parse(connectionString);
}

QString Connection::Property(const QString& name) const { return d->properties.value(name); }

QStringList Connection::PropertyNames() const
{
    // The four standard names always come first; other keys follow unless they match one of these,
    // ignoring case.
    QStringList names{db::ConnectionString::kProvider, db::ConnectionString::kDataSource, db::ConnectionString::kMode,
                      db::ConnectionString::kPassword};
    for (const QString& key : d->properties.keys())
        if (!names.contains(key, Qt::CaseInsensitive))
            names << key;
    return names;
}

void Connection::setProperty(const QString& name, const QString& value) { d->properties.set(name, value); }

Recordset Connection::Execute(const QString& jetSql, long long* recordsAffected)
{
    return d->run(jetSql, nullptr, recordsAffected);
}

Recordset Connection::Query(const QString& jetSql, const QList<Value>& params) { return d->run(jetSql, &params, nullptr); }

RowBlock Connection::QueryRows(const QString& jetSql, const QList<Value>& params) { return d->rows(jetSql, params); }

long long Connection::Exec(const QString& jetSql, const QList<Value>& params)
{
    long long affected = 0;
    // The recordset is discarded; for a query or a DDL statement, affected stays at the 0 that run
    // writes first.
    d->run(jetSql, &params, &affected);
    return affected;
}

// A closed connection gives 0 rather than raising.
long long Connection::LastInsertId() const { return d->isOpen() ? sqlite3_last_insert_rowid(d->db()) : 0; }

long long Connection::RowsChanged() const { return d->isOpen() ? sqlite3_total_changes64(d->db()) : 0; }

std::array<qint64, 3> Connection::ChangeStamp() { return d->changeStamp(); }

qint64 Connection::OwnRowChanges(const QStringList& tables) { return d->ownRowChanges(tables); }

ChangeNotifier& Connection::Changes() { return d->changes(); }

int Connection::BeginTrans() { return d->beginTrans(); }
void Connection::CommitTrans() { d->commitTrans(); }
void Connection::RollbackTrans() { d->rollbackTrans(); }
bool Connection::InTransaction() const { return d->level() > 0; }
int Connection::TransactionLevel() const { return d->level(); }

sqlite3* Connection::handle() { return d->db(); }

} // namespace db
