#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// A bank remittance as the pick lists show them: its date as stored
// ("yyyymmdd", not always well formed).
struct RemesaLista {
    qint32 IDRemesa = 0;
    QString Fecha;
};

// The bank remittances (`Remesa`) and their receipts.
class RemesaStore {
public:
    static inline const QString kTabla = QStringLiteral("Remesa");

    explicit RemesaStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Every remittance, by date.
    QList<RemesaLista> PorFecha() const;

private:
    db::Connection& m_con;
};
