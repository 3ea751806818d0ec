#include "stores/ReciboStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/FilasClave.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"

namespace {

// Towns and provinces are outer-joined, so a receipt whose donor or
// institution has no town is still read. The ids come as one bound JSON
// array, however many they are.
QString ConsultaDeCaja(bool pesetas)
{
    return QStringLiteral("SELECT Recibo.NumeroRecibo AS NumeroRecibo, ") +
           (pesetas ? QStringLiteral("Recibo.Importe") : QStringLiteral("Recibo.ImporteEur")) +
           QStringLiteral(
               " AS Importe_Recibo, Recibo.Fecha AS Fecha_Recibo, Donativo.Descripcion AS Donativo, "
               "Padron.Nombre AS Persona_Nombre, Padron.PrimerApellido AS Persona_PrimerApellido, "
               "Padron.SegundoApellido AS Persona_SegundoApellido, Padron.codTipoPersonaModelo182 AS Persona_Tipo, "
               "Padron.Direccion AS Persona_Domicilio, "
               "Padron.DNI AS Persona_NIF, Padron.CPostal AS Persona_CP, "
               "MunicipioPersona.Nombre AS Persona_Poblacion, ProvinciaPersona.Nombre AS Persona_Provincia, "
               "Institucion.InstitucionTipo AS InstitucionTipo, Institucion.InstitucionNombre AS InstitucionNombre, "
               "Institucion.Domicilio AS Institucion_Domicilio, Institucion.CIF AS Institucion_CIF, "
               "Municipio.Nombre AS Institucion_Poblacion, Provincia.Nombre AS Institucion_Provincia, "
               "Institucion.CP AS Institucion_CP "
               "FROM Recibo INNER JOIN Donativo ON Recibo.CodDonativo = Donativo.IDDonativo "
               "INNER JOIN Institucion ON Donativo.CodInstitucion = Institucion.IDInstitucion "
               "INNER JOIN Padron ON Donativo.CodPersonaDonativo = Padron.IDPadron "
               "LEFT JOIN Municipio ON Institucion.CodMunicipio = Municipio.IDMunicipio "
               "LEFT JOIN Provincia ON Municipio.CodProvincia = Provincia.IDProvincia "
               "LEFT JOIN Municipio AS MunicipioPersona ON Padron.CodMunicipio = MunicipioPersona.IDMunicipio "
               "LEFT JOIN Provincia AS ProvinciaPersona ON MunicipioPersona.CodProvincia = ProvinciaPersona.IDProvincia "
               "WHERE Recibo.PagoBanco = False AND Recibo.IDRecibo IN (SELECT value FROM json_each(?)) "
               "ORDER BY Padron.PrimerApellido, Padron.SegundoApellido, Padron.Nombre, Recibo.NumeroRecibo");
}

QString ListaJson(const QList<qint32>& ids)
{
    QStringList numeros;
    for (const qint32 id : ids)
        numeros.append(QString::number(id));
    return QLatin1Char('[') + numeros.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

QList<ReciboImpresion> ReciboStore::DeCaja(const QList<qint32>& ids, bool pesetas) const
{
    QList<ReciboImpresion> recibos;
    if (ids.isEmpty())
        return recibos;
    db::Recordset rs = m_con.Query(ConsultaDeCaja(pesetas), {ListaJson(ids)});
    const auto texto = [&rs](const char* campo) {
        const db::Value v = rs.value(QString::fromLatin1(campo));
        return v.isNull() ? QString() : v.toString();
    };
    for (; !rs.isEOF(); rs.MoveNext()) {
        const db::Value importe = rs.value(QStringLiteral("Importe_Recibo"));
        recibos.append({texto("NumeroRecibo"), importe.isNull() ? 0.0 : importe.toDouble(), texto("Fecha_Recibo"),
                        texto("Donativo"), texto("Persona_Nombre"), texto("Persona_PrimerApellido"),
                        texto("Persona_SegundoApellido"),
                        nombre_persona::EsEntidad(rs.value(QStringLiteral("Persona_Tipo"))),
                        texto("Persona_Domicilio"), texto("Persona_NIF"), texto("Persona_CP"), texto("Persona_Poblacion"), texto("Persona_Provincia"),
                        nombre_institucion::TipoAntesDe(texto("InstitucionTipo"), texto("InstitucionNombre")),
                        texto("InstitucionNombre"), texto("Institucion_Domicilio"),
                        texto("Institucion_CIF"), texto("Institucion_CP"), texto("Institucion_Poblacion"),
                        texto("Institucion_Provincia")});
    }
    return recibos;
}

QList<QPair<qint64, QString>> ReciboStore::TiposDonativo() const
{
    return LeerFilasClave(
        m_con.Execute(QStringLiteral("SELECT IDTipo_Donativo, Descripcion FROM Tipo_Donativo ORDER BY Descripcion")));
}
