#pragma once

#include "stores/CertificadosReemitidos.h"
#include "stores/EmisionesStore.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

namespace testsupport {

// Records the certificate `numero` (as stored) of that donor and
// institution as handed out today, as a print that completed leaves it: the
// version it now is, its year the number's.
inline void EntregarCertificado(db::Connection& con, const QString& numero, qint64 donante, qint64 institucion)
{
    CertificadosReemitidos registro(con);
    const QString clave = CertificadosReemitidos::Clave(numero, donante, institucion);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    registro.AnotarEntregados(
        {{clave, CertificadosReemitidos::EstadoAl(registro.Leer().value(clave), hoy).cambios, hoy,
          numero.left(4).toInt(), 0, 0, {}}});
}

// Every certificate the receipts hold, handed out today.
inline void EntregarCertificados(db::Connection& con)
{
    for (const CertificadoDado& c : EmisionesStore(con).DeRecibos())
        EntregarCertificado(con, c.numero, c.donante, c.institucion);
}

} // namespace testsupport
