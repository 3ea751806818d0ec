#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// One row of `Nodo` as stored, its values not yet converted: the node
// model's loader takes each value on its own and passes over one it cannot
// take.
struct FilaNodo {
    db::Value IDNodo;
    db::Value Nombre;
    db::Value Descripcion;
    db::Value Nivel;
    db::Value CodPadre;
    db::Value Orden;
    db::Value CodImagen;
    db::Value SQLSelect;
    // A Yes/No column: "Verdadero" or "Falso" as text.
    db::Value Expandido;
};

// One row of `Campo`: a list column of a node.
struct FilaCampo {
    db::Value IDCampo;
    db::Value CodNodo;
    db::Value Nombre;
    db::Value Descripcion;
    db::Value Orden;
    db::Value Ancho;
};

// The settings of the navigation nodes: the tree (`Nodo`), the list columns
// (`Campo`), each node's expansion and the stored query of its list. The
// stored queries are Jet SQL the lists run; they are data here, written
// bound like any other value. Writes announce "Nodo".
class NodoStore {
public:
    static inline const QString kTabla = QStringLiteral("Nodo");

    explicit NodoStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Every node, in the table's order.
    QList<FilaNodo> Nodos() const;
    // Every node by level, parent and order: the order the tree is built in.
    QList<FilaNodo> NodosEnArbol() const;
    // The list columns of a node, in their order.
    QList<FilaCampo> Campos(qint32 idNodo) const;
    // The list columns of every node, by node, each node's in their order:
    // one query instead of one a node.
    QHash<qint64, QList<FilaCampo>> CamposPorNodo() const;

    // The caption of the node's ancestor of level 2 (the branch it belongs
    // to); "" for a node of level 2 or above, when the walk meets a parent
    // without a row, or a cycle. The table is read once. A node that has no
    // row raises vb::VbError.
    QString PadreDeNivel2(qint32 idNodo) const;
    // The same for every node among rows already read (`Nodos()`), by node
    // id: a node without an ancestor of level 2 is left out.
    static QHash<qint64, QString> PadresDeNivel2(const QList<FilaNodo>& nodos);

    // Writes each node's expansion (id, expanded), in one transaction.
    void GuardarExpansion(const QList<QPair<qint32, bool>>& nodos);
    // Writes each node's stored query (id, Jet SQL), in one transaction.
    void GuardarConsultas(const QList<QPair<qint32, QString>>& consultas);

private:
    QList<FilaNodo> Leer(const QString& sql) const;

    db::Connection& m_con;
};
