#include "platform/db/AttachedDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/SqliteStatement.h"

#include <sqlite3.h>

namespace db {

AttachedDatabase::AttachedDatabase(Connection& con, Connection& other, const QString& schema)
    : m_con(con), m_schema(schema)
{
    // The file the other connection has open, by the name SQLite resolved:
    // a data source given without its folder is found the same way.
    SqliteStatement attach(con.handle(), QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(schema));
    attach.bind(1, QString::fromUtf8(sqlite3_db_filename(other.handle(), "main")));
    attach.step();
}

// A detach that fails leaves the file attached until the connection closes,
// which harms nothing: a destructor must not throw.
AttachedDatabase::~AttachedDatabase()
{
    sqlite3_exec(m_con.handle(), QStringLiteral("DETACH DATABASE \"%1\"").arg(m_schema).toUtf8().constData(), nullptr,
                 nullptr, nullptr);
}

} // namespace db
