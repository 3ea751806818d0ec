#pragma once

#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <QList>
#include <QStringList>

namespace db {
class Connection;
}

// One write of a store: its transaction (a savepoint inside the caller's,
// when the caller opened one) and the tables it changes. Commit announces
// the tables on the connection's notifier and commits; listeners hear of
// them once the outermost transaction has committed. A write that ends
// without Commit rolls back and announces nothing; so does one that changed
// no row (an UPDATE whose row is gone, a DELETE of nothing).
//
//     Escritura escritura(m_con, {kTabla});
//     m_con.Exec(...);
//     escritura.Commit();
class Escritura {
public:
    Escritura(db::Connection& con, QStringList tablas);

    // A table the write turned out to change too.
    void Cambia(const QString& tabla);
    void Commit();

private:
    db::Connection& m_con;
    db::Transaction m_transaccion;
    QStringList m_tablas;
    long long m_filasAntes;
};

// One statement run once per row, its values bound in order, in one write
// that announces `tabla`; nothing at all for no rows.
void EscribirFilas(db::Connection& con, const QString& tabla, const QString& sql,
                   const QList<QList<db::Value>>& filas);
