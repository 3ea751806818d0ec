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
