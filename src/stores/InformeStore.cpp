/*
 * Reads the report tree from `Informe` into `InformeArbol` rows and writes each node's expanded
 * flag back through one `EscribirFilas` call on the same connection.
 */
#include "stores/InformeStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"

QList<InformeArbol> InformeStore::EnArbol() const
{
    QList<InformeArbol> filas;
    // Sorting by level first returns every node of a level before any node one level deeper.
    for (db::Recordset rs = m_con.Execute(
             QStringLiteral("SELECT IDInforme, CodPadre, Nombre, Nivel, CodImagen, Expandido FROM Informe "
                            "ORDER BY Nivel, IDInforme"));
         !rs.isEOF(); rs.MoveNext()) {
        // The column order of the SELECT must match the field order of `InformeArbol`.
        filas.append({qint32(rs.value(0).toInt64()), qint32(rs.value(1).toInt64()), rs.value(2).toString(),
                      qint32(rs.value(3).toInt64()), qint32(rs.value(4).toInt64()), rs.value(5).toBool()});
    }
    return filas;
}

void InformeStore::GuardarExpansion(const QList<QPair<qint32, bool>>& nodos)
{
    QList<QList<db::Value>> filas;
    // Each row lists the new flag first and the id second, in the order of the statement's two
    // placeholders.
    for (const auto& [id, expandido] : nodos)
        filas.append({expandido, id});
    EscribirFilas(m_con, kTabla, QStringLiteral("UPDATE Informe SET Expandido = ? WHERE IDInforme = ?"), filas);
}
