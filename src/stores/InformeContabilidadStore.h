#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

// One line of an accounting report: a heading (`titulo`), a line with up
// to three amounts, or a totals line (`total`) under a rule.
struct LineaInformeContabilidad {
    bool titulo = false;
    QString codigo;
    QString descripcion;
    QString fecha;
    std::optional<double> importe[3];
    bool total = false;
};

// The work table of one accounting report (`InformeContabilidad`), in a
// database of its own that the report's template alone reads: the
// program's report database is left alone and two prints never share rows.
class InformeContabilidadStore {
public:
    static inline const QString kTabla = QStringLiteral("InformeContabilidad");

    explicit InformeContabilidadStore(db::Connection& con) : m_con(con) {}

    // Makes the table in the new, empty database and writes the lines in
    // their order (`Orden` 1, 2…; `Tipo` 1 a heading, 0 a line, 2 a totals
    // line), in one
    // write: all or none.
    void Escribir(const std::vector<LineaInformeContabilidad>& lineas);

private:
    db::Connection& m_con;
};
