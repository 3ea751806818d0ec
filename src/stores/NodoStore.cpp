/*
 * Loads navigation nodes and their list columns as raw `db::Value` rows, works out each node's
 * level-2 ancestor caption in memory, and writes expansion and stored-query changes. `Leer` and
 * `LeerCampos` look up every column by name once and then copy each record's values.
 * `PadresDeNivel2` follows `CodPadre` links through the rows already read. Both writers build rows
 * as (value, id) to match the order of their UPDATE placeholders and hand them to `EscribirFilas`
 * under `kTabla`.
 */
#include "stores/NodoStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"

#include <QSet>

QList<FilaNodo> NodoStore::Leer(const QString& sql) const
{
    QList<FilaNodo> filas;
    db::Recordset rs = m_con.Execute(sql);
    const db::Fields f = rs.Fields();
    // Columns are found by name, so the column order of `SELECT *` does not matter. Each `Field`
    // is looked up once and its `Value()` is read at the current record on every pass.
    const auto columna = [&](const char* nombre) { return f[QString::fromLatin1(nombre)]; };
    const db::Field id = columna("IDNodo"), nombre = columna("Nombre"), descripcion = columna("Descripcion"),
                    nivel = columna("Nivel"), padre = columna("CodPadre"), orden = columna("Orden"),
                    imagen = columna("CodImagen"), consulta = columna("SQLSelect"), expandido = columna("Expandido");
    for (; !rs.isEOF(); rs.MoveNext())
        filas.append({id.Value(), nombre.Value(), descripcion.Value(), nivel.Value(), padre.Value(), orden.Value(),
                      imagen.Value(), consulta.Value(), expandido.Value()});
    return filas;
}

QList<FilaNodo> NodoStore::Nodos() const
{
    return Leer(QStringLiteral("SELECT * FROM Nodo"));
}

QList<FilaNodo> NodoStore::NodosEnArbol() const
{
    return Leer(QStringLiteral("SELECT * FROM Nodo ORDER BY Nivel, CodPadre, Orden"));
}

namespace {

QList<FilaCampo> LeerCampos(db::Recordset rs)
{
    QList<FilaCampo> filas;
    const db::Fields f = rs.Fields();
    const auto columna = [&](const char* nombre) { return f[QString::fromLatin1(nombre)]; };
    const db::Field id = columna("IDCampo"), nodo = columna("CodNodo"), nombre = columna("Nombre"),
                    descripcion = columna("Descripcion"), orden = columna("Orden"), ancho = columna("Ancho");
    for (; !rs.isEOF(); rs.MoveNext())
        filas.append({id.Value(), nodo.Value(), nombre.Value(), descripcion.Value(), orden.Value(), ancho.Value()});
    return filas;
}

} // namespace

QList<FilaCampo> NodoStore::Campos(qint32 idNodo) const
{
    return LeerCampos(m_con.Query(QStringLiteral("SELECT * FROM Campo WHERE CodNodo = ? ORDER BY Orden"), {idNodo}));
}

QHash<qint64, QList<FilaCampo>> NodoStore::CamposPorNodo() const
{
    QHash<qint64, QList<FilaCampo>> porNodo;
    // Rows arrive ordered by `CodNodo` and then `Orden`, so each node's list, built by appending,
    // stays in `Orden` order.
    for (FilaCampo& campo : LeerCampos(m_con.Execute(QStringLiteral("SELECT * FROM Campo ORDER BY CodNodo, Orden"))))
        porNodo[campo.CodNodo.toInt64()].append(std::move(campo));
    return porNodo;
}

QString NodoStore::PadreDeNivel2(qint32 idNodo) const
{
    // Reading a field of a node without a row is the failure raised.
    m_con.Query(QStringLiteral("SELECT CodPadre FROM Nodo WHERE IDNodo = ?"), {idNodo}).value(QStringLiteral("CodPadre"));
    // The first query only checks that the node has a row. The caption comes from the full
    // computation, and `value` gives "" for a node left out of it.
    return PadresDeNivel2(Nodos()).value(idNodo);
}

QHash<qint64, QString> NodoStore::PadresDeNivel2(const QList<FilaNodo>& nodos)
{
    // The first row of an id is the one a query by id reads.
    QHash<qint64, const FilaNodo*> porId;
    for (const FilaNodo& fila : nodos)
        if (!porId.contains(fila.IDNodo.toInt64()))
            porId.insert(fila.IDNodo.toInt64(), &fila);
    QHash<qint64, QString> padres;
    for (auto it = porId.cbegin(); it != porId.cend(); ++it) {
        // Example: node 7 has parent 4 (level 3), and 4 has parent 2 (level 2, "Bienes"), so 7
        // maps to "Bienes". Node 2, whose parent is level 1, stops at once and gets no entry.
        qint64 idPadre = it.value()->CodPadre.toInt64();
        QSet<qint64> recorridos {it.key()};
        for (;;) {
            const FilaNodo* const padre = porId.value(idPadre);
            if (!padre)
                break;
            const qint64 nivel = padre->Nivel.toInt64();
            if (nivel == 2)
                padres.insert(it.key(), padre->Nombre.toString());
            // The walk stops at level 2 or above, at a parent with no row, or at an id already
            // visited. This ends a loop such as 5→6→5 where every level is deeper than 2.
            if (nivel <= 2 || recorridos.contains(idPadre))
                break;
            recorridos.insert(idPadre);
            idPadre = padre->CodPadre.toInt64();
        }
    }
    return padres;
}

void NodoStore::GuardarExpansion(const QList<QPair<qint32, bool>>& nodos)
{
    QList<QList<db::Value>> filas;
    for (const auto& [id, expandido] : nodos)
        filas.append({expandido, id});
    EscribirFilas(m_con, kTabla, QStringLiteral("UPDATE Nodo SET Expandido = ? WHERE IDNodo = ?"), filas);
}

void NodoStore::GuardarConsultas(const QList<QPair<qint32, QString>>& consultas)
{
    QList<QList<db::Value>> filas;
    for (const auto& [id, consulta] : consultas)
        filas.append({consulta, id});
    EscribirFilas(m_con, kTabla, QStringLiteral("UPDATE Nodo SET SQLSelect = ? WHERE IDNodo = ?"), filas);
}
