#include "stores/CarpetaBloqueos.h"

QString CarpetaBloqueos(const QString& strDataSource)
{
    const qsizetype separador =
        qMax(strDataSource.lastIndexOf(QLatin1Char('/')), strDataSource.lastIndexOf(QLatin1Char('\\')));
    return strDataSource.left(separador + 1);
}
