#pragma once

#include "platform/db/BulkInsert.h"
#include "platform/db/Value.h"
#include "stores/Escritura.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// Rows of another work table that belong to one row: column `clave` of each
// takes that row's id, the other values follow in the order of `columnas`.
struct DetalleInforme {
    QString tabla;
    QString clave;
    QStringList columnas;
    QList<QList<db::Value>> filas;
};

// A row of a work table with the rows that belong to it.
struct FilaConDetalles {
    QList<db::Value> valores;
    QList<DetalleInforme> detalles;
};

// The work tables of "Informes.mdb": a print fills them (an add-in or the
// program's own document prints), the report template reads them whole and
// the print empties them again. Callers name tables and columns, never SQL;
// the names are the program's own, and one that is no plain identifier
// raises vb::VbError. Writes announce the table.
class TablasInforme {
public:
    explicit TablasInforme(db::Connection& conInformes) : m_con(conInformes) {}

    // What empties the tables, for the print guard that runs it on every
    // path (report::GuardaImpresion): Vaciar(tablas) on `conInformes`.
    static std::function<void()> Vaciado(db::Connection& conInformes, QStringList tablas);

    bool Vacia(const QString& tabla) const;
    long long Filas(const QString& tabla) const;
    // The column in the table's first row; an empty table raises, as
    // reading a field with no current record does.
    db::Value Primero(const QString& tabla, const QString& columna) const;

    // Appends rows, their values in the order of `columnas`, in one
    // transaction: all or none.
    void Anadir(const QString& tabla, const QStringList& columnas, const QList<QList<db::Value>>& filas);
    // Appends rows, each followed by its details, in one transaction: all
    // or none. Announces every table written.
    void AnadirConDetalles(const QString& tabla, const QStringList& columnas, const QList<FilaConDetalles>& filas);
    // Empties the table and appends the rows in one transaction: the table
    // holds these rows alone, or what it held before.
    void Reemplazar(const QString& tabla, const QStringList& columnas, const QList<QList<db::Value>>& filas);
    // The same, its rows written one at a time as a fill reads them (no
    // list of them is kept): the table is emptied when it is made, and holds
    // the rows given once Commit is called, or what it held before when the
    // fill ends without it.
    class Relleno {
    public:
        Relleno(db::Connection& conInformes, const QString& tabla, const QStringList& columnas);
        // Values in the order of `columnas`.
        void Anadir(const QList<db::Value>& valores);
        void Commit();

    private:
        Escritura m_escritura;
        db::BulkInsert m_insercion;
    };
    // The one way a work table is emptied: by the print guard, by the
    // add-ins' members that empty their tables and before every fill.
    void Vaciar(const QString& tabla);
    // Each table in its order, each in its own write; every one is tried, so
    // one failure leaves no other full, and the first failure raises.
    void Vaciar(const QStringList& tablas);

private:
    db::Connection& m_con;
};
