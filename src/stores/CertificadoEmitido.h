#pragma once

#include "platform/db/Value.h"
#include "stores/CambioRechazado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// What an issued donation certificate states stays as it was issued: the
// date, amount, donation and numbers of each receipt it covers, and the
// institution and donor of the donations those receipts are of. The donor
// holds the certificate and the parish declared it; a change here would
// reprint it saying something else. The rest of those rows (a donation's
// description, type, amount to collect, way of payment) stays editable.
class CertificadoEmitido {
public:
    explicit CertificadoEmitido(db::Connection& con) : m_con(con) {}

    // Why `valores` may not be written to `columnas` of row `id` of `tabla`:
    // the first of those columns that a certificate states and that they
    // change, with the message that names the certificates and says what
    // the user can do instead; nothing when they may. Reads only.
    std::optional<CambioRechazado> PorQueNoCambiar(const QString& tabla, qint64 id, const QStringList& columnas,
                                                   const QList<db::Value>& valores) const;

private:
    std::optional<CambioRechazado> Recibo(qint64 id, const QStringList& columnas, const QList<db::Value>& valores) const;
    std::optional<CambioRechazado> Donativo(qint64 id, const QStringList& columnas,
                                            const QList<db::Value>& valores) const;

    db::Connection& m_con;
};
