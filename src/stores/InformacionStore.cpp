#include "stores/InformacionStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

std::optional<QString> InformacionStore::Version() const
{
    db::Recordset rs = m_con.Execute(QStringLiteral("SELECT Version FROM Informacion"));
    if (rs.isEOF() || rs.value(0).isNull())
        return std::nullopt;
    return rs.value(0).toString();
}

bool InformacionStore::GestionContable() const
{
    db::Recordset rs = m_con.Execute(QStringLiteral("SELECT GestionContable FROM Informacion"));
    return !rs.isEOF() && rs.value(0).toBool();
}
