#pragma once

#include <memory>

namespace db {

class Connection;
class ConnectionImpl;

// One read transaction over several statements of a connection: they read
// one state of the database and take the file's shared lock once, where
// each statement on its own takes and drops it (locking calls and a look
// for a journal, most of a short read's cost). Nothing is begun when a
// transaction is already open; what was begun is ended on destruction
// (it wrote nothing, so ending it only drops the lock). For reads that end
// at once: the lock keeps other connections from committing meanwhile.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    std::shared_ptr<ConnectionImpl> m_impl;
};

} // namespace db
