#include "maintenance/NumeracionRecuperada.h"

#include "maintenance/MantenimientoComun.h"
#include "platform/vb/VbError.h"

#include <QStringList>

namespace mantenimiento {
namespace {

using Numeracion = ReciboStore::Numeracion;

qint64 Ultimo(const std::map<ReciboStore::Serie, qint64>& series, const ReciboStore::Serie& serie)
{
    const auto it = series.find(serie);
    return it == series.end() ? 0 : it->second;
}

// "2024/000003", "2024/000003 y 2024/000004" or "del 2024/000003 al
// 2024/000120": numbers of a series are handed out one after another, so
// those after the backup are one run.
QString Tramo(int anio, qint64 desde, qint64 hasta)
{
    const QString primero = ReciboStore::NumeroImpreso(ReciboStore::NumeroGenerado(anio, desde));
    const QString ultimo = ReciboStore::NumeroImpreso(ReciboStore::NumeroGenerado(anio, hasta));
    if (desde == hasta)
        return primero;
    if (hasta == desde + 1)
        return primero + QStringLiteral(" y ") + ultimo;
    return QStringLiteral("del %1 al %2").arg(primero, ultimo);
}

// "3 certificados de donativos (2024/000001 y 2024/000002; 2025/000001)".
QString Emitidos(const NumeracionRecuperada& n, Numeracion numeracion, const QString& uno, const QString& varios)
{
    qint64 cuantos = 0;
    QStringList tramos;
    for (const auto& [serie, ultimo] : n.actuales) {
        const qint64 antes = Ultimo(n.copia, serie);
        if (serie.numeracion != numeracion || ultimo <= antes)
            continue;
        cuantos += ultimo - antes;
        tramos << Tramo(serie.anio, antes + 1, ultimo);
    }
    if (cuantos == 0)
        return {};
    return QStringLiteral("%1 (%2)").arg(cuantos == 1 ? uno : varios.arg(cuantos), tramos.join(QStringLiteral("; ")));
}

} // namespace

NumeracionRecuperada LeerNumeracion(db::Connection& viva, db::Connection& copia)
{
    NumeracionRecuperada n;
    n.copia = ReciboStore(copia).UltimosNumeros();
    try {
        n.actuales = ReciboStore(viva).UltimosNumeros();
    } catch (const vb::VbError& error) {
        n.ilegible = error.description();
    }
    return n;
}

QString TextoNumeracion(const NumeracionRecuperada& n)
{
    if (n.ilegible)
        return ConDescripcion(QStringLiteral("¡No se pueden leer los datos actuales de la parroquia!"), *n.ilegible)
               + QStringLiteral("\n\nNo se sabe qué certificados de donativos y recibos se emitieron después de esta "
                                "copia de seguridad: si la recupera, los números que se den después podrían repetir "
                                "los de documentos ya entregados. Compruebe los últimos números entregados antes de "
                                "generar otros.");
    const QString certificados = Emitidos(n, Numeracion::Certificado, QStringLiteral("1 certificado de donativos"),
                                          QStringLiteral("%1 certificados de donativos"));
    const QString recibos = Emitidos(n, Numeracion::Recibo, QStringLiteral("1 recibo"), QStringLiteral("%1 recibos"));
    if (certificados.isEmpty() && recibos.isEmpty())
        return {};
    const bool uno = (certificados.isEmpty() || certificados.startsWith(QLatin1String("1 ")))
                     && (recibos.isEmpty() || recibos.startsWith(QLatin1String("1 ")))
                     && (certificados.isEmpty() || recibos.isEmpty());
    const QString cuales = certificados.isEmpty() ? recibos
                           : recibos.isEmpty()    ? certificados
                                                  : certificados + QStringLiteral(" y ") + recibos;
    return QStringLiteral("¡Después de esta copia de seguridad se %1 %2!\n\n%3 en los datos recuperados. Sus "
                          "números no se volverán a dar: los próximos seguirán después de ellos.")
        .arg(uno ? QStringLiteral("emitió") : QStringLiteral("emitieron"), cuales,
             uno ? QStringLiteral("No estará") : QStringLiteral("No estarán"));
}

void ConservarNumeracion(const NumeracionRecuperada& n, db::Connection& copia)
{
    ReciboStore recibos(copia);
    for (const auto& [serie, ultimo] : n.actuales)
        if (ultimo > Ultimo(n.copia, serie))
            recibos.ReservarHasta(serie, ultimo);
}

} // namespace mantenimiento
