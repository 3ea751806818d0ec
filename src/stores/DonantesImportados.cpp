#include "stores/DonantesImportados.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stores/TrasvaseStore.h"


namespace {

const QString kTabla = QStringLiteral("__duz_kaldex_donante");
const QString kFormatoFecha = QStringLiteral("yyyyMMddHHmm");

bool HayTabla(db::Connection& con)
{
    return TrasvaseStore::HayTabla(con, kTabla);
}

} // namespace

QHash<qint64, DonantesImportados::Previo> DonantesImportados::Leer(qint64 idInstitucion) const
{
    QHash<qint64, Previo> previos;
    if (!HayTabla(m_con))
        return previos;
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT k.Codigo, k.IDPadron, k.Fecha FROM __duz_kaldex_donante AS "
                                                  "k INNER JOIN Padron AS p ON p.IDPadron = k.IDPadron WHERE "
                                                  "k.IDInstitucion = ?"),
                                   {idInstitucion});
    for (; !rs.isEOF(); rs.MoveNext())
        previos.insert(rs.value(0).toInt64(),
                       {rs.value(1).toInt64(), QDateTime::fromString(rs.value(2).toString(), kFormatoFecha)});
    return previos;
}

void DonantesImportados::Anotar(qint64 idInstitucion, const QHash<qint64, qint64>& personas)
{
    if (personas.isEmpty())
        return;
    // Bookkeeping no list shows: written without announcing it.
    db::Transaction transaccion(m_con);
    if (!HayTabla(m_con))
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_kaldex_donante (IDInstitucion LONG, Codigo LONG, IDPadron "
                                     "LONG, Fecha TEXT(12))"));
    const QString fecha = QDateTime::currentDateTime().toString(kFormatoFecha);
    for (auto it = personas.cbegin(); it != personas.cend(); ++it)
        m_con.Exec(QStringLiteral("INSERT INTO __duz_kaldex_donante (IDInstitucion, Codigo, IDPadron, Fecha) VALUES "
                                  "(?, ?, ?, ?)"),
                   {idInstitucion, it.key(), it.value(), fecha});
    transaccion.Commit();
}
