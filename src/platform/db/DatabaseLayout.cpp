/*
 * Copies the schema of one open database into another: the SQL text SQLite stored for each table,
 * index, view and trigger of `source` is read first, the layer's own tables are skipped, and every
 * statement is then run on `dest` in a single transaction.
 */
#include "platform/db/DatabaseLayout.h"

#include "platform/db/Connection.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace db {

void CopyLayout(Connection& source, Connection& dest)
{
    // Tables before what refers to them; within a kind, the order SQLite
    // made them in.
    Recordset rs = source.Query(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE ? "
                       "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END, "
                       "rowid"),
        {Value(QStringLiteral("sqlite_*"))});
    QStringList sentencias;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString tipo = rs.value(0).toString();
        const QString nombre = rs.value(1).toString();
        // Tables whose names begin with "__duz" belong to the layer (the password table is one of
        // them) and are left out. The match is case-sensitive.
        if (tipo == QLatin1String("table") && nombre.startsWith(QLatin1String("__duz")))
            continue;
        sentencias << rs.value(2).toString();
    }
    rs.Close();
    // The recordset on `source` is closed before `dest` is written. Commit is reached only when
    // every statement has run, because an exception from exec skips it.
    Transaction transaccion(dest);
    for (const QString& sql : sentencias)
        SqliteStatement::exec(dest.handle(), sql);
    transaccion.Commit();
}

} // namespace db
