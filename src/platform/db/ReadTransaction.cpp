#include "platform/db/ReadTransaction.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace db {

ReadTransaction::ReadTransaction(Connection& connection)
{
    sqlite3* db = connection.isOpen() ? connection.handle() : nullptr;
    // A deferred BEGIN takes no lock: the first read does, and the failures
    // of reading (a busy file included) stay with the statements, which
    // handle them as before.
    if (db && sqlite3_get_autocommit(db) && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
        m_db = db;
}

ReadTransaction::~ReadTransaction()
{
    // A failed statement may have ended it already.
    if (m_db && !sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace db
