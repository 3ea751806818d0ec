/*
 * Runs the accounting side of a company, where each row of Empresa is one company's year, chained
 * to the years before and after it. It reads those rows, copies a chart of accounts, headings and
 * their links into a year, closes and reopens years, renumbers entries, moves lines between
 * sub-accounts, converts amounts from one currency to the other, and reads the journal, the ledger
 * and the balances. Each method that writes opens an Escritura over the tables it touches and
 * calls Commit at its end, so a method that returns early skips the Commit. The copy helpers
 * return maps from a source row's id to its copy's id, and the links between headings and accounts
 * are copied last, through those maps. Closing a year settles the result, carries the chart into
 * the next year, opens that year and then marks the first one closed.
 */
#include "stores/EmpresaStore.h"

#include <QSet>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/AsientosCierre.h"
#include "stores/Escritura.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// A company with no year before or after may keep Null there.
qint32 Codigo(const db::Value& valor)
{
    // A Null reads as 0, the same as "no such year". Any other value is cut to 32 bits by the
    // cast.
    return valor.isNull() ? 0 : qint32(valor.toInt64());
}

// The SQL and the fixed descriptions hold non-ASCII letters (the "ñ" of AñoEjercicio, accented
// words), so each literal is read as UTF-8.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

using Mapa = QHash<qint64, qint64>;

// Accounts of `consulta` (id, kind, code, description, level) into the company.
Mapa CopiarCuentas(db::Connection& con, db::Recordset rs, qint64 destino)
{
    // The source ids map to the new ones, so CopiarRelaciones can point the copied links at the
    // copies. Both budgets start as the text "0", the form TextoPresupuesto writes for zero.
    Mapa ids;
    for (; !rs.isEOF(); rs.MoveNext()) {
        con.Exec(L("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion, Nivel, PresupuestoTotal, "
                   "PresupuestoTotalEuros) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {destino, rs.value(1), rs.value(2), rs.value(3), rs.value(4), L("0"), L("0")});
        // rs.value(0) is the source row's id, and LastInsertId gives the id of the row just
        // inserted. If the query repeats a source id, the later copy wins.
        ids.insert(rs.value(0).toInt64(), con.LastInsertId());
    }
    return ids;
}

// Headings of `consulta` (id, document, nature, code, description, order, formula).
Mapa CopiarEstructura(db::Connection& con, db::Recordset rs, qint64 destino)
{
    // Each heading is copied under `destino`, and the map from old id to new id works the same way
    // as in CopiarCuentas.
    Mapa ids;
    for (; !rs.isEOF(); rs.MoveNext()) {
        con.Exec(L("INSERT INTO Estructura (codEmpresa, codDocumento, codNaturaleza, CodigoEpigrafe, Descripcion, "
                   "OrdenEpigrafe, Formula) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {destino, rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5), rs.value(6)});
        ids.insert(rs.value(0).toInt64(), con.LastInsertId());
    }
    return ids;
}

// Links of `consulta` (heading, account, breakdown) between the new rows; a
// link to a row that was not copied is left out.
void CopiarRelaciones(db::Connection& con, db::Recordset rs, const Mapa& estructuras, const Mapa& cuentas)
{
    for (; !rs.isEOF(); rs.MoveNext()) {
        // QHash::value gives 0 for an id missing from the map. A link whose heading or account was
        // not copied therefore reads as 0 and is skipped below.
        const qint64 estructura = estructuras.value(rs.value(0).toInt64());
        const qint64 cuenta = cuentas.value(rs.value(1).toInt64());
        if (estructura == 0 || cuenta == 0)
            continue;
        // Desglosar is stored as -1 for true, the same value the close writes into
        // EjercicioCerrado. A Null or false value is stored as 0.
        con.Exec(L("INSERT INTO Rel_Estructura_Cuenta (codEstructura, codCuenta, Desglosar) VALUES (?, ?, ?)"),
                 {estructura, cuenta, qint64(rs.value(2).isNull() || !rs.value(2).toBool() ? 0 : -1)});
    }
}

// The fixed rows that headings and accounts refer to by number.
void AsegurarFilas(db::Connection& con, const QString& tabla, const QString& clave,
                   std::initializer_list<const char*> descripciones)
{
    // The ids are the positions in `descripciones`, counted from 1. For Naturaleza this gives
    // Activo 1, Pasivo 2, Debe 3 and Haber 4. Only missing ids are inserted, and an existing row
    // keeps its own description. The table and column names go straight into the SQL text.
    qint64 id = 0;
    for (const char* descripcion : descripciones) {
        ++id;
        if (con.Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, clave), {id})
                .value(0)
                .toInt64()
            == 0)
            con.Exec(QStringLiteral("INSERT INTO %1 (%2, Descripcion) VALUES (?, ?)").arg(tabla, clave),
                     {id, L(descripcion)});
    }
}

} // namespace

// True as soon as one row has that id.
bool EmpresaStore::Existe(qint32 idEmpresa) const
{
    return !m_con.Query(QStringLiteral("SELECT IDEmpresa FROM Empresa WHERE IDEmpresa = ?"), {idEmpresa}).isEOF();
}

std::optional<QString> EmpresaStore::Nombre(qint32 idEmpresa) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Nombre FROM Empresa WHERE IDEmpresa = ?"), {idEmpresa});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toString();
}

