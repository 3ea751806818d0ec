#include "stores/LibroStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"
#include "stores/FilasClave.h"

namespace {

// A book table, its key, and the table of its entries with their key.
struct Tablas {
    const char* libro;
    const char* idLibro;
    const char* partidas;
    const char* idPartida;
};

Tablas De(LibroStore::Sacramento sacramento)
{
    switch (sacramento) {
    case LibroStore::Sacramento::Bautismo:
        return {"Libro_Bautismo", "IDLibroBautismo", "Bautismo", "IDBautismo"};
    case LibroStore::Sacramento::Confirmacion:
        return {"Libro_Confirmacion", "IDLibroConfirmacion", "Confirmacion", "IDConfirmacion"};
    case LibroStore::Sacramento::Matrimonio:
        return {"Libro_Matrimonio", "IDLibroMatrimonio", "Matrimonio", "IDMatrimonio"};
    case LibroStore::Sacramento::Defuncion:
        break;
    }
    return {"Libro_Defuncion", "IDLibroDefuncion", "Defuncion", "IDDifunto"};
}

} // namespace

QStringList LibroStore::Formatos()
{
    return {QStringLiteral("Una partida por folio"), QStringLiteral("Dos partidas por folio"),
            QStringLiteral("Tres partidas por folio"), QStringLiteral("Cuatro partidas por folio")};
}

QList<QPair<qint64, QString>> LibroStore::FormatosGuardados() const
{
    return LeerFilasClave(m_con.Execute(QStringLiteral("SELECT IDFormato, Descripcion FROM Libros_Formato ORDER BY IDFormato")));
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

std::optional<bool> LibroStore::LeerNuevo(const QString& sql, qint32 id) const
{
    const db::Recordset rs = m_con.Query(sql, {id});
    if (rs.isEOF())
        return std::nullopt;
    const db::Value nuevo = rs.value(0);
    return !nuevo.isNull() && nuevo.toBool();
}

std::optional<bool> LibroStore::Nuevo(Sacramento sacramento, qint32 idLibro) const
{
    const Tablas t = De(sacramento);
    return LeerNuevo(QStringLiteral("SELECT Nuevo FROM %1 WHERE %2 = ?")
                         .arg(QLatin1String(t.libro), QLatin1String(t.idLibro)),
                     idLibro);
}

std::optional<bool> LibroStore::NuevoDePartida(Sacramento sacramento, qint32 idPartida) const
{
    const Tablas t = De(sacramento);
    return LeerNuevo(QStringLiteral("SELECT Nuevo FROM %1, %2 WHERE CodLibro = %3 AND %4 = ?")
                         .arg(QLatin1String(t.libro), QLatin1String(t.partidas), QLatin1String(t.idLibro),
                              QLatin1String(t.idPartida)),
                     idPartida);
}

std::optional<LibroStore::Sacramento> LibroStore::DeTablaPartidas(const QString& tabla)
{
    for (Sacramento s : {Sacramento::Bautismo, Sacramento::Confirmacion, Sacramento::Matrimonio, Sacramento::Defuncion}) {
        if (tabla.compare(QLatin1String(De(s).partidas), Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

qint64 LibroStore::CuantasPartidas(Sacramento sacramento, qint64 idLibro) const
{
    return m_con.Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodLibro = ?").arg(QLatin1String(De(sacramento).partidas)),
                       {db::Value(idLibro)})
        .value(0)
        .toInt64();
}

std::optional<bool> LibroStore::Anulada(Sacramento sacramento, qint64 idPartida) const
{
    const Tablas t = De(sacramento);
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT Anulada FROM %1 WHERE %2 = ?").arg(QLatin1String(t.partidas), QLatin1String(t.idPartida)),
        {db::Value(idPartida)});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toBool();
}
