/*
 * Gives each column its least width plus a share of the viewport width the columns leave free,
 * never more than the column lacks.
 */
#include "platform/widgets/AnchoLibre.h"

#include <QtGlobal>

namespace widgets {

QList<int> RepartirAnchoLibre(const QList<int>& anchos, const QList<int>& necesarios, int visible)
{
    QList<int> faltan(anchos.size());
    qint64 ocupado = 0;
    qint64 falta = 0;
    for (qsizetype i = 0; i < anchos.size(); ++i) {
        faltan[i] = qMax(0, necesarios.value(i) - anchos.at(i));
        ocupado += anchos.at(i);
        falta += faltan.at(i);
    }
    const qint64 libre = qMax<qint64>(0, visible - ocupado);
    QList<int> repartidos = anchos;
    // Shared by the running sums, so that the parts add up to the whole.
    qint64 hastaAhora = 0;
    for (qsizetype i = 0; i < anchos.size(); ++i) {
        qint64 extra = faltan.at(i);
        if (falta > libre) {
            // Differences of rounded-down running sums make the shares add up to exactly libre:
            // lacks of 1, 1 and 1 with libre 2 give 0, 1 and 1.
            extra = (hastaAhora + faltan.at(i)) * libre / falta - hastaAhora * libre / falta;
            hastaAhora += faltan.at(i);
        }
        repartidos[i] += int(extra);
    }
    return repartidos;
}

} // namespace widgets
