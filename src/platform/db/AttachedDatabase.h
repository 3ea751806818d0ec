#pragma once

#include <QString>

namespace db {

class Connection;

// Another connection's database file reached through this connection, under
// `schema`, for as long as the object lives. One transaction of this
// connection then writes both files, and SQLite commits them together: in
// rollback-journal mode (the only one the layer uses) a super-journal makes
// the commit all or nothing across the files, after a crash too. Tables of
// the attached file are found by their plain names when this connection's
// own database has none of that name. Made and ended outside a transaction.
class AttachedDatabase {
public:
    AttachedDatabase(Connection& con, Connection& other, const QString& schema);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;

private:
    Connection& m_con;
    QString m_schema;
};

} // namespace db
