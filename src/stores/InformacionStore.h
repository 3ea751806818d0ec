#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The add-in flags of the parish database: whether the donations, parish
// management and accounting add-ins were installed when it was last opened.
// Null stays apart from both True and False.
struct ComplementosInformacion {
    std::optional<bool> Vodidazaz;
    std::optional<bool> GestionParroquial;
    std::optional<bool> Contabilidad;
};

// The state a database keeps about itself: the one row of `Informacion`
// (schema version, accounting management, add-in flags, the edition that
// last opened it).
class InformacionStore {
public:
    static inline const QString kTabla = QStringLiteral("Informacion");

    enum class Complemento { Vodidazaz, GestionParroquial, Contabilidad };

    explicit InformacionStore(db::Connection& con) : m_con(con) {}

    // The stored schema version; nothing when the table has no row or the
    // row no version.
    std::optional<QString> Version() const;
    // The accounting management is on; false without a row.
    bool GestionContable() const;

    // The add-in flags; all Null without a row.
    ComplementosInformacion Complementos() const;
    // Stores whether the add-in is installed; an accounting add-in gone
    // takes the accounting management with it.
    void GuardarComplemento(Complemento complemento, bool instalado);

    // The edition that last opened the database; nothing without a row or
    // for Null.
    std::optional<QString> TipoAplicacion() const;
    void GuardarTipoAplicacion(const QString& tipo);

private:
    db::Connection& m_con;
};
