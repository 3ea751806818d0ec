#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The state a database keeps about itself: the one row of `Informacion`
// (schema version, accounting management, add-in flags).
class InformacionStore {
public:
    explicit InformacionStore(db::Connection& con) : m_con(con) {}

    // The stored schema version; nothing when the table has no row or the
    // row no version.
    std::optional<QString> Version() const;
    // The accounting management is on; false without a row.
    bool GestionContable() const;

private:
    db::Connection& m_con;
};
