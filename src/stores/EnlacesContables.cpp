/*
 * Gathers, when built, every link the parish database holds to a company or sub-account of the
 * accounting database, and then checks those links against an accounting connection or reserves
 * their ids there. The constructor runs one query per linked column and keeps each row as an
 * Enlace marked as a company or a sub-account. SinDestinoEn reads all company and account ids of
 * the accounting file once and reports the links missing there. ReservarIds uses MayorEmpresa and
 * MayorSubcuenta to keep the counters past the highest linked ids. The links are read only when
 * the object is built, so later changes to them are not seen.
 */
#include "stores/EnlacesContables.h"

#include "platform/db/Connection.h"
#include "platform/db/Counters.h"
#include "platform/db/Recordset.h"

#include <QSet>

#include <algorithm>

namespace {

// Collects column 0 of every row of `sql` into a set; duplicate ids collapse into one, and a query
// with no rows gives an empty set.
QSet<qint64> Ids(db::Connection& con, const QString& sql)
{
    QSet<qint64> ids;
    db::Recordset rs = con.Execute(sql);
    for (; !rs.isEOF(); rs.MoveNext())
        ids.insert(rs.value(0).toInt64());
    return ids;
}

} // namespace

EnlacesContables::EnlacesContables(db::Connection& parroquia)
{
    // One linked column: its query, whether it names a company (otherwise a sub-account), and the
    // sub-account's role as shown in the report text.
    struct Columna {
        const char* sql;
        bool empresa;
        const char* papel;
    };
    // Each link's institution by name (its number when the row is gone).
    static const Columna columnas[] = {
        {"SELECT e.CodInstitucion, i.Nombre, e.CodEmpresa FROM Contab_Enlace_Institucion AS e LEFT JOIN Institucion "
         "AS i ON i.IDInstitucion = e.CodInstitucion WHERE e.CodEmpresa > 0",
         true, ""},
        {"SELECT e.CodInstitucion, i.Nombre, e.CodSubcuentaCaja FROM Contab_Enlace_Institucion AS e LEFT JOIN "
         "Institucion AS i ON i.IDInstitucion = e.CodInstitucion WHERE e.CodSubcuentaCaja > 0",
         false, "caja"},
        {"SELECT e.CodInstitucion, i.Nombre, e.CodSubcuentaGrupo7Caja FROM Contab_Enlace_Institucion AS e LEFT JOIN "
         "Institucion AS i ON i.IDInstitucion = e.CodInstitucion WHERE e.CodSubcuentaGrupo7Caja > 0",
         false, "ingresos por caja"},
        {"SELECT e.CodInstitucion, i.Nombre, e.CodSubcuentaGrupo7Banco FROM Contab_Enlace_Institucion AS e LEFT JOIN "
         "Institucion AS i ON i.IDInstitucion = e.CodInstitucion WHERE e.CodSubcuentaGrupo7Banco > 0",
         false, "ingresos por banco"},
        {"SELECT e.CodInstitucion, i.Nombre, e.CodSubcuenta FROM Contab_Enlace_Bancos AS e LEFT JOIN Institucion AS "
         "i ON i.IDInstitucion = e.CodInstitucion WHERE e.CodSubcuenta > 0",
         false, "banco"},
        {"SELECT e.CodInstitucion, i.Nombre, e.CodSubcuenta FROM Contab_Enlace_Padron AS e LEFT JOIN Institucion AS "
         "i ON i.IDInstitucion = e.CodInstitucion WHERE e.CodSubcuenta > 0",
         false, "padrón"},
    };
    // The queries run in table order, so m_enlaces holds the company links first, then the
    // sub-accounts by role. An institution with several linked columns gives one Enlace per
    // column, and only ids above zero are read.
    for (const Columna& c : columnas) {
        db::Recordset rs = parroquia.Execute(QString::fromUtf8(c.sql));
        for (; !rs.isEOF(); rs.MoveNext()) {
            Enlace e;
            const QString nombre = rs.value(1).toString();
            // The LEFT JOIN leaves Nombre Null when the institution row is gone. Read as an empty
            // string, it makes institution 7 show as "nº 7", while a name found is quoted, as
            // "'Parroquia'".
            e.institucion = nombre.isEmpty() ? QStringLiteral("nº %1").arg(rs.value(0).toInt64())
                                             : QStringLiteral("'%1'").arg(nombre);
            e.id = rs.value(2).toInt64();
            e.empresa = c.empresa;
            e.papel = QString::fromUtf8(c.papel);
            m_enlaces.append(e);
        }
    }
}

QList<EnlacesContables::SinDestino> EnlacesContables::SinDestinoEn(db::Connection& contabilidad) const
{
    QList<SinDestino> faltan;
    // With no links, both queries of the accounting file are skipped.
    if (m_enlaces.isEmpty())
        return faltan;
    // Ids are loaded into sets once, so each link costs a lookup rather than a query. Company
    // links are checked against Empresa and the rest against Cuenta.
    const QSet<qint64> empresas = Ids(contabilidad, QStringLiteral("SELECT IDEmpresa FROM Empresa"));
    const QSet<qint64> subcuentas = Ids(contabilidad, QStringLiteral("SELECT IDCuenta FROM Cuenta"));
    for (const Enlace& e : m_enlaces) {
        if (e.empresa ? empresas.contains(e.id) : subcuentas.contains(e.id))
            continue;
        // For example, a caja link to a missing sub-account 40 gives "la subcuenta nº 40 (caja)".
        faltan.append({e.institucion, e.empresa ? QStringLiteral("la empresa de contabilidad nº %1").arg(e.id)
                                                : QStringLiteral("la subcuenta nº %1 (%2)").arg(e.id).arg(e.papel)});
    }
    return faltan;
}

qint64 EnlacesContables::MayorEmpresa() const
{
    // Starts at 0, so with no company links the answer is 0, which ReservarIds reads as nothing to
    // reserve.
    qint64 mayor = 0;
    for (const Enlace& e : m_enlaces)
        if (e.empresa)
            mayor = std::max(mayor, e.id);
    return mayor;
}

qint64 EnlacesContables::MayorSubcuenta() const
{
    qint64 mayor = 0;
    for (const Enlace& e : m_enlaces)
        if (!e.empresa)
            mayor = std::max(mayor, e.id);
    return mayor;
}

void EnlacesContables::ReservarIds(db::Connection& contabilidad) const
{
    // A zero maximum means there is no link of that kind, so that counter is left alone.
    if (const qint64 empresa = MayorEmpresa())
        db::KeepCounterAbove(contabilidad, QStringLiteral("Empresa"), empresa);
    if (const qint64 subcuenta = MayorSubcuenta())
        db::KeepCounterAbove(contabilidad, QStringLiteral("Cuenta"), subcuenta);
}
