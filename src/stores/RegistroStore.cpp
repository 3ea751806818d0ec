/*
 * Implements RegistroStore's row operations on one db::Connection, with every table and column
 * name written through db::JetName and every value bound. Reads build a SELECT and hand back the
 * values. Each single-row write goes through Escribir or Insertar, whose Escritura announces the
 * table. Actualizar and Eliminar put their checks and their write in one db::Transaction, so what
 * they read and what they write agree. Actualizar asks CertificadoEmitido, in this order, whether
 * to refuse, what would be reissued and what to correct; only then does it run the UPDATE.
 */
#include "stores/RegistroStore.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "stores/CertificadoEmitido.h"
#include "stores/Escritura.h"
#include "stores/FilasClave.h"
#include "stores/ReciboStore.h"

namespace {

// Joins the names, each written by db::JetName and followed by `sufijo`, with ", ". With " = ?",
// {A, B} gives the SET list "A = ?, B = ?" (names as JetName writes them). Without a suffix it
// gives a plain column list.
QString Lista(const QStringList& nombres, const QString& sufijo = {})
{
    QStringList partes;
    for (const QString& n : nombres)
        partes << db::JetName(n) + sufijo;
    return partes.join(QStringLiteral(", "));
}

// SELECT of `columnas` (the key alone when none) of row `id`.
db::Recordset LeerFila(db::Connection& con, const QString& tabla, const QString& clave, qint64 id,
                       const QStringList& columnas)
{
    // With no columns only the key is selected, so the query still tells whether the row exists.
    return con.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(columnas.isEmpty() ? db::JetName(clave) : Lista(columnas), db::JetName(tabla),
                              db::JetName(clave)),
                     {id});
}

// First column of the first row, or 0 when there is no row. A COUNT(*) query always gives one row,
// so the 0 is only a fallback.
qint64 Cuenta(db::Connection& con, const QString& sql, const QList<db::Value>& valores)
{
    db::Recordset rs = con.Query(sql, valores);
    return rs.isEOF() ? 0 : rs.value(0).toInt64();
}

} // namespace

std::optional<RegistroStore::Fila> RegistroStore::Leer(const QString& tabla, const QString& clave, qint64 id,
                                                       const QStringList& columnas) const
{
    db::Recordset rs = LeerFila(m_con, tabla, clave, id, columnas);
    if (rs.isEOF())
        return std::nullopt;
    // With no columns the Fila is empty but present, which still means the row exists.
    Fila fila;
    for (const QString& c : columnas)
        fila.insert(c, rs.value(c));
    return fila;
}

RegistroStore::Comparacion RegistroStore::Comparar(const QString& tabla, const QString& clave, qint64 id,
                                                   const Fila& originales) const
{
    const QStringList columnas = originales.keys();
    db::Recordset rs = LeerFila(m_con, tabla, clave, id, columnas);
    // A missing row gives the default Comparacion: existe false and no column.
    if (rs.isEOF())
        return {};
    // QMap keys come sorted, so the column reported is the first differing one in name order.
    for (const QString& columna : columnas) {
        if (!(rs.value(columna) == originales.value(columna)))
            return {true, columna};
    }
    return {true, {}};
}

qint64 RegistroStore::Contar(const QString& tabla, const QString& columna, qint64 valor) const
{
    return Cuenta(m_con,
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(db::JetName(tabla), db::JetName(columna)),
                  {valor});
}

qint64 RegistroStore::ContarOtras(const QString& tabla, const QString& columna, qint64 valor, const QString& clave,
                                  qint64 excepto) const
{
    // A row whose key is Null is never counted, because `<>` with Null is not true.
    return Cuenta(m_con,
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 <> ?")
                      .arg(db::JetName(tabla), db::JetName(columna), db::JetName(clave)),
                  {valor, excepto});
}

QList<qint64> RegistroStore::Claves(const QString& tabla, const QString& clave, const QString& columna,
                                    qint64 valor) const
{
    QList<qint64> claves;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                            .arg(db::JetName(clave), db::JetName(tabla), db::JetName(columna)),
                                        {valor});
         !rs.isEOF(); rs.MoveNext())
        claves << rs.value(0).toInt64();
    return claves;
}

qint64 RegistroStore::Insertar(const QString& tabla, const QStringList& columnas, const QList<db::Value>& valores)
{
    // Mismatched lists throw before any statement runs.
    if (columnas.size() != valores.size())
        vb::ThrowInvalidCall(QStringLiteral("RegistroStore"));
    Escritura escritura(m_con, {tabla});
    if (columnas.isEmpty()) {
        m_con.Exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::JetName(tabla)));
    } else {
        QStringList marcas;
        for (qsizetype i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        m_con.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db::JetName(tabla), Lista(columnas), marcas.join(QStringLiteral(", "))),
                   valores);
    }
    // Read before the Commit, on the same connection that ran the INSERT.
    const qint64 id = m_con.LastInsertId();
    escritura.Commit();
    return id;
}

