#include "stores/NombrePersona.h"

#include "platform/db/Value.h"
#include "platform/vb/Texto.h"

namespace nombre_persona {

namespace {

// An entity with a name drops its surnames; without one it keeps them.
QString Apellidos(const Partes& p)
{
    if (p.entidad && !vb::Trim(p.nombre).isEmpty())
        return {};
    return vb::Trim(vb::Trim(p.primerApellido) + QLatin1Char(' ') + vb::Trim(p.segundoApellido));
}

QString CondicionEntidad(const QString& tabla)
{
    return QStringLiteral("%1.codTipoPersonaModelo182 IN (%2, %3) AND Trim(%1.Nombre & '') <> ''")
        .arg(tabla)
        .arg(kPersonaJuridica)
        .arg(kEntidadSinPersonalidad);
}

} // namespace

bool EsEntidad(const db::Value& codTipoPersonaModelo182)
{
    if (codTipoPersonaModelo182.isNull())
        return false;
    const qint64 tipo = codTipoPersonaModelo182.toInt64();
    return tipo == kPersonaJuridica || tipo == kEntidadSinPersonalidad;
}

QString PorApellidos(const Partes& p)
{
    const QString apellidos = Apellidos(p);
    const QString nombre = vb::Trim(p.nombre);
    if (apellidos.isEmpty() || nombre.isEmpty())
        return apellidos + nombre;
    return apellidos + QStringLiteral(", ") + nombre;
}

QString Natural(const Partes& p)
{
    return vb::Trim(vb::Trim(p.nombre) + QLatin1Char(' ') + Apellidos(p));
}

QString ApellidoSql(const QString& tabla, const QString& columna)
{
    return QStringLiteral("IIf(%1, '', %2.%3)").arg(CondicionEntidad(tabla), tabla, columna);
}

QString PorApellidosSql(const QString& tabla, bool padron)
{
    const QString primero = padron ? ApellidoSql(tabla, QStringLiteral("PrimerApellido"))
                                   : tabla + QStringLiteral(".PrimerApellido");
    const QString segundo = padron ? ApellidoSql(tabla, QStringLiteral("SegundoApellido"))
                                   : tabla + QStringLiteral(".SegundoApellido");
    const QString apellidos = QStringLiteral("Trim(Trim(%1 & '') & ' ' & Trim(%2 & ''))").arg(primero, segundo);
    const QString nombre = QStringLiteral("Trim(%1.Nombre & '')").arg(tabla);
    return QStringLiteral("IIf(%1 = '', %2, IIf(%2 = '', %1, %1 & ', ' & %2))").arg(apellidos, nombre);
}

} // namespace nombre_persona
