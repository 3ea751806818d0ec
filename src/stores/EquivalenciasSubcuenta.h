#pragma once

#include "platform/db/Value.h"
#include "stores/CuentaStore.h"

#include <QHash>
#include <QStringList>

namespace db {
class Connection;
}

// Sub-account ids of one company to those of the same code in another, as
// the institutions' link moves between companies; each id looked up once.
class EquivalenciasSubcuenta {
public:
    EquivalenciasSubcuenta(db::Connection& conContabilidad, qint32 destino) : m_cuentas(conContabilidad), m_destino(destino) {}

    // The receiving company's sub-account for `id`; Null when there is none
    // (its code is then listed in Faltan()).
    db::Value De(const db::Value& id);
    const QStringList& Faltan() const { return m_faltan; }

private:
    db::Value Buscar(qint64 id);

    CuentaStore m_cuentas;
    qint32 m_destino;
    QHash<qint64, db::Value> m_hechas;
    QStringList m_faltan;
};
