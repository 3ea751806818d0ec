#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/ResultStream.h"
#include "platform/db/Value.h"
#include "platform/report/CampoOrden.h"
#include "platform/report/Plantilla.h"
#include "platform/report/TablaDatos.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace report {

// The rows of a template's main table, read forward in lots while the
// layout goes on, so a list of a million rows takes the memory of a few
// hundred. The layout asks for rows in order; the rows it may still read
// are the current lot, the one before the row it is at and the rows it
// keeps (Retener).
class FilasPrincipales {
public:
    FilasPrincipales() = default;
    FilasPrincipales(const QString& nombre, db::ResultStream flujo);

    const QString& nombre() const { return m_nombre; }
    const QStringList& columnas() const { return m_columnas; }
    // The column's index, letter case ignored; -1 when there is none.
    int columna(const QString& nombre) const;

    // Whether row `fila` exists, reading ahead as far as needed.
    bool Hay(int fila);
    // A value of a row still held; Null for one already forgotten.
    const db::Value& valor(int fila, int columna) const;
    // Rows before `fila` are not read again unless kept: a kept row's
    // values are copied when its lot goes (most rows are let go before).
    void OlvidarAntesDe(int fila);
    void Retener(int fila);
    void Soltar(int fila);

private:
    struct Lote {
        int primera = 0;
        db::RowBlock filas;
    };

    QString m_nombre;
    QStringList m_columnas;
    QHash<QString, int> m_indices; // case-folded name -> index
    std::optional<db::ResultStream> m_flujo;
    std::deque<Lote> m_lotes;
    int m_leidas = 0;
    std::vector<int> m_retenidas;                       // rows kept
    std::map<int, std::vector<db::Value>> m_copias;     // those of them whose lot has gone
};

// The related rows of one relation, found by the value of the main row's key.
struct DatosRelacion {
    TablaDatos tabla;
    int columnaClave = -1; // in the main table
    QHash<QString, QList<int>> filasPorClave;

    // The related rows of a main row's key, in the relation's order.
    const QList<int>& filasDe(const db::Value& clave) const;
};

// Every row a print needs: the main table as a stream, the related tables
// (the people of a marriage, a few per row) read whole before the layout.
struct DatosInforme {
    FilasPrincipales principal;
    std::vector<DatosRelacion> relaciones; // in the template's order
};

// Opens the template's main table, sorted in SQL by the group fields and
// then by `orden` (the given sort fields, or the template's own when there
// are none), and reads the rows of its relations. Every table and column
// name is checked against the database's catalogue before it is quoted;
// errors are err::TablaDesconocida, err::CampoDesconocido, err::CampoOrden
// and err::LecturaDatos. The connection must stay open while the rows are
// read.
DatosInforme LeerDatos(db::Connection& con, const Plantilla& plantilla, const QStringList& orden);

} // namespace report
