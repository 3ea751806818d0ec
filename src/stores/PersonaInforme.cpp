#include "stores/PersonaInforme.h"

#include "platform/db/Recordset.h"
#include "stores/NombrePersona.h"

namespace persona_informe {

QString Columnas()
{
    // The census's own columns: the name is worked out in Leer, as
    // nombre_persona::NombreSql and ApellidoSql would give it. In the
    // statement Jet's IIf works out both of its branches, and each of
    // their Trim, & and Len is a call, for every row.
    return QStringLiteral("Padron.Nombre, Padron.PrimerApellido, Padron.SegundoApellido, Padron.DNI, "
                          "Padron.Direccion, Padron.CPostal, Municipio.Nombre, Provincia.Nombre, Padron.Telefono, "
                          "Padron.codTipoPersonaModelo182");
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

namespace {

// The block from its ten values: `valor(i)` the i-th.
template <typename Valor>
PersonaInforme DelBloque(const Valor& valor)
{
    const auto t = [&valor](int i) { return valor(i).toString(); };
    nombre_persona::Partes nombre =
        nombre_persona::ComoLasLeeSql({t(0), t(1), t(2), nombre_persona::EsEntidad(valor(9))});
    return {std::move(nombre.nombre), std::move(nombre.primerApellido), std::move(nombre.segundoApellido), t(3), t(4),
            t(5), t(6), t(7), t(8)};
}

} // namespace

PersonaInforme Leer(const db::Recordset& rs, int primero)
{
    return DelBloque([&rs, primero](int i) { return rs.value(primero + i); });
}

PersonaInforme Leer(const db::RowBlock& filas, int registro, int primero)
{
    return DelBloque([&filas, registro, primero](int i) -> const db::Value& { return filas(primero + i, registro); });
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
