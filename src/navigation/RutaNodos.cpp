/*
 * Indexes each node's name and parent by id, then walks parents upward from a node and prepends
 * each name, so the chain reads top-down.
 */
#include "navigation/RutaNodos.h"

#include "stores/NodoStore.h"

#include <QSet>
#include <QStringList>

RutaNodos::RutaNodos(const QList<FilaNodo>& nodos)
{
    for (const FilaNodo& nodo : nodos)
        Anadir(qint32(nodo.IDNodo.toInt64()), nodo.Nombre.toString(), qint32(nodo.CodPadre.toInt64()));
}

void RutaNodos::Anadir(qint32 idNodo, const QString& nombre, qint32 codPadre)
{
    // A second row with the same id replaces the first.
    m_filas.insert(idNodo, Fila {nombre, codPadre});
}

QString RutaNodos::Captions(qint32 idNodo) const
{
    QStringList captions;
    QSet<qint32> recorridos;
    qint32 id = idNodo;
    // With 5 → 7 → 5, the walk takes 5, then 7, then meets 5 again and stops, giving
    // "name7\name5".
    while (id != 0 && !recorridos.contains(id)) {
        const auto fila = m_filas.constFind(id);
        if (fila == m_filas.cend())
            break;
        recorridos.insert(id);
        captions.prepend(fila->nombre);
        id = fila->codPadre;
    }
    return captions.join(QLatin1Char('\\'));
}