std::optional<EjercicioEmpresa> EmpresaStore::Ejercicio(qint32 idEmpresa) const
{
    // Null in the previous or next column comes back as 0 through Codigo, and the closed flag is
    // read through toBool.
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT CodEmpresaAnterior, CodEmpresaSiguiente, EjercicioCerrado FROM Empresa WHERE IDEmpresa=?"),
        {idEmpresa});
    if (rs.isEOF())
        return std::nullopt;
    return EjercicioEmpresa {Codigo(rs.value(0)), Codigo(rs.value(1)), rs.value(2).toBool()};
}

std::optional<FichaEmpresa> EmpresaStore::Ficha(qint32 idEmpresa) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT Abreviatura, AñoEjercicio, EjercicioCerrado FROM Empresa WHERE IDEmpresa=?"), {idEmpresa});
    if (rs.isEOF())
        return std::nullopt;
    return FichaEmpresa {rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toBool()};
}

// The id goes into the text as a number, so there is nothing to quote.
QString EmpresaStore::ConsultaExiste(qint32 idEmpresa)
{
    return QStringLiteral("SELECT IDEmpresa FROM Empresa WHERE IDEmpresa=") + QString::number(idEmpresa);
}

// On no row it returns false and leaves `empresa` as it was. Null numbers read as 0, and a Null
// closed flag reads as open.
bool EmpresaStore::Leer(qint64 id, EmpresaContable& empresa) const
{
    db::Recordset rs = m_con.Query(L("SELECT IDEmpresa, Nombre, Abreviatura, AñoEjercicio, EjercicioCerrado, "
                                   "CodEmpresaAnterior, CodEmpresaSiguiente, CodGrupo FROM Empresa WHERE IDEmpresa = ?"),
                                 {id});
    if (rs.isEOF())
        return false;
    const auto numero = [&rs](int i) { return rs.value(i).isNull() ? qint64(0) : rs.value(i).toInt64(); };
    empresa.id = numero(0);
    empresa.nombre = rs.value(1).toString();
    empresa.abreviatura = rs.value(2).toString();
    empresa.anio = numero(3);
    empresa.cerrado = !rs.value(4).isNull() && rs.value(4).toBool();
    empresa.anterior = numero(5);
    empresa.siguiente = numero(6);
    empresa.grupo = numero(7);
    return true;
}

QString EmpresaStore::NombreEjercicio(const EmpresaContable& empresa)
{
    // For example, abbreviation "abc" and year 12 give "ABC - 12".
    return empresa.abreviatura.toUpper() + QStringLiteral(" - ") + QString::number(empresa.anio);
}

void EmpresaStore::CopiarPlanPredeterminado(qint64 empresa)
{
    // The fixed rows come first because the copied accounts and headings refer to them by number.
    // Accounts and headings must be copied before the links, which are translated through both
    // maps.
    Escritura escritura(m_con, {L("Naturaleza"), L("Documento"), L("Tipo_Cuenta"), L("Cuenta"), L("Estructura"), L("Rel_Estructura_Cuenta")});
    AsegurarFilas(m_con, L("Naturaleza"), L("IDNaturaleza"), {"Activo", "Pasivo", "Debe", "Haber"});
    AsegurarFilas(m_con, L("Documento"), L("IDDocumento"), {"Balance de situación", "Cuenta de pérdidas y ganancias"});
    AsegurarFilas(m_con, L("Tipo_Cuenta"), L("IDTipo_Cuenta"), {"Cuenta", "Subcuenta"});
    const Mapa cuentas = CopiarCuentas(
        m_con,
        m_con.Execute(L("SELECT IDCuenta, codTipo_Cuenta, Codigo, Descripcion, Nivel FROM Predet_Cuenta ORDER BY IDCuenta")),
        empresa);
    const Mapa estructuras =
        CopiarEstructura(m_con,
                         m_con.Execute(L("SELECT IDEstructura, codDocumento, codNaturaleza, CodigoEpigrafe, Descripcion, "
                                       "OrdenEpigrafe, Formula FROM Predet_Estructura ORDER BY IDEstructura")),
                         empresa);
    CopiarRelaciones(m_con,
                     m_con.Execute(L("SELECT codEstructura, codCuenta, Desglosar FROM Predet_Rel_Estructura_Cuenta "
                                   "ORDER BY IDRel_Estructura_Cuenta")),
                     estructuras, cuentas);
    escritura.Commit();
}

