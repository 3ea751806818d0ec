/*
 * Reads from the recordset's current row to its end, keeping the rows in the order the query
 * returned them.
 */
#include "stores/FilasClave.h"

#include "platform/db/Recordset.h"

FilasClave LeerFilasClave(db::Recordset rs, int clave, int texto)
{
    FilasClave filas;
    for (; !rs.isEOF(); rs.MoveNext())
        filas.append({rs.value(clave).toInt64(), rs.value(texto).toString()});
    return filas;
}
