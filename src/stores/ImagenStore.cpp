/*
 * Reads and creates the picture table through one connection. Every reader goes through Filas,
 * which binds the given ids in order and maps the columns by name into FilaImagen. Crear makes the
 * table and inserts all the pictures inside one Escritura.
 */
#include "stores/ImagenStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"

QList<FilaImagen> ImagenStore::Filas(const QString& sql, const QList<qint32>& ids) const
{
    QList<db::Value> parametros;
    for (const qint32 id : ids)
        parametros.append(id);
    QList<FilaImagen> filas;
    for (db::Recordset rs = m_con.Query(sql, parametros); !rs.isEOF(); rs.MoveNext())
        filas.append({qint32(rs.value(QStringLiteral("IDImagen")).toInt64()),
                      rs.value(QStringLiteral("TrvImagen")).toBytes(), rs.value(QStringLiteral("LblImagen")).toBytes()});
    return filas;
}

QList<FilaImagen> ImagenStore::Todas() const
{
    return Filas(QStringLiteral("SELECT IDImagen, TrvImagen, LblImagen FROM Imagen"));
}

QList<FilaImagen> ImagenStore::DeBotonera() const
{
    // AND binds tighter than OR, so this selects ids 25 to 32 plus id 11, ordered by id.
    return Filas(QStringLiteral("SELECT IDImagen, TrvImagen, LblImagen FROM Imagen "
                                "WHERE IDImagen > 24 AND IDImagen < 33 OR IDImagen = 11 ORDER BY IDImagen"));
}

std::optional<FilaImagen> ImagenStore::Leer(qint32 id) const
{
    const QList<FilaImagen> filas =
        Filas(QStringLiteral("SELECT IDImagen, TrvImagen, LblImagen FROM Imagen WHERE IDImagen = ?"), {id});
    // IDImagen is the primary key, so at most one row comes back; no row gives nullopt.
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first();
}

void ImagenStore::Crear(const QList<FilaImagen>& imagenes)
{
    // If any statement fails before Commit, the write ends uncommitted and rolls back, taking the
    // CREATE with it.
    Escritura escritura(m_con, {kTabla});
    m_con.Execute(QStringLiteral("CREATE TABLE [Imagen] ([IDImagen] INT PRIMARY KEY, "
                                 "[TrvImagen] LONGBINARY, [LblImagen] LONGBINARY)"));
    for (const FilaImagen& imagen : imagenes)
        m_con.Exec(QStringLiteral("INSERT INTO Imagen (IDImagen, TrvImagen, LblImagen) VALUES (?, ?, ?)"),
                   {db::Value(imagen.IDImagen), db::Value(imagen.TrvImagen), db::Value(imagen.LblImagen)});
    escritura.Commit();
}
