/*
 * Recomputes the stored control digits of every account of one bank. A query joins account, branch
 * and bank and orders the accounts by id; for each, CalculaCCC returns the digits or nothing.
 * Digits that differ are updated through the same connection, while accounts that give none are
 * collected as "bank branch number".
 */
#include "platform/pvapi/DigitosCuentasBanco.h"

#include "platform/db/Connection.h"
#include "platform/pvapi/CalculaCCC.h"

namespace PVAPI {

QStringList RecalcularDigitosBanco(db::Connection& con, qint64 idBanco,
                                   const std::function<void(int hechas, int total)>& progreso)
{
    db::Recordset cuentas = con.Query(QStringLiteral("SELECT IDCuenta, NumCuenta, DC, Banco.Codigo AS CodB, "
                                                     "Sucursal.Codigo AS CodS FROM Cuenta, Sucursal, Banco "
                                                     "WHERE Cuenta.CodSucursal = Sucursal.IDSucursal AND "
                                                     "Sucursal.CodBanco = Banco.IDBanco AND Banco.IDBanco = ? "
                                                     "ORDER BY IDCuenta"),
                                      {db::Value(idBanco)});
    // With no accounts the progress callback is never called and the list is empty.
    if (cuentas.isEOF())
        return {};
    // The total is taken once before the loop and reported unchanged with every step.
    const int total = int(cuentas.RecordCount());
    if (progreso)
        progreso(0, total);
    QStringList sinDigitos;
    // hechas starts at 1, so three accounts report 0/3, then 1/3, 2/3 and 3/3.
    for (int hechas = 1; !cuentas.isEOF(); cuentas.MoveNext(), ++hechas) {
        const QString banco = cuentas.value(QStringLiteral("CodB")).toString();
        const QString sucursal = cuentas.value(QStringLiteral("CodS")).toString();
        const QString numero = cuentas.value(QStringLiteral("NumCuenta")).toString();
        const std::optional<QString> dc = CalculaCCC(banco, sucursal, numero);
        if (!dc)
            sinDigitos << QStringLiteral("%1 %2 %3").arg(banco, sucursal, numero);
        else if (cuentas.value(QStringLiteral("DC")).toString() != *dc)
            con.Exec(QStringLiteral("UPDATE Cuenta SET DC = ? WHERE IDCuenta = ?"),
                     {db::Value(*dc), cuentas.value(QStringLiteral("IDCuenta"))});
        if (progreso)
            progreso(hechas, total);
    }
    return sinDigitos;
}

} // namespace PVAPI