// Same order as the default plan, but read from company `origen`. Its links are found through the
// join with Estructura, because Rel_Estructura_Cuenta has no company column.
void EmpresaStore::CopiarPlan(qint64 origen, qint64 destino)
{
    Escritura escritura(m_con, {L("Cuenta"), L("Estructura"), L("Rel_Estructura_Cuenta")});
    const Mapa cuentas = CopiarCuentas(
        m_con,
        m_con.Query(L("SELECT IDCuenta, CodTipo_Cuenta, Codigo, Descripcion, Nivel FROM Cuenta WHERE CodEmpresa = ? "
                    "ORDER BY IDCuenta"),
                  {origen}),
        destino);
    const Mapa estructuras =
        CopiarEstructura(m_con,
                         m_con.Query(L("SELECT IDEstructura, codDocumento, codNaturaleza, CodigoEpigrafe, Descripcion, "
                                     "OrdenEpigrafe, Formula FROM Estructura WHERE codEmpresa = ? ORDER BY IDEstructura"),
                                   {origen}),
                         destino);
    CopiarRelaciones(m_con,
                     m_con.Query(L("SELECT Rel_Estructura_Cuenta.codEstructura, Rel_Estructura_Cuenta.codCuenta, "
                                 "Rel_Estructura_Cuenta.Desglosar FROM Rel_Estructura_Cuenta INNER JOIN Estructura "
                                 "ON Rel_Estructura_Cuenta.codEstructura = Estructura.IDEstructura "
                                 "WHERE Estructura.codEmpresa = ? ORDER BY Rel_Estructura_Cuenta.IDRel_Estructura_Cuenta"),
                               {origen}),
                     estructuras, cuentas);
    escritura.Commit();
}

