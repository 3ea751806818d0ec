#include "stores/DonativoStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"
#include "stores/NombrePersona.h"

using namespace persona_informe;

QList<DonativoInforme> DonativoStore::ConDonante(bool pesetas, const FiltroInforme& filtro) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT %1, Institucion.Nombre, Tipo_Donativo.Descripcion, Donativo.Descripcion, %2, "
                       "Donativo.PagoBanco, Donativo.CodPersonaDonativo, Donativo.CodTipoDonativo FROM %3%4 "
                       "ORDER BY %5, Donativo.IDDonativo")
            .arg(Columnas(), Importe(pesetas, kTabla), DesdeDonativo(), filtro.Donde(),
                 nombre_persona::OrdenSql(QStringLiteral("Padron"))),
        filtro.Valores());
    QList<DonativoInforme> donativos;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const int c = kColumnas; // the donation's columns follow the donor's
        donativos.append({Leer(rs, 0), Texto(rs, c), Texto(rs, c + 1), Texto(rs, c + 2), Numero(rs, c + 3),
                          Logico(rs, c + 4), Entero(rs, c + 5), Entero(rs, c + 6), {}, {}});
    }
    return donativos;
}

QList<TotalDonativos> DonativoStore::Totales(bool pesetas, const FiltroInforme& filtro) const
{
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT Institucion.Nombre, Tipo_Donativo.Descripcion, COUNT(*), "
                       "SUM(IIf(Donativo.PagoBanco, 0, %1)), SUM(IIf(Donativo.PagoBanco, %1, 0)), SUM(%1) "
                       "FROM (Donativo LEFT JOIN Institucion ON Institucion.IDInstitucion = Donativo.CodInstitucion) "
                       "LEFT JOIN Tipo_Donativo ON Tipo_Donativo.IDTipo_Donativo = Donativo.CodTipoDonativo%2 "
                       "GROUP BY Institucion.Nombre, Tipo_Donativo.Descripcion "
                       "ORDER BY Institucion.Nombre, Tipo_Donativo.Descripcion")
            .arg(Importe(pesetas, kTabla), filtro.Donde()),
        filtro.Valores());
    QList<TotalDonativos> totales;
    for (; !rs.isEOF(); rs.MoveNext())
        totales.append({Texto(rs, 0), Texto(rs, 1), Entero(rs, 2), Numero(rs, 3), Numero(rs, 4), Numero(rs, 5)});
    return totales;
}

qint64 DonativoStore::Anadir(const DonativoNuevo& d)
{
    Escritura escritura(m_con, {kTabla});
    m_con.Exec(QStringLiteral("INSERT INTO Donativo (CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                              "Descripcion, Importe, ImporteEur, PagoBanco) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {d.CodPersonaDonativo, d.CodInstitucion, d.CodTipoDonativo, d.Descripcion, d.Importe, d.ImporteEur,
                d.PagoBanco});
    const qint64 id = m_con.LastInsertId();
    escritura.Commit();
    return id;
}
