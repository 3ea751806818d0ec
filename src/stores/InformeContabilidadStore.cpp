/*
 * Writes the rows of one accounting report into the `InformeContabilidad` work table, inside one
 * write transaction that creates the table and inserts every line before it commits.
 */
#include "stores/InformeContabilidadStore.h"

#include "platform/db/Connection.h"
#include "stores/Escritura.h"

void InformeContabilidadStore::Escribir(const std::vector<LineaInformeContabilidad>& lineas)
{
    Escritura escritura(m_con, {kTabla});
    // The table is created here and not looked for first, so this runs once on a database that
    // does not have it yet.
    m_con.Execute(QStringLiteral("CREATE TABLE InformeContabilidad (IDInformeContabilidad COUNTER PRIMARY KEY, "
                                 "Orden INT, Tipo SMALLINT, Codigo NVARCHAR(30), Descripcion NVARCHAR(255), "
                                 "Fecha NVARCHAR(8), Importe1 FLOAT, Importe2 FLOAT, Importe3 FLOAT)"));
    // Pre-incremented in the insert, so the first line gets `Orden` 1 and the lines keep the
    // vector's order.
    int orden = 0;
    for (const LineaInformeContabilidad& l : lineas) {
        // `titulo` wins over `total`: a line with both set is stored as a heading (1).
        QList<db::Value> valores{++orden, l.titulo ? 1 : (l.total ? 2 : 0), l.codigo, l.descripcion, l.fecha};
        // Each of the three amount slots becomes a value, Null when empty, so every row fills
        // Importe1 to Importe3 in placeholder order.
        for (const std::optional<double>& importe : l.importe)
            valores << (importe ? db::Value(*importe) : db::Value());
        m_con.Exec(QStringLiteral("INSERT INTO InformeContabilidad (Orden, Tipo, Codigo, Descripcion, Fecha, "
                                  "Importe1, Importe2, Importe3) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   valores);
    }
    // Only reached when every insert has run, which is what makes the write all or none.
    escritura.Commit();
}
