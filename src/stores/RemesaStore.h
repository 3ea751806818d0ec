#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// A bank remittance as the pick lists show them: its date as stored
// ("yyyymmdd", not always well formed).
struct RemesaLista {
    qint32 IDRemesa = 0;
    QString Fecha;
};

// What went into one remittance: its receipts and their sum in both
// currencies.
struct ResumenRemesa {
    QString Fecha;
    qint64 Recibos = 0;
    double Importe = 0;
    double ImporteEur = 0;
};

// The bank remittances (`Remesa`) and their receipts.
class RemesaStore {
public:
    static inline const QString kTabla = QStringLiteral("Remesa");

    explicit RemesaStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Every remittance, by date.
    QList<RemesaLista> PorFecha() const;
    // Remittance `id` and its receipts; nothing for one that is not there.
    std::optional<ResumenRemesa> Resumen(qint32 id) const;
    // Whether any donation is paid through the bank: only those give
    // receipts to a new remittance.
    bool HayDonativosPorBanco() const;

private:
    db::Connection& m_con;
};
