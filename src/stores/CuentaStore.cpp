/*
 * Reads and writes a company's chart of accounts (Cuenta, where CodTipo_Cuenta 2 marks
 * sub-accounts and 1 accounts), the epigraphs of its documents (Estructura) and the links between
 * them (Rel_Estructura_Cuenta). Every write opens an Escritura on the table it changes and commits
 * only after the change, most of them only when a row was affected. Reads come back as Recordsets
 * walked row by row into plain lists. Three methods return SQL text, with the ids formatted in,
 * for a choice dialog to run.
 */
#include "stores/CuentaStore.h"

#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/EmpresaStore.h"
#include "stores/Escritura.h"

namespace {

// Takes the first column of the first row as a 32-bit id; an empty result gives nullopt rather
// than 0.
std::optional<qint32> PrimerId(db::Recordset rs)
{
    if (rs.isEOF())
        return std::nullopt;
    return qint32(rs.value(0).toInt64());
}

// For single-value queries such as COUNT(*): reads the first column of the first row.
qint64 Contar(db::Connection& con, const QString& sql, const QList<db::Value>& valores)
{
    return con.Query(sql, valores).value(0).toInt64();
}

} // namespace

// Matches any account type; IdSubcuenta below limits the code to sub-accounts and keeps the 64-bit
// id.
std::optional<qint32> CuentaStore::IdCuenta(const QString& codigo, qint32 idEmpresa) const
{
    return PrimerId(
        m_con.Query(QStringLiteral("SELECT IDCuenta FROM Cuenta WHERE Codigo = ? AND CodEmpresa = ?"), {codigo, idEmpresa}));
}

std::optional<qint64> CuentaStore::IdSubcuenta(const QString& codigo, qint32 idEmpresa) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT IDCuenta FROM Cuenta WHERE CodEmpresa = ? AND CodTipo_Cuenta = 2 AND Codigo = ?"),
        {idEmpresa, codigo});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toInt64();
}

std::optional<qint32> CuentaStore::IdNaturaleza(const QString& descripcion) const
{
    return PrimerId(
        m_con.Query(QStringLiteral("SELECT IDNaturaleza FROM Naturaleza WHERE Descripcion = ?"), {descripcion}));
}

std::optional<QPair<QString, QString>> CuentaStore::CodigoYDescripcion(qint64 idCuenta) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Codigo, Descripcion FROM Cuenta WHERE IDCuenta = ?"), {idCuenta});
    if (rs.isEOF())
        return std::nullopt;
    return QPair<QString, QString>{rs.value(0).toString(), rs.value(1).toString()};
}

std::optional<QString> CuentaStore::CodigoEpigrafe(qint64 idEstructura) const
{
    db::Recordset rs =
        m_con.Query(QStringLiteral("SELECT CodigoEpigrafe FROM Estructura WHERE IDEstructura = ?"), {idEstructura});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toString();
}

bool CuentaStore::QuitarPresupuesto(qint64 idCuenta)
{
    Escritura escritura(m_con, {QStringLiteral("Cuenta")});
    // Both budget columns are text, reset to '0', the value Presupuestos and
    // ConsultaSinPresupuesto treat as no budget. With no row of that id, nothing is committed and
    // false is returned.
    const bool hecho = m_con.Exec(QStringLiteral("UPDATE Cuenta SET PresupuestoTotal = '0', PresupuestoTotalEuros = '0' "
                                                 "WHERE IDCuenta = ?"),
                                  {idCuenta})
                       > 0;
    if (hecho)
        escritura.Commit();
    return hecho;
}

std::optional<QString> CuentaStore::AsignarAEpigrafe(qint64 idEstructura, qint64 idCuenta, qint64 idEmpresa)
{
    Escritura escritura(m_con, {QStringLiteral("Rel_Estructura_Cuenta")});
    db::Recordset rs =
        m_con.Query(QStringLiteral("SELECT Codigo FROM Cuenta WHERE IDCuenta = ? AND CodEmpresa = ?"), {idCuenta, idEmpresa});
    // The account must belong to `idEmpresa` and the epigraph must exist; otherwise nothing is
    // written and nullopt tells the caller.
    if (rs.isEOF()
        || m_con.Query(QStringLiteral("SELECT COUNT(*) FROM Estructura WHERE IDEstructura = ?"), {idEstructura})
                   .value(0)
                   .toInt64()
               == 0)
        return std::nullopt;
    const QString codigo = rs.value(0).toString();
    // A link that already exists is not inserted twice, yet the call still commits and returns the
    // code, so assigning twice reads as success.
    if (m_con.Query(QStringLiteral("SELECT COUNT(*) FROM Rel_Estructura_Cuenta WHERE codEstructura = ? AND codCuenta = ?"),
                    {idEstructura, idCuenta})
            .value(0)
            .toInt64()
        == 0)
        m_con.Exec(QStringLiteral("INSERT INTO Rel_Estructura_Cuenta (codEstructura, codCuenta, Desglosar) VALUES (?, ?, 0)"),
                   {idEstructura, idCuenta});
    escritura.Commit();
    return codigo;
}

