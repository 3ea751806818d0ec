#include "stores/Escritura.h"

#include "platform/db/Connection.h"

Escritura::Escritura(db::Connection& con, QStringList tablas)
    : m_con(con), m_transaccion(con), m_tablas(std::move(tablas)), m_filasAntes(con.RowsChanged())
{
}

void Escritura::Cambia(const QString& tabla)
{
    if (!m_tablas.contains(tabla, Qt::CaseInsensitive))
        m_tablas.append(tabla);
}

// Announced inside the transaction: the notifier holds it for the commit
// and drops it if the commit fails and the transaction rolls back.
void Escritura::Commit()
{
    if (m_con.RowsChanged() != m_filasAntes)
        m_con.Changes().Announce(m_tablas);
    m_transaccion.Commit();
}

void EscribirFilas(db::Connection& con, const QString& tabla, const QString& sql, const QList<QList<db::Value>>& filas)
{
    if (filas.isEmpty())
        return;
    Escritura escritura(con, {tabla});
    for (const QList<db::Value>& valores : filas)
        con.Exec(sql, valores);
    escritura.Commit();
}
