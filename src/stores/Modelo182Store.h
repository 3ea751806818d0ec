#pragma once

#include <QString>

#include <array>

namespace db {
class Connection;
}

// The three deduction percentages of form 182 (one per tax regime), kept
// in the single row of `Modelo182`, in the order TipoA, TipoB,
// DeduccionRegFiscal2.
using PorcentajesModelo182 = std::array<QString, 3>;

// The options' deduction percentages (`Modelo182`). A save announces
// "Modelo182".
class Modelo182Store {
public:
    static inline const QString kTabla = QStringLiteral("Modelo182");

    explicit Modelo182Store(db::Connection& conLocal) : m_con(conLocal) {}

    // The stored percentages as text; 25, 30 and 10, the values the table
    // is made with, when it has no row or a column holds no value.
    PorcentajesModelo182 Leer() const;

    // Stores the percentages, each a whole number 0 to 100 (otherwise error
    // 5 and nothing written), bound; inserts the row when the table has none.
    void Guardar(const PorcentajesModelo182& valores);

private:
    db::Connection& m_con;
};
