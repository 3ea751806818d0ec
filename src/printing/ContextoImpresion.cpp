#include "printing/ContextoImpresion.h"

#include "platform/addins/HostComplementos.h"
#include "platform/addins/cGestPar.h"
#include "platform/vb/VbError.h"

QString ContextoImpresion::Archivo(const QString& nombre) const
{
    // The control resolves "\name" in the program folder; the path is given
    // whole, as the old program gave it, so the recorded settings say where.
    QString base = appPath;
    while (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    QString resto = nombre;
    while (resto.startsWith(QLatin1Char('/')) || resto.startsWith(QLatin1Char('\\')))
        resto.remove(0, 1);
    return base + QLatin1Char('/') + resto;
}

std::unique_ptr<addins::cGestPar> ContextoImpresion::NuevoGestPar() const
{
    if (!complementos)
        throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    return addins::CrearObjeto<addins::cGestPar>(*complementos);
}