// Only accounts whose code `destino` lacks are added, and only headings whose document and heading
// code it lacks. Those it already has are mapped to its own ids, left unchanged, so the links can
// still reach them. The return value counts added accounts only, not headings or links.
int EmpresaStore::CompletarPlan(qint64 origen, qint64 destino)
{
    Escritura escritura(m_con, {L("Cuenta"), L("Estructura"), L("Rel_Estructura_Cuenta")});
    // Maps each row's key text to its id. When two rows share a key, the later one read wins.
    const auto porClave = [this](const QString& sql, qint64 empresa) {
        QHash<QString, qint64> ids;
        for (db::Recordset rs = m_con.Query(sql, {empresa}); !rs.isEOF(); rs.MoveNext())
            ids.insert(rs.value(1).toString(), rs.value(0).toInt64());
        return ids;
    };
    const QString sqlCuentas = L("SELECT IDCuenta, Codigo FROM Cuenta WHERE CodEmpresa = ?");
    const QString sqlEpigrafes =
        L("SELECT IDEstructura, codDocumento & '|' & CodigoEpigrafe FROM Estructura WHERE codEmpresa = ?");
    const QHash<QString, qint64> cuentasDestino = porClave(sqlCuentas, destino);
    const QHash<QString, qint64> epigrafesDestino = porClave(sqlEpigrafes, destino);

    // Counts accounts only, so it is the value returned.
    int anadidas = 0;
    Mapa cuentas;
    for (db::Recordset rs = m_con.Query(L("SELECT IDCuenta, CodTipo_Cuenta, Codigo, Descripcion, Nivel FROM Cuenta "
                                          "WHERE CodEmpresa = ? ORDER BY IDCuenta"),
                                        {origen});
         !rs.isEOF(); rs.MoveNext()) {
        // An account with the same code is not copied again: the source id just maps to the
        // destination's account.
        if (const auto it = cuentasDestino.constFind(rs.value(2).toString()); it != cuentasDestino.cend()) {
            cuentas.insert(rs.value(0).toInt64(), *it);
            continue;
        }
        m_con.Exec(L("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion, Nivel, PresupuestoTotal, "
                     "PresupuestoTotalEuros) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {destino, rs.value(1), rs.value(2), rs.value(3), rs.value(4), L("0"), L("0")});
        cuentas.insert(rs.value(0).toInt64(), m_con.LastInsertId());
        ++anadidas;
    }
    Mapa estructuras;
    for (db::Recordset rs = m_con.Query(L("SELECT IDEstructura, codDocumento, codNaturaleza, CodigoEpigrafe, "
                                          "Descripcion, OrdenEpigrafe, Formula FROM Estructura WHERE codEmpresa = ? "
                                          "ORDER BY IDEstructura"),
                                        {origen});
         !rs.isEOF(); rs.MoveNext()) {
        // The key joins the document and the heading code with "|", and it is looked up among the
        // destination keys read above.
        const QString clave = rs.value(1).toString() + QLatin1Char('|') + rs.value(3).toString();
        if (const auto it = epigrafesDestino.constFind(clave); it != epigrafesDestino.cend()) {
            estructuras.insert(rs.value(0).toInt64(), *it);
            continue;
        }
        m_con.Exec(L("INSERT INTO Estructura (codEmpresa, codDocumento, codNaturaleza, CodigoEpigrafe, Descripcion, "
                     "OrdenEpigrafe, Formula) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {destino, rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5), rs.value(6)});
        estructuras.insert(rs.value(0).toInt64(), m_con.LastInsertId());
    }
    // Holds the destination's links by their ids and grows as links are added. Two source links
    // that map onto the same pair therefore insert it only once.
    QSet<QPair<qint64, qint64>> enlaces;
    for (db::Recordset rs = m_con.Query(L("SELECT Rel_Estructura_Cuenta.codEstructura, Rel_Estructura_Cuenta.codCuenta "
                                          "FROM Rel_Estructura_Cuenta INNER JOIN Estructura ON "
                                          "Rel_Estructura_Cuenta.codEstructura = Estructura.IDEstructura "
                                          "WHERE Estructura.codEmpresa = ?"),
                                        {destino});
         !rs.isEOF(); rs.MoveNext())
        enlaces.insert({rs.value(0).toInt64(), rs.value(1).toInt64()});
    for (db::Recordset rs = m_con.Query(L("SELECT Rel_Estructura_Cuenta.codEstructura, Rel_Estructura_Cuenta.codCuenta, "
                                          "Rel_Estructura_Cuenta.Desglosar FROM Rel_Estructura_Cuenta INNER JOIN "
                                          "Estructura ON Rel_Estructura_Cuenta.codEstructura = Estructura.IDEstructura "
                                          "WHERE Estructura.codEmpresa = ? ORDER BY "
                                          "Rel_Estructura_Cuenta.IDRel_Estructura_Cuenta"),
                                        {origen});
         !rs.isEOF(); rs.MoveNext()) {
        const qint64 estructura = estructuras.value(rs.value(0).toInt64());
        const qint64 cuenta = cuentas.value(rs.value(1).toInt64());
        // Skipped when either end was not mapped, when the value came back as 0, or when `destino`
        // already links the pair.
        if (estructura == 0 || cuenta == 0 || enlaces.contains({estructura, cuenta}))
            continue;
        m_con.Exec(L("INSERT INTO Rel_Estructura_Cuenta (codEstructura, codCuenta, Desglosar) VALUES (?, ?, ?)"),
                   {estructura, cuenta, qint64(rs.value(2).isNull() || !rs.value(2).toBool() ? 0 : -1)});
        enlaces.insert({estructura, cuenta});
    }
    escritura.Commit();
    return anadidas;
}

// Child rows go before their parents because the children are found through the parent's company
// column. Deleting Asiento, AsientoPredefinido or Estructura first would strand their lines and
// links. The Empresa row itself is not deleted: only other years' links to it are set to 0.
void EmpresaStore::EliminarDependientes(qint64 empresa)
{
    Escritura escritura(m_con, {L("Apunte"), L("Asiento"), L("ApuntePredefinido"), L("AsientoPredefinido"), L("Rel_Estructura_Cuenta"), L("Estructura"), L("Cuenta"), L("Empresa")});
    m_con.Exec(L("DELETE FROM Apunte WHERE CodAsiento IN (SELECT IDAsiento FROM Asiento WHERE CodEmpresa = ?)"),
             {empresa});
    m_con.Exec(L("DELETE FROM Asiento WHERE CodEmpresa = ?"), {empresa});
    m_con.Exec(L("DELETE FROM ApuntePredefinido WHERE CodAsientoPredefinido IN "
               "(SELECT IDAsientoPredefinido FROM AsientoPredefinido WHERE codEmpresa = ?)"),
             {empresa});
    m_con.Exec(L("DELETE FROM AsientoPredefinido WHERE codEmpresa = ?"), {empresa});
    m_con.Exec(L("DELETE FROM Rel_Estructura_Cuenta WHERE codEstructura IN "
               "(SELECT IDEstructura FROM Estructura WHERE codEmpresa = ?)"),
             {empresa});
    m_con.Exec(L("DELETE FROM Estructura WHERE codEmpresa = ?"), {empresa});
    m_con.Exec(L("DELETE FROM Cuenta WHERE CodEmpresa = ?"), {empresa});
    m_con.Exec(L("UPDATE Empresa SET CodEmpresaSiguiente = 0 WHERE CodEmpresaSiguiente = ?"), {empresa});
    m_con.Exec(L("UPDATE Empresa SET CodEmpresaAnterior = 0 WHERE CodEmpresaAnterior = ?"), {empresa});
    escritura.Commit();
}

// True only when the year exists, names a next year, that year can be read, and it is closed.
bool EmpresaStore::SiguienteCerrado(qint64 id) const
{
    EmpresaContable empresa;
    EmpresaContable siguiente;
    return Leer(id, empresa) && empresa.siguiente != 0 && Leer(empresa.siguiente, siguiente) && siguiente.cerrado;
}

// Returns the next year's id, or 0 without committing when the year is missing, already closed, or
// its next year is closed.
qint64 EmpresaStore::CerrarEjercicio(qint64 id)
{
    Escritura transaccion(m_con, {L("Empresa"), L("Cuenta"), L("Estructura"), L("Rel_Estructura_Cuenta"),
                                  L("Asiento"), L("Apunte")});
    EmpresaContable empresa;
    if (!Leer(id, empresa) || empresa.cerrado || SiguienteCerrado(id))
        return 0;
    // The result goes into 129 before the chart is copied, so a result
    // sub-account the close makes goes on into the next year too.
    AsientosCierre asientos(m_con);
    asientos.Regularizar(empresa.id);
    // A year closed before and reopened keeps its next year: closing it
    // again goes on with that company instead of making a second one.
    EmpresaContable siguiente;
    qint64 nueva = 0;
    // If a next year is named but its row cannot be read, the else branch makes a new company
    // instead.
    if (empresa.siguiente != 0 && Leer(empresa.siguiente, siguiente)) {
        nueva = siguiente.id;
        // Accounts opened while the year was reopened go on into the next.
        CompletarPlan(empresa.id, nueva);
    } else {
        // The new year copies the name, abbreviation and group, takes year + 1, starts open,
        // points back to this year, and has no next year yet.
        m_con.Exec(L("INSERT INTO Empresa (Nombre, Abreviatura, AñoEjercicio, EjercicioCerrado, CodEmpresaAnterior, "
                   "CodEmpresaSiguiente, CodGrupo) VALUES (?, ?, ?, 0, ?, 0, ?)"),
                 {empresa.nombre, empresa.abreviatura, empresa.anio + 1, empresa.id, empresa.grupo});
        nueva = m_con.LastInsertId();
        CopiarPlan(empresa.id, nueva);
    }
    asientos.Abrir(empresa.id, nueva);
    // Writing -1 marks the year closed, and the link to the next year is set here even when it
    // already pointed there.
    m_con.Exec(L("UPDATE Empresa SET EjercicioCerrado = -1, CodEmpresaSiguiente = ? WHERE IDEmpresa = ?"),
             {nueva, empresa.id});
    transaccion.Commit();
    return nueva;
}

// Returns false without committing when the year is missing, still open, or its next year is
// closed. CodEmpresaSiguiente is left untouched, so closing the year again goes on with the same
// next year.
bool EmpresaStore::AbrirEjercicio(qint64 id)
{
    Escritura transaccion(m_con, {L("Empresa"), L("Asiento"), L("Apunte")});
    EmpresaContable empresa;
    if (!Leer(id, empresa) || !empresa.cerrado || SiguienteCerrado(id))
        return false;
    AsientosCierre(m_con).Quitar(empresa.id);
    m_con.Exec(L("UPDATE Empresa SET EjercicioCerrado = 0 WHERE IDEmpresa = ?"), {id});
    transaccion.Commit();
    return true;
}

// Returns the number of entries renumbered, or -1 when the year is missing or closed. Entries get
// 1..n by date, then old number, then id. For example, two entries on one day numbered 5 and 2,
// plus a later one, become 2, 1 and 3.
qint64 EmpresaStore::RenumerarAsientos(qint64 id)
{
    Escritura transaccion(m_con, {L("Asiento")});
    EmpresaContable empresa;
    if (!Leer(id, empresa) || empresa.cerrado)
        return -1;
    // The order is read whole first: numbers written meanwhile must not
    // change it.
    QList<qint64> orden;
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT IDAsiento FROM Asiento WHERE CodEmpresa = ? ORDER BY Fecha, Numero, IDAsiento"),
             {db::Value(id)});
         !rs.isEOF(); rs.MoveNext())
        orden << rs.value(0).toInt64();
    for (qsizetype i = 0; i < orden.size(); ++i)
        m_con.Exec(QStringLiteral("UPDATE Asiento SET Numero = ? WHERE IDAsiento = ?"),
                 {db::Value(qint64(i + 1)), db::Value(orden.at(i))});
    const qint64 asientos = orden.size();
    transaccion.Commit();
    return asientos;
}

// Returns the number of lines moved, or -1 when the year is missing or closed, the two ids are
// equal, or either id is not a sub-account (type 2) of this company.
qint64 EmpresaStore::MoverApuntes(qint64 id, qint64 origen, qint64 destino)
{
    Escritura transaccion(m_con, {L("Apunte")});
    EmpresaContable empresa;
    if (!Leer(id, empresa) || empresa.cerrado)
        return -1;
    const qint64 propias = m_con.Query(QStringLiteral("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ? AND "
                                                    "CodTipo_Cuenta = 2 AND IDCuenta IN (?, ?)"),
                                     {db::Value(id), db::Value(origen), db::Value(destino)})
                               .value(0)
                               .toInt64();
    // With equal ids the IN list matches one row at most, so the equality check is what refuses
    // that case, before anything is counted.
    if (origen == destino || propias != 2)
        return -1;
    // These values fill the two placeholders of `deLaEmpresa` in order, for the count. The update
    // then puts `destino` in front of them.
    const QList<db::Value> valores {db::Value(origen), db::Value(id)};
    const QString deLaEmpresa = QStringLiteral("CodCuenta = ? AND CodAsiento IN "
                                               "(SELECT IDAsiento FROM Asiento WHERE CodEmpresa = ?)");
    // Counted before the update, under the same condition, so the count is the number of lines the
    // update moves.
    const qint64 apuntes =
        m_con.Query(QStringLiteral("SELECT COUNT(*) FROM Apunte WHERE ") + deLaEmpresa, valores).value(0).toInt64();
    m_con.Exec(QStringLiteral("UPDATE Apunte SET CodCuenta = ? WHERE ") + deLaEmpresa,
             {db::Value(destino), db::Value(origen), db::Value(id)});
    transaccion.Commit();
    return apuntes;
}

// Returns false when the year is missing or closed. `pesetas` names the currency read: its columns
// are left as they are, and the other currency's columns are rewritten from them through
// `convertir`, which gets the amount and the same flag.
bool EmpresaStore::RecalcularTotales(qint64 id, bool pesetas, const std::function<double(double, bool)>& convertir)
{
    Escritura transaccion(m_con, {L("Apunte"), L("Cuenta")});
    EmpresaContable empresa;
    if (!Leer(id, empresa) || empresa.cerrado)
        return false;
    const QString debe = pesetas ? L("CtdadDebe") : L("CtdadDebeEuros");
    const QString haber = pesetas ? L("CtdadHaber") : L("CtdadHaberEuros");
    const QString debeOtra = pesetas ? L("CtdadDebeEuros") : L("CtdadDebe");
    const QString haberOtra = pesetas ? L("CtdadHaberEuros") : L("CtdadHaber");
    // A Null amount stays Null in the other currency instead of being converted as 0.
    const auto otra = [pesetas, &convertir](const db::Value& v) -> db::Value {
        if (v.isNull())
            return {};
        return convertir(v.toDouble(), pesetas);
    };
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT Apunte.IDApunte, Apunte.%1, Apunte.%2 FROM Apunte "
                                                     "INNER JOIN Asiento ON Apunte.CodAsiento = Asiento.IDAsiento "
                                                     "WHERE Asiento.CodEmpresa = ?")
                                          .arg(debe, haber),
                                      {id});
         !rs.isEOF(); rs.MoveNext())
        m_con.Exec(QStringLiteral("UPDATE Apunte SET %1 = ?, %2 = ? WHERE IDApunte = ?").arg(debeOtra, haberOtra),
                 {otra(rs.value(1)), otra(rs.value(2)), rs.value(0)});

    const QString presupuesto = pesetas ? L("PresupuestoTotal") : L("PresupuestoTotalEuros");
    const QString presupuestoOtra = pesetas ? L("PresupuestoTotalEuros") : L("PresupuestoTotal");
    // Only sub-accounts (type 2) hold budgets that are converted.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT IDCuenta, %1 FROM Cuenta WHERE CodEmpresa = ? AND CodTipo_Cuenta = 2").arg(presupuesto),
             {id});
         !rs.isEOF(); rs.MoveNext()) {
        // Budgets are stored as text, so a blank one counts as 0. Both columns are written back in
        // TextoPresupuesto's form, and 0 is not passed through `convertir`.
        const QString texto = rs.value(1).toString().trimmed();
        const double importe = texto.isEmpty() ? 0.0 : rs.value(1).toDouble();
        m_con.Exec(QStringLiteral("UPDATE Cuenta SET %1 = ?, %2 = ? WHERE IDCuenta = ?").arg(presupuesto, presupuestoOtra),
                 {TextoPresupuesto(importe), TextoPresupuesto(importe == 0 ? 0.0 : convertir(importe, pesetas)),
                  rs.value(0)});
    }
    transaccion.Commit();
    return true;
}