std::optional<CambioRechazado> RegistroStore::PorQueNoActualizar(const QString& tabla, qint64 id,
                                                                 const QStringList& columnas,
                                                                 const QList<db::Value>& valores) const
{
    return CertificadoEmitido(m_con).PorQueNoCambiar(tabla, id, columnas, valores);
}

std::optional<CertificadoEmitido::Reemision> RegistroStore::PorReemitir(const QString& tabla, qint64 id,
                                                                       const QStringList& columnas,
                                                                       const QList<db::Value>& valores) const
{
    return CertificadoEmitido(m_con).QueReemitir(tabla, id, columnas, valores);
}

void RegistroStore::Actualizar(const QString& tabla, const QString& clave, qint64 id, const QStringList& columnas,
                               const QList<db::Value>& valores, const QStringList& reemisionAceptada)
{
    // The same size check as Insertar. An empty column list is a no-op and opens no transaction.
    if (columnas.size() != valores.size())
        vb::ThrowInvalidCall(QStringLiteral("RegistroStore"));
    if (columnas.isEmpty())
        return;
    // Read inside the write: a certificate issued meanwhile counts too.
    db::Transaction transaccion(m_con);
    if (std::optional<CambioRechazado> rechazo = PorQueNoActualizar(tabla, id, columnas, valores))
        throw *rechazo;
    const std::optional<CertificadoEmitido::Reemision> reemision = PorReemitir(tabla, id, columnas, valores);
    if (reemision) {
        QStringList pendientes;
        for (const QString& numero : reemision->numeros) {
            // Any reissued certificate number the caller did not list as accepted is collected.
            // One or more of them throws SinConfirmar, and the transaction is left uncommitted.
            if (!reemisionAceptada.contains(numero))
                pendientes << numero;
        }
        if (!pendientes.isEmpty())
            throw CertificadoEmitido::SinConfirmar(*reemision, pendientes);
    }
    CertificadoEmitido certificados(m_con);
    // Worked out before the UPDATE runs and applied only after it, inside the same transaction.
    const std::optional<CertificadoEmitido::Correccion> correccion =
        certificados.QueCorregir(tabla, id, columnas, valores);
    QList<db::Value> parametros = valores;
    // The id goes last to match the WHERE marker after the SET markers. Columns {A, B} give
    // "UPDATE T SET A = ?, B = ? WHERE K = ?" bound to {a, b, id}.
    parametros << id;
    Escribir(tabla,
             QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                 .arg(db::JetName(tabla), Lista(columnas, QStringLiteral(" = ?")), db::JetName(clave)),
             parametros);
    if (reemision)
        CertificadosReemitidos(m_con).AnotarCambios(reemision->claves + reemision->sinEntregar, reemision->motivo);
    if (correccion)
        certificados.Corregir(*correccion);
    transaccion.Commit();
}

void RegistroStore::Eliminar(const QString& tabla, const QString& clave, qint64 id)
{
    // Read inside the write: the certificate it leaves is recorded with it.
    db::Transaction transaccion(m_con);
    // Jet names are case-insensitive, so any spelling of the receipt table matches. The
    // certificate step runs while the row still exists.
    if (tabla.compare(ReciboStore::kTabla, Qt::CaseInsensitive) == 0)
        ReciboStore(m_con).SaleDeSuCertificado(id);
    Escribir(tabla, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::JetName(tabla), db::JetName(clave)), {id});
    transaccion.Commit();
}

// A statement on one row of `tabla`, announced when it changed the row.
void RegistroStore::Escribir(const QString& tabla, const QString& sql, const QList<db::Value>& valores)
{
    Escritura escritura(m_con, {tabla});
    m_con.Exec(sql, valores);
    escritura.Commit();
}

QList<QPair<qint64, QString>> RegistroStore::FilasReferencia(const QString& consulta) const
{
    // The query text is run as given, with no bound values.
    return LeerFilasClave(m_con.Execute(consulta));
}

bool RegistroStore::HayFilasReferencia(const QString& consulta) const
{
    return !m_con.Execute(consulta).isEOF();
}

void RegistroStore::EnTransaccion(const std::function<void()>& escritura)
{
    db::Transaction transaccion(m_con);
    escritura();
    transaccion.Commit();
}
