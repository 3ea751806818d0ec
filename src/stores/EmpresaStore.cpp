#include "stores/EmpresaStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

// A company with no year before or after may keep Null there.
qint32 Codigo(const db::Value& valor)
{
    return valor.isNull() ? 0 : qint32(valor.toInt64());
}

} // namespace

bool EmpresaStore::Existe(qint32 idEmpresa) const
{
    return !m_con.Query(QStringLiteral("SELECT IDEmpresa FROM Empresa WHERE IDEmpresa = ?"), {idEmpresa}).isEOF();
}

std::optional<QString> EmpresaStore::Nombre(qint32 idEmpresa) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Nombre FROM Empresa WHERE IDEmpresa = ?"), {idEmpresa});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toString();
}

std::optional<EjercicioEmpresa> EmpresaStore::Ejercicio(qint32 idEmpresa) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT CodEmpresaAnterior, CodEmpresaSiguiente, EjercicioCerrado FROM Empresa WHERE IDEmpresa=?"),
        {idEmpresa});
    if (rs.isEOF())
        return std::nullopt;
    return EjercicioEmpresa {Codigo(rs.value(0)), Codigo(rs.value(1)), rs.value(2).toBool()};
}

std::optional<FichaEmpresa> EmpresaStore::Ficha(qint32 idEmpresa) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT Abreviatura, AñoEjercicio, EjercicioCerrado FROM Empresa WHERE IDEmpresa=?"), {idEmpresa});
    if (rs.isEOF())
        return std::nullopt;
    return FichaEmpresa {rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toBool()};
}

QString EmpresaStore::ConsultaExiste(qint32 idEmpresa)
{
    return QStringLiteral("SELECT IDEmpresa FROM Empresa WHERE IDEmpresa=") + QString::number(idEmpresa);
}