void CuentaStore::DesasignarDeEpigrafe(qint64 idEstructura, const QString& codigo, qint64 idEmpresa)
{
    Escritura escritura(m_con, {QStringLiteral("Rel_Estructura_Cuenta")});
    // The account is found by code within the company, so the link of whichever account holds that
    // code is removed; the write commits only if a row went.
    if (m_con.Exec(QStringLiteral("DELETE FROM Rel_Estructura_Cuenta WHERE codEstructura = ? AND codCuenta IN "
                              "(SELECT IDCuenta FROM Cuenta WHERE Codigo = ? AND CodEmpresa = ?)"),
               {idEstructura, codigo, idEmpresa})
        > 0)
        escritura.Commit();
}

// Ids are numbers of ours, written into the text the choice dialog runs.
QString CuentaStore::ConsultaSinPresupuesto(qint64 idEmpresa)
{
    // `&` joins text in Jet SQL, giving each choice as code, dash, description, with the id kept
    // in the first column.
    return QStringLiteral("SELECT IDCuenta, Codigo & \" - \" & Descripcion FROM Cuenta WHERE CodTipo_Cuenta = 2 "
                          "AND CodEmpresa = %1 AND PresupuestoTotal = '0' ORDER BY Codigo")
        .arg(idEmpresa);
}

QString CuentaStore::ConsultaSinAsignar(qint64 idEmpresa, qint64 idEstructura)
{
    // Lists every account of the company, of any type, not yet linked to epigraph %2.
    return QStringLiteral("SELECT IDCuenta, Codigo & \" - \" & Descripcion FROM Cuenta WHERE CodEmpresa = %1 "
                          "AND IDCuenta NOT IN (SELECT codCuenta FROM Rel_Estructura_Cuenta WHERE codEstructura = %2) "
                          "ORDER BY Codigo")
        .arg(idEmpresa)
        .arg(idEstructura);
}

QString CuentaStore::ConsultaSubcuentas(qint64 idEmpresa)
{
    return QStringLiteral("SELECT IDCuenta, Codigo & \" - \" & Descripcion FROM Cuenta "
                          "WHERE CodTipo_Cuenta = 2 AND CodEmpresa = %1 ORDER BY Codigo")
        .arg(idEmpresa);
}

// Returns a warning when a sub-account code would hang from no account, and empty text when it
// fits. The parent is the longest account code that is a strict prefix of `codigo`. If that
// account breaks down into longer accounts, `codigo` lies under none that is a shorter prefix of
// it, since such an account would have been chosen as parent.
QString CuentaStore::SinCuentaDeSubcuenta(qint64 idEmpresa, const QString& codigo) const
{
    QStringList cuentas;
    // Codes are trimmed so trailing spaces do not spoil the prefix and length tests.
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT Codigo FROM Cuenta WHERE CodEmpresa = ? AND "
                                                       "CodTipo_Cuenta = 1 ORDER BY Codigo"),
                                        {idEmpresa});
         !rs.isEOF(); rs.MoveNext())
        cuentas << rs.value(0).toString().trimmed();
    QString padre;
    for (const QString& cuenta : std::as_const(cuentas)) {
        if (!cuenta.isEmpty() && cuenta.size() < codigo.size() && codigo.startsWith(cuenta) && cuenta.size() > padre.size())
            padre = cuenta;
    }
    if (padre.isEmpty())
        return QStringLiteral("¡Ninguna cuenta del plan empieza como la subcuenta %1: cree antes su cuenta o corrija "
                              "el código!")
            .arg(codigo);
    QStringList desglose;
    for (const QString& cuenta : std::as_const(cuentas)) {
        if (cuenta.size() > padre.size() && cuenta.startsWith(padre))
            desglose << cuenta;
    }
    if (desglose.isEmpty())
        return {};
    // Joins the parts as "a, b y c", or gives a single code alone.
    const QString partes = desglose.size() == 1
                               ? desglose.first()
                               : desglose.mid(0, desglose.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ")
                                     + desglose.last();
    // Worked: accounts 62, 621 and 622 with sub-account 6290001 give parent 62 and breakdown "621
    // y 622", and suggest creating 629, the parent's code plus one more digit of the sub-account.
    // Sub-account 6210001 instead takes 621 as parent, which has no breakdown, so the result is
    // empty.
    return QStringLiteral("¡La cuenta %1 se desglosa en %2, y la subcuenta %3 no está en ninguna de ellas: no "
                          "figuraría en ningún epígrafe de los balances! Cree antes la cuenta de la que cuelga (%4) "
                          "o corrija el código.")
        .arg(padre, partes, codigo, codigo.left(padre.size() + 1));
}

