#include "platform/db/ReadTransaction.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"

namespace db {

ReadTransaction::ReadTransaction(Connection& connection)
{
    if (connection.isOpen() && connection.d->beginRead())
        m_impl = connection.d;
}

ReadTransaction::~ReadTransaction()
{
    if (m_impl)
        m_impl->endRead();
}

} // namespace db