// Rounds to cents and writes a comma decimal, leaving out the decimals when the cents are zero.
// For example, 12.5 becomes 1250 cents and "12,50", and 3 becomes "3".
QString EmpresaStore::TextoPresupuesto(double importe)
{
    const qint64 centimos = qint64(std::llround(importe * 100));
    if (centimos == 0)
        return L("0");
    QString texto = QString::number(centimos / 100);
    // Integer division cuts toward zero, so -0.05 (-5 cents) gives "0" and would lose its sign.
    // The sign is added back, giving "-0,05".
    if (centimos < 0 && centimos / 100 == 0)
        texto.prepend(QLatin1Char('-'));
    // The remainder is negative for negative amounts, so its absolute value is taken: -1234 cents
    // becomes "-12" with ",34".
    const qint64 resto = std::llabs(centimos % 100);
    if (resto != 0)
        texto += QLatin1Char(',') + QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0'));
    return texto;
}


namespace {

// Gives 0 when there is no row or the first value is Null.
qint64 PrimerNumero(db::Recordset rs)
{
    return rs.isEOF() || rs.value(0).isNull() ? 0 : rs.value(0).toInt64();
}

} // namespace

qint64 EmpresaStore::EmpresaDeAsiento(qint64 idAsiento) const
{
    return PrimerNumero(m_con.Query(QStringLiteral("SELECT CodEmpresa FROM Asiento WHERE IDAsiento = ?"), {idAsiento}));
}