bool CuentaStore::CodigoUsado(qint64 idEmpresa, const QString& codigo, qint64 excepto) const
{
    // `excepto` leaves out that row, so a record checked against its own code does not count as a
    // clash.
    return Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM Cuenta WHERE CodEmpresa = ? AND Codigo = ? AND IDCuenta <> ?"),
                  {idEmpresa, codigo, excepto})
           > 0;
}

bool CuentaStore::TieneApuntes(qint64 idCuenta) const
{
    // Counts both posted and predefined entries; either kind is enough.
    return Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM Apunte WHERE CodCuenta = ?"), {idCuenta})
               + Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM ApuntePredefinido WHERE CodCuenta = ?"), {idCuenta})
           > 0;
}

void CuentaStore::QuitarDeEpigrafes(qint64 idCuenta)
{
    Escritura escritura(m_con, {QStringLiteral("Rel_Estructura_Cuenta")});
    if (m_con.Exec(QStringLiteral("DELETE FROM Rel_Estructura_Cuenta WHERE codCuenta = ?"), {idCuenta}) > 0)
        escritura.Commit();
}

bool CuentaStore::CodigoEpigrafeUsado(qint64 idEmpresa, qint64 idDocumento, const QString& codigo, qint64 excepto) const
{
    return Contar(m_con,
                  QStringLiteral("SELECT COUNT(*) FROM Estructura WHERE codEmpresa = ? AND codDocumento = ? "
                                 "AND CodigoEpigrafe = ? AND IDEstructura <> ?"),
                  {idEmpresa, idDocumento, codigo, excepto})
           > 0;
}

// Counts how many strict prefixes of the code exist as epigraphs of the same document, one query
// per prefix length, each comparison adding 0 or 1. For example, "A12" with "A" and "A1" present
// is level 2; an empty or one-character code is level 0.
qint64 CuentaStore::NivelEpigrafe(qint64 idEmpresa, qint64 idDocumento, const QString& codigo) const
{
    qint64 nivel = 0;
    for (qsizetype n = 1; n < codigo.size(); ++n)
        nivel += Contar(m_con,
                        QStringLiteral("SELECT COUNT(*) FROM Estructura WHERE codEmpresa = ? AND codDocumento = ? "
                                       "AND CodigoEpigrafe = ?"),
                        {idEmpresa, idDocumento, codigo.left(n)})
                 > 0;
    return nivel;
}

bool CuentaStore::TieneEpigrafesDebajo(qint64 idEmpresa, qint64 idDocumento, const QString& codigo,
                                       qint64 idEstructura) const
{
    // The prefix test runs in C++ over every other epigraph of the document, with the row itself
    // left out by id.
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT CodigoEpigrafe FROM Estructura WHERE codEmpresa = ? "
                                                       "AND codDocumento = ? AND IDEstructura <> ?"),
                                        {idEmpresa, idDocumento, idEstructura});
         !rs.isEOF(); rs.MoveNext()) {
        const QString otro = rs.value(0).toString();
        if (otro.size() > codigo.size() && otro.startsWith(codigo))
            return true;
    }
    return false;
}

void CuentaStore::QuitarCuentasDeEpigrafe(qint64 idEstructura)
{
    Escritura escritura(m_con, {QStringLiteral("Rel_Estructura_Cuenta")});
    if (m_con.Exec(QStringLiteral("DELETE FROM Rel_Estructura_Cuenta WHERE codEstructura = ?"), {idEstructura}) > 0)
        escritura.Commit();
}

QList<NodoEstructura> CuentaStore::Epigrafes(qint64 idEmpresa, int naturaleza) const
{
    QList<NodoEstructura> epigrafes;
    // IDEstructura breaks ties among equal codes, so the order is stable.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT IDEstructura, CodigoEpigrafe, Descripcion FROM Estructura "
                            "WHERE codEmpresa = ? AND codNaturaleza = ? ORDER BY CodigoEpigrafe, IDEstructura"),
             {idEmpresa, naturaleza});
         !rs.isEOF(); rs.MoveNext())
        epigrafes.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString()});
    return epigrafes;
}

QList<NodoEstructura> CuentaStore::CuentasDeEpigrafes(qint64 idEmpresa, int naturaleza) const
{
    QList<NodoEstructura> cuentas;
    // The first value is the id of the epigraph the account is linked to, not the account's own
    // id, so each account can be placed under its epigraph. An account linked to several epigraphs
    // appears once per link.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT Rel_Estructura_Cuenta.codEstructura, Cuenta.Codigo, Cuenta.Descripcion "
                            "FROM (Rel_Estructura_Cuenta INNER JOIN Estructura "
                            "ON Rel_Estructura_Cuenta.codEstructura = Estructura.IDEstructura) "
                            "INNER JOIN Cuenta ON Rel_Estructura_Cuenta.codCuenta = Cuenta.IDCuenta "
                            "WHERE Estructura.codEmpresa = ? AND Estructura.codNaturaleza = ? "
                            "ORDER BY Cuenta.Codigo"),
             {idEmpresa, naturaleza});
         !rs.isEOF(); rs.MoveNext())
        cuentas.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString()});
    return cuentas;
}

