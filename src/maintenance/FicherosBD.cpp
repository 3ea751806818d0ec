#include "maintenance/FicherosBD.h"

#include "maintenance/MantenimientoComun.h"

#include "platform/db/Connection.h"
#include "platform/vb/VbError.h"
#include "stores/InformacionStore.h"

#include <QStringList>

QString VersionDeConexion(db::Connection& con)
{
    try {
        return InformacionStore(con).Version().value_or(QString()).trimmed();
    } catch (const vb::VbError&) {
        // A database without the table keeps no version.
        return {};
    }
}

QString VersionAlmacenada(const QString& ruta, const db::Connection& viva)
{
    db::Connection copia = mantenimiento::AbrirCopia(ruta, viva);
    return VersionDeConexion(copia);
}

int CompararVersiones(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const int na = i < pa.size() ? pa.at(i).trimmed().toInt() : 0;
        const int nb = i < pb.size() ? pb.at(i).trimmed().toInt() : 0;
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return 0;
}
