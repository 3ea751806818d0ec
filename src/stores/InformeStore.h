#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// One row of the report tree (`Informe`).
struct InformeArbol {
    qint32 IDInforme = 0;
    qint32 CodPadre = 0;
    QString Nombre;
    qint32 Nivel = 0;
    qint32 CodImagen = 0;
    bool Expandido = false;
};

// The report viewer's tree (`Informe` of the parish database) and the
// expansion each of its nodes keeps. Writes announce "Informe".
class InformeStore {
public:
    static inline const QString kTabla = QStringLiteral("Informe");

    explicit InformeStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Every report and folder by level and id: the order the tree is built in.
    QList<InformeArbol> EnArbol() const;
    // Writes each node's expansion (id, expanded), in one transaction.
    void GuardarExpansion(const QList<QPair<qint32, bool>>& nodos);

private:
    db::Connection& m_con;
};
