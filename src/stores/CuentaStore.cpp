#include "stores/CuentaStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

std::optional<qint32> PrimerId(db::Recordset rs)
{
    if (rs.isEOF())
        return std::nullopt;
    return qint32(rs.value(0).toInt64());
}

} // namespace

std::optional<qint32> CuentaStore::IdCuenta(const QString& codigo, qint32 idEmpresa) const
{
    return PrimerId(
        m_con.Query(QStringLiteral("SELECT IDCuenta FROM Cuenta WHERE Codigo = ? AND CodEmpresa = ?"), {codigo, idEmpresa}));
}

std::optional<qint32> CuentaStore::IdNaturaleza(const QString& descripcion) const
{
    return PrimerId(
        m_con.Query(QStringLiteral("SELECT IDNaturaleza FROM Naturaleza WHERE Descripcion = ?"), {descripcion}));
}
