#include "stores/MunicipioStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

qint64 Contar(db::Connection& con, const QString& sql, qint32 id)
{
    return con.Query(sql, {db::Value(id)}).value(0).toInt64();
}

} // namespace

MunicipioStore::Filas MunicipioStore::Provincias() const
{
    return LeerFilasClave(m_con.Query(QStringLiteral("SELECT IDProvincia, Nombre FROM Provincia ORDER BY Nombre, IDProvincia"), {}));
}

MunicipioStore::Filas MunicipioStore::MunicipiosDeProvincia(qint32 idProvincia) const
{
    return LeerFilasClave(m_con.Query(QStringLiteral("SELECT IDMunicipio, Nombre FROM Municipio WHERE CodProvincia = ? "
                                                "ORDER BY Nombre, IDMunicipio"),
                                 {db::Value(idProvincia)}));
}

MunicipioStore::Filas MunicipioStore::MunicipiosConProvincia() const
{
    return LeerFilasClave(m_con.Execute(
        QStringLiteral("SELECT Municipio.IDMunicipio, Municipio.Nombre & IIf(IsNull(Provincia.Nombre), '', "
                       "' (' & Provincia.Nombre & ')') FROM Municipio LEFT JOIN Provincia ON "
                       "Municipio.CodProvincia = Provincia.IDProvincia ORDER BY Municipio.Nombre")));
}

qint64 MunicipioStore::CuantosMunicipios(qint32 idProvincia) const
{
    return Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM Municipio WHERE CodProvincia = ?"), idProvincia);
}

qint64 MunicipioStore::CuantasInstituciones(qint32 idMunicipio) const
{
    return Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM Institucion WHERE CodMunicipio = ?"), idMunicipio);
}

qint64 MunicipioStore::CuantasPersonas(qint32 idMunicipio) const
{
    return Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM Padron WHERE CodMunicipio = ?"), idMunicipio);
}
