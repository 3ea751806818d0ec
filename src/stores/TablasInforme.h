#pragma once

#include "platform/db/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The work tables of "Informes.mdb": a print fills them (an add-in or the
// program's own document prints), the report template reads them whole and
// the print empties them again. Callers name tables and columns, never SQL;
// the names are the program's own, and one that is no plain identifier
// raises vb::VbError. Writes announce the table.
class TablasInforme {
public:
    explicit TablasInforme(db::Connection& conInformes) : m_con(conInformes) {}

    // The statements that empty the tables, in their order, for the print
    // guard that runs them on every path (report::GuardaImpresion).
    static QStringList Vaciados(const QStringList& tablas);

    bool Vacia(const QString& tabla) const;
    long long Filas(const QString& tabla) const;
    // The column in the table's first row; an empty table raises, as
    // reading a field with no current record does.
    db::Value Primero(const QString& tabla, const QString& columna) const;

    // Appends rows, their values in the order of `columnas`, in one
    // transaction: all or none.
    void Anadir(const QString& tabla, const QStringList& columnas, const QList<QList<db::Value>>& filas);
    void Vaciar(const QString& tabla);

private:
    db::Connection& m_con;
};
