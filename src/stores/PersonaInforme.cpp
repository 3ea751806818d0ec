#include "stores/PersonaInforme.h"

#include "platform/db/Recordset.h"
#include "stores/NombrePersona.h"

namespace persona_informe {

QString Columnas()
{
    const QString padron = QStringLiteral("Padron");
    return QStringLiteral("%1, %2, %3, Padron.DNI, Padron.Direccion, Padron.CPostal, Municipio.Nombre, "
                          "Provincia.Nombre, Padron.Telefono")
        .arg(nombre_persona::NombreSql(padron), nombre_persona::ApellidoSql(padron, QStringLiteral("PrimerApellido")),
             nombre_persona::ApellidoSql(padron, QStringLiteral("SegundoApellido")));
}

QString DesdeDonativo()
{
    return QStringLiteral(
        "((((Donativo INNER JOIN Padron ON Padron.IDPadron = Donativo.CodPersonaDonativo) "
        "LEFT JOIN Municipio ON Municipio.IDMunicipio = Padron.CodMunicipio) "
        "LEFT JOIN Provincia ON Provincia.IDProvincia = Municipio.CodProvincia) "
        "LEFT JOIN Institucion ON Institucion.IDInstitucion = Donativo.CodInstitucion) "
        "LEFT JOIN Tipo_Donativo ON Tipo_Donativo.IDTipo_Donativo = Donativo.CodTipoDonativo");
}

QString Importe(bool pesetas, const QString& tabla)
{
    return tabla + (pesetas ? QStringLiteral(".Importe") : QStringLiteral(".ImporteEur"));
}

PersonaInforme Leer(const db::Recordset& rs, int primero)
{
    const auto t = [&rs, primero](int i) { return Texto(rs, primero + i); };
    return {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}

PersonaInforme Leer(const db::RowBlock& filas, int registro, int primero)
{
    const auto t = [&filas, registro, primero](int i) { return filas(primero + i, registro).toString(); };
    return {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}

// Null is "" (the field's value is read once: each read decodes it anew).
QString Texto(const db::Recordset& rs, int campo)
{
    return rs.value(campo).toString();
}

double Numero(const db::Recordset& rs, int campo)
{
    return rs.value(campo).isNull() ? 0.0 : rs.value(campo).toDouble();
}

qint64 Entero(const db::Recordset& rs, int campo)
{
    return rs.value(campo).isNull() ? 0 : rs.value(campo).toInt64();
}

bool Logico(const db::Recordset& rs, int campo)
{
    return !rs.value(campo).isNull() && rs.value(campo).toBool();
}

} // namespace persona_informe