QList<std::tuple<qint64, QString, QString>> CuentaStore::Subcuentas(qint64 idEmpresa) const
{
    QList<std::tuple<qint64, QString, QString>> subcuentas;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDCuenta, Codigo, Descripcion FROM Cuenta "
                                                       "WHERE CodEmpresa = ? AND CodTipo_Cuenta = 2 ORDER BY Codigo"),
                                        {idEmpresa});
         !rs.isEOF(); rs.MoveNext())
        subcuentas.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString()});
    return subcuentas;
}

QList<EpigrafeInforme> CuentaStore::EpigrafesDocumento(qint64 idEmpresa, int documento, bool porNaturaleza) const
{
    QList<EpigrafeInforme> epigrafes;
    // `porNaturaleza` puts codNaturaleza ahead of the code in the ordering. The nature's
    // description is left empty here, unlike in EpigrafesEmpresa; Formula is trimmed.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT IDEstructura, CodigoEpigrafe, Descripcion, codNaturaleza, Formula FROM Estructura "
                            "WHERE codEmpresa = ? AND codDocumento = ? ORDER BY %1CodigoEpigrafe")
                 .arg(porNaturaleza ? QStringLiteral("codNaturaleza, ") : QString()),
             {idEmpresa, documento});
         !rs.isEOF(); rs.MoveNext())
        epigrafes.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toInt64(),
                          QString(), rs.value(4).toString().trimmed()});
    return epigrafes;
}

QList<EpigrafeInforme> CuentaStore::EpigrafesEmpresa(qint64 idEmpresa) const
{
    QList<EpigrafeInforme> epigrafes;
    // The LEFT JOIN keeps epigraphs whose codNaturaleza matches no Naturaleza row.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT Estructura.IDEstructura, Estructura.CodigoEpigrafe, Estructura.Descripcion, "
                            "Estructura.codNaturaleza, Naturaleza.Descripcion, Estructura.Formula FROM Estructura "
                            "LEFT JOIN Naturaleza ON Estructura.codNaturaleza = Naturaleza.IDNaturaleza "
                            "WHERE Estructura.codEmpresa = ? "
                            "ORDER BY Estructura.codDocumento, Estructura.codNaturaleza, Estructura.CodigoEpigrafe"),
             {idEmpresa});
         !rs.isEOF(); rs.MoveNext())
        epigrafes.append({rs.value(0).toInt64(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toInt64(),
                          rs.value(4).toString(), rs.value(5).toString().trimmed()});
    return epigrafes;
}

QList<QPair<qint64, QString>> CuentaStore::CuentasDeDocumento(qint64 idEmpresa, int documento) const
{
    QList<QPair<qint64, QString>> cuentas;
    // There is no ORDER BY: the pairs come in whatever order the database gives.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT Rel_Estructura_Cuenta.codEstructura, Cuenta.Codigo FROM "
                            "(Rel_Estructura_Cuenta INNER JOIN Estructura ON "
                            "Rel_Estructura_Cuenta.codEstructura = Estructura.IDEstructura) "
                            "INNER JOIN Cuenta ON Rel_Estructura_Cuenta.codCuenta = Cuenta.IDCuenta "
                            "WHERE Estructura.codEmpresa = ? AND Estructura.codDocumento = ?"),
             {idEmpresa, documento});
         !rs.isEOF(); rs.MoveNext())
        cuentas.append({rs.value(0).toInt64(), rs.value(1).toString()});
    return cuentas;
}

QList<PresupuestoCuenta> CuentaStore::Presupuestos(qint64 idEmpresa, bool pesetas) const
{
    QList<PresupuestoCuenta> presupuestos;
    // `pesetas` chooses which column is read, while the filter tests PresupuestoTotal in both
    // cases; only sub-accounts are listed.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT Codigo, Descripcion, %1 FROM Cuenta WHERE CodEmpresa = ? AND CodTipo_Cuenta = 2 "
                            "AND PresupuestoTotal <> '0' ORDER BY Codigo")
                 .arg(pesetas ? QStringLiteral("PresupuestoTotal") : QStringLiteral("PresupuestoTotalEuros")),
             {idEmpresa});
         !rs.isEOF(); rs.MoveNext())
        presupuestos.append({rs.value(0).toString(), rs.value(1).toString(), EmpresaStore::Importe(rs.value(2))});
    return presupuestos;
}