qint64 EmpresaStore::EmpresaDeAsientoPredefinido(qint64 idAsientoPredefinido) const
{
    return PrimerNumero(m_con.Query(
        QStringLiteral("SELECT codEmpresa FROM AsientoPredefinido WHERE IDAsientoPredefinido = ?"), {idAsientoPredefinido}));
}

std::optional<QString> EmpresaStore::NumeroAsiento(qint64 idAsiento) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Numero FROM Asiento WHERE IDAsiento = ?"), {idAsiento});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toString();
}

// With no entries MAX gives Null, which reads as 0, so the first number is 1.
qint64 EmpresaStore::SiguienteNumeroAsiento(qint64 idEmpresa) const
{
    return PrimerNumero(m_con.Query(QStringLiteral("SELECT MAX(Numero) FROM Asiento WHERE CodEmpresa = ?"), {idEmpresa}))
           + 1;
}

QString EmpresaStore::ConsultaGrupos()
{
    return QStringLiteral("SELECT IDGrupo, Nombre FROM Grupo ORDER BY Nombre");
}

// A Null or blank amount reads as 0.
double EmpresaStore::Importe(const db::Value& valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty() ? 0.0 : valor.toDouble();
}

namespace {

// The debit and credit columns of the currency.
QString ColumnasImporte(bool pesetas)
{
    return pesetas ? L("Apunte.CtdadDebe, Apunte.CtdadHaber") : L("Apunte.CtdadDebeEuros, Apunte.CtdadHaberEuros");
}

// Rows of IDAsiento, Numero, Fecha, ConceptoAsiento, account code and
// description, line concept, debit, credit.
QList<ApunteInforme> LeerApuntes(db::Recordset rs)
{
    QList<ApunteInforme> apuntes;
    for (; !rs.isEOF(); rs.MoveNext())
        apuntes.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString(),
                        rs.value(3).toString(), rs.value(4).toString(), rs.value(5).toString(),
                        rs.value(6).toString(), EmpresaStore::Importe(rs.value(7)),
                        EmpresaStore::Importe(rs.value(8))});
    return apuntes;
}

} // namespace

