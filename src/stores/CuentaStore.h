#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// The chart of accounts of the accounting database (`Cuenta`, with the
// natures of the structure's headings, `Naturaleza`), read only: the
// accounting add-in writes it.
class CuentaStore {
public:
    explicit CuentaStore(db::Connection& conContabilidad) : m_con(conContabilidad) {}

    // The id of the account with that code in the company; nothing when it
    // has none.
    std::optional<qint32> IdCuenta(const QString& codigo, qint32 idEmpresa) const;
    // The id of the nature with that description.
    std::optional<qint32> IdNaturaleza(const QString& descripcion) const;

private:
    db::Connection& m_con;
};
