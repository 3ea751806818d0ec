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

QList<FilaCampo> NodoStore::Campos(qint32 idNodo) const
{
    QList<FilaCampo> filas;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT * FROM Campo WHERE CodNodo = ? ORDER BY Orden"), {idNodo});
         !rs.isEOF(); rs.MoveNext()) {
        const auto valor = [&](const char* nombre) { return rs.value(QString::fromLatin1(nombre)); };
        filas.append({valor("IDCampo"), valor("CodNodo"), valor("Nombre"), valor("Descripcion"), valor("Orden"),
                      valor("Ancho")});
    }
    return filas;
}

QString NodoStore::PadreDeNivel2(qint32 idNodo) const
{
    // Reading a field of a node without a row is the failure raised.
    db::Recordset nodo = m_con.Query(QStringLiteral("SELECT CodPadre FROM Nodo WHERE IDNodo = ?"), {idNodo});
    qint32 idPadre = qint32(nodo.value(QStringLiteral("CodPadre")).toInt64());
    QSet<qint32> recorridos {idNodo};
    for (;;) {
        db::Recordset padre =
            m_con.Query(QStringLiteral("SELECT Nombre, Nivel, CodPadre FROM Nodo WHERE IDNodo = ?"), {idPadre});
        if (padre.isEOF())
            return {};
        const qint64 nivel = padre.value(QStringLiteral("Nivel")).toInt64();
        if (nivel == 2)
            return padre.value(QStringLiteral("Nombre")).toString();
        if (nivel < 2 || recorridos.contains(idPadre))
            return {};
        recorridos.insert(idPadre);
        idPadre = qint32(padre.value(QStringLiteral("CodPadre")).toInt64());
    }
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