// The LEFT JOIN keeps lines whose account does not exist. Rows come by entry number, then date,
// then entry, then line.
QList<ApunteInforme> EmpresaStore::Diario(qint64 empresa, bool pesetas) const
{
    return LeerApuntes(m_con.Query(
        L("SELECT Asiento.IDAsiento, Asiento.Numero, Asiento.Fecha, Asiento.ConceptoAsiento, Cuenta.Codigo, "
          "Cuenta.Descripcion, Apunte.Concepto, %1 FROM (Asiento INNER JOIN Apunte "
          "ON Asiento.IDAsiento = Apunte.CodAsiento) LEFT JOIN Cuenta ON Apunte.CodCuenta = Cuenta.IDCuenta "
          "WHERE Asiento.CodEmpresa = ? ORDER BY Asiento.Numero, Asiento.Fecha, Asiento.IDAsiento, Apunte.IDApunte")
            .arg(ColumnasImporte(pesetas)),
        {empresa}));
}

// The INNER JOIN leaves out lines with no matching account. Rows come by account code, then date,
// then number.
QList<ApunteInforme> EmpresaStore::Mayor(qint64 empresa, bool pesetas) const
{
    return LeerApuntes(m_con.Query(
        L("SELECT Asiento.IDAsiento, Asiento.Numero, Asiento.Fecha, Asiento.ConceptoAsiento, Cuenta.Codigo, "
          "Cuenta.Descripcion, Apunte.Concepto, %1 FROM (Apunte INNER JOIN Asiento "
          "ON Apunte.CodAsiento = Asiento.IDAsiento) INNER JOIN Cuenta ON Apunte.CodCuenta = Cuenta.IDCuenta "
          "WHERE Asiento.CodEmpresa = ? ORDER BY Cuenta.Codigo, Asiento.Fecha, Asiento.Numero, Apunte.IDApunte")
            .arg(ColumnasImporte(pesetas)),
        {empresa}));
}

