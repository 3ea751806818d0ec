#include "stores/RemesaStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

QList<RemesaLista> RemesaStore::PorFecha() const
{
    QList<RemesaLista> remesas;
    for (db::Recordset rs = m_con.Execute(QStringLiteral("SELECT IDRemesa, Fecha FROM Remesa ORDER BY Fecha"));
         !rs.isEOF(); rs.MoveNext()) {
        const db::Value fecha = rs.value(1);
        remesas.append({qint32(rs.value(0).toInt64()), fecha.isNull() ? QString() : fecha.toString()});
    }
    return remesas;
}

std::optional<ResumenRemesa> RemesaStore::Resumen(qint32 id) const
{
    db::Recordset remesa = m_con.Query(QStringLiteral("SELECT Fecha FROM Remesa WHERE IDRemesa = ?"), {id});
    if (remesa.isEOF())
        return std::nullopt;
    ResumenRemesa r;
    r.Fecha = remesa.value(0).isNull() ? QString() : remesa.value(0).toString();
    db::Recordset recibos = m_con.Query(
        QStringLiteral("SELECT COUNT(*), SUM(Importe), SUM(ImporteEur) FROM Recibo WHERE CodRemesa = ?"), {id});
    r.Recibos = recibos.value(0).toInt64();
    r.Importe = recibos.value(1).isNull() ? 0.0 : recibos.value(1).toDouble();
    r.ImporteEur = recibos.value(2).isNull() ? 0.0 : recibos.value(2).toDouble();
    return r;
}

bool RemesaStore::HayDonativosPorBanco() const
{
    return !m_con.Execute(QStringLiteral("SELECT TOP 1 IDDonativo FROM Donativo WHERE PagoBanco = True")).isEOF();
}
