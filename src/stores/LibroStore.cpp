#include "stores/LibroStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"

QStringList LibroStore::Formatos()
{
    return {QStringLiteral("Una partida por folio"), QStringLiteral("Dos partidas por folio"),
            QStringLiteral("Tres partidas por folio"), QStringLiteral("Cuatro partidas por folio")};
}

int LibroStore::SembrarFormatos()
{
    // The count and the inserts share one write transaction, so two
    // workstations setting up at once cannot both find the table empty.
    Escritura escritura(m_con, {kTablaFormatos});
    if (m_con.Query(QStringLiteral("SELECT COUNT(*) FROM Libros_Formato"), {}).value(0).toInt64() > 0)
        return 0;
    const QStringList formatos = Formatos();
    for (const QString& descripcion : formatos)
        m_con.Exec(QStringLiteral("INSERT INTO Libros_Formato (Descripcion) VALUES (?)"), {descripcion});
    escritura.Commit();
    return int(formatos.size());
}