// Sums debits and credits per account code, with the QMap sorted by code. When `sinRegularizacion`
// is set and AsientosCierre gives a condition, that condition is added with AND.
QMap<QString, std::pair<double, double>> EmpresaStore::Movimientos(qint64 empresa, bool pesetas,
                                                                   bool sinRegularizacion) const
{
    QMap<QString, std::pair<double, double>> movimientos;
    QString condicion = sinRegularizacion ? AsientosCierre::SinRegularizacion(m_con) : QString();
    if (!condicion.isEmpty())
        condicion.prepend(QStringLiteral(" AND "));
    for (db::Recordset rs = m_con.Query(L("SELECT Cuenta.Codigo, %1 FROM (Apunte "
                                          "INNER JOIN Asiento ON Apunte.CodAsiento = Asiento.IDAsiento) "
                                          "INNER JOIN Cuenta ON Apunte.CodCuenta = Cuenta.IDCuenta "
                                          "WHERE Asiento.CodEmpresa = ?%2")
                                            .arg(ColumnasImporte(pesetas), condicion),
                                        {empresa});
         !rs.isEOF(); rs.MoveNext()) {
        // operator[] starts a code's sums at (0, 0) the first time the code is met.
        auto& suma = movimientos[rs.value(0).toString()];
        suma.first += Importe(rs.value(1));
        suma.second += Importe(rs.value(2));
    }
    return movimientos;
}

// Codes starting with 6 or 7 are income and expense accounts. Any other code, including an empty
// one, is not.
bool EmpresaStore::CuentaDeResultados(const QString& codigo)
{
    return codigo.startsWith(QLatin1Char('6')) || codigo.startsWith(QLatin1Char('7'));
}

// Codes starting with 1 to 5 are balance accounts; an empty code is not.
bool EmpresaStore::CuentaDeBalance(const QString& codigo)
{
    return !codigo.isEmpty() && codigo.at(0) >= QLatin1Char('1') && codigo.at(0) <= QLatin1Char('5');
}

double EmpresaStore::SaldoDeudor(const std::pair<double, double>& suma)
{
    // Debit minus credit, rounded to cents. For example, (5.25, 8) gives -2.75.
    return std::round((suma.first - suma.second) * 100) / 100 + 0.0; // no "-0"
}

// The negated debit balance of the income and expense accounts. For example, a 6 account with a
// debit balance of 100 and a 7 account with a credit balance of 150 give 150 - 100 = 50.
double EmpresaStore::Resultado(const QMap<QString, std::pair<double, double>>& movimientos)
{
    double resultado = 0;
    for (auto it = movimientos.cbegin(); it != movimientos.cend(); ++it) {
        if (CuentaDeResultados(it.key()))
            resultado -= SaldoDeudor(it.value());
    }
    return std::round(resultado * 100) / 100 + 0.0;
}

// Returns the first sub-account starting with 129 in code order. Failing that, it builds a code
// from the longest type-1 account starting with 129 and returns empty when there is none. The
// built code is padded with zeros to the longest sub-account's length and ends in 1.
QString EmpresaStore::CodigoSubcuentaResultado(qint64 empresa) const
{
    QString cuenta;
    qsizetype largo = 0;
    for (db::Recordset rs = m_con.Query(L("SELECT Codigo, CodTipo_Cuenta FROM Cuenta WHERE CodEmpresa = ? "
                                          "ORDER BY Codigo"),
                                        {empresa});
         !rs.isEOF(); rs.MoveNext()) {
        const QString codigo = rs.value(0).toString().trimmed();
        if (rs.value(1).toInt64() == 2) {
            if (codigo.startsWith(QStringLiteral("129")))
                return codigo;
            largo = std::max(largo, codigo.size());
        } else if (rs.value(1).toInt64() == 1 && codigo.startsWith(QStringLiteral("129")) && codigo.size() > cuenta.size()) {
            cuenta = codigo;
        }
    }
    if (cuenta.isEmpty())
        return {};
    // If no sub-account is longer than the account, the length is the account's length plus one,
    // but at least 7. Account "129" with no sub-accounts gives "1290001". With sub-accounts of 8
    // characters it gives "12900001".
    if (largo <= cuenta.size())
        largo = std::max<qsizetype>(7, cuenta.size() + 1);
    return cuenta.leftJustified(largo - 1, QLatin1Char('0')) + QLatin1Char('1');
}
