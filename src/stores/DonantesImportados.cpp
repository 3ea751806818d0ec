#include "stores/DonantesImportados.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stores/NombrePersona.h"
#include "stores/PersonaInforme.h"
#include "stores/TrasvaseStore.h"

namespace {

const QString kTabla = QStringLiteral("__duz_kaldex_donante");
const QString kFormatoFecha = QStringLiteral("yyyyMMddHHmm");

bool HayTabla(db::Connection& con)
{
    return TrasvaseStore::HayTabla(con, kTabla);
}

// Tables made by an earlier build keep no name.
bool GuardaNombre(db::Connection& con)
{
    return TrasvaseStore::Columnas(con, kTabla).contains(QStringLiteral("Nombre"), Qt::CaseInsensitive);
}

} // namespace

QHash<qint64, QList<DonantesImportados::Previo>> DonantesImportados::Leer(qint64 idInstitucion) const
{
    QHash<qint64, QList<Previo>> previos;
    if (!HayTabla(m_con))
        return previos;
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT k.Codigo, k.IDPadron, k.Fecha, %1, p.Nombre, "
                                                  "p.PrimerApellido, p.SegundoApellido, p.DNI FROM "
                                                  "__duz_kaldex_donante AS k INNER JOIN Padron AS p ON p.IDPadron = "
                                                  "k.IDPadron WHERE k.IDInstitucion = ?")
                                       .arg(GuardaNombre(m_con) ? QStringLiteral("k.Nombre") : QStringLiteral("''")),
                                   {idInstitucion});
    using persona_informe::Texto;
    for (; !rs.isEOF(); rs.MoveNext())
        previos[rs.value(0).toInt64()].append(
            {rs.value(1).toInt64(), QDateTime::fromString(rs.value(2).toString(), kFormatoFecha), Texto(rs, 3),
             nombre_persona::Natural({Texto(rs, 4), Texto(rs, 5), Texto(rs, 6)}), Texto(rs, 7)});
    return previos;
}

void DonantesImportados::Anotar(qint64 idInstitucion, const QList<Anotacion>& personas)
{
    if (personas.isEmpty())
        return;
    // Bookkeeping no list shows: written without announcing it.
    db::Transaction transaccion(m_con);
    if (!HayTabla(m_con))
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_kaldex_donante (IDInstitucion LONG, Codigo LONG, IDPadron "
                                     "LONG, Fecha TEXT(12), Nombre TEXT(255))"));
    else if (!GuardaNombre(m_con))
        m_con.Execute(QStringLiteral("ALTER TABLE __duz_kaldex_donante ADD COLUMN Nombre TEXT(255)"));
    const QString fecha = QDateTime::currentDateTime().toString(kFormatoFecha);
    for (const Anotacion& a : personas)
        m_con.Exec(QStringLiteral("INSERT INTO __duz_kaldex_donante (IDInstitucion, Codigo, IDPadron, Fecha, Nombre) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {idInstitucion, a.codigo, a.idPadron, fecha, a.nombre.left(255)});
    transaccion.Commit();
}
