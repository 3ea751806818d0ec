#include "stores/CertificadosReemitidos.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stores/TrasvaseStore.h"

#include <QDate>

namespace {

const QString kTabla = QStringLiteral("__duz_certificado_reemitido");

} // namespace

QString CertificadosReemitidos::Clave(const QString& numero, qint64 donante, qint64 institucion)
{
    return QStringLiteral("%1|%2|%3").arg(numero.trimmed()).arg(donante).arg(institucion);
}

void CertificadosReemitidos::Anotar(const QString& numero, qint64 donante, qint64 institucion)
{
    // Bookkeeping no list shows: written without announcing it.
    db::Transaction transaccion(m_con);
    if (!TrasvaseStore::HayTabla(m_con, kTabla))
        m_con.Execute(QStringLiteral("CREATE TABLE __duz_certificado_reemitido (NumCertificado TEXT(12), "
                                     "CodPersonaDonativo LONG, CodInstitucion LONG, Fecha TEXT(8))"));
    m_con.Exec(QStringLiteral("INSERT INTO __duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, "
                              "CodInstitucion, Fecha) VALUES (?, ?, ?, ?)"),
               {numero, donante, institucion, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))});
    transaccion.Commit();
}

QHash<QString, QString> CertificadosReemitidos::Leer() const
{
    QHash<QString, QString> fechas;
    if (!TrasvaseStore::HayTabla(m_con, kTabla))
        return fechas;
    for (db::Recordset rs = m_con.Execute(QStringLiteral(
             "SELECT NumCertificado, CodPersonaDonativo, CodInstitucion, MAX(Fecha) FROM "
             "__duz_certificado_reemitido GROUP BY NumCertificado, CodPersonaDonativo, CodInstitucion"));
         !rs.isEOF(); rs.MoveNext())
        fechas.insert(Clave(rs.value(0).toString(), rs.value(1).toInt64(), rs.value(2).toInt64()),
                      rs.value(3).toString());
    return fechas;
}
