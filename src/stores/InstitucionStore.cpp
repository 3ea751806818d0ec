#include "stores/InstitucionStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

bool InstitucionStore::Existe(qint32 idInstitucion) const
{
    return !m_con.Query(QStringLiteral("SELECT IDInstitucion FROM Institucion WHERE IDInstitucion = ?"), {idInstitucion})
                .isEOF();
}

std::optional<QString> InstitucionStore::Nombre(qint32 idInstitucion) const
{
    db::Recordset rs =
        m_con.Query(QStringLiteral("SELECT Nombre FROM Institucion WHERE IDInstitucion = ?"), {idInstitucion});
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toString();
}

std::optional<bool> InstitucionStore::ErrorCorreo(qint32 idInstitucion) const
{
    db::Recordset rs =
        m_con.Query(QStringLiteral("SELECT CommError FROM Institucion WHERE IDInstitucion = ?"), {idInstitucion});
    if (rs.isEOF())
        return std::nullopt;
    return !rs.value(0).isNull() && rs.value(0).toBool();
}

bool InstitucionStore::HayEnlaceConEmpresa(qint32 idEmpresa) const
{
    return !m_con.Query(QStringLiteral("SELECT CodEmpresa FROM Contab_Enlace_Institucion WHERE CodEmpresa=?"),
                        {idEmpresa})
                .isEOF();
}

std::optional<qint64> InstitucionStore::EmpresaEnlazada(qint32 idInstitucion) const
{
    db::Recordset rs = m_con.Execute(ConsultaEnlacesContables(idInstitucion));
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toInt64();
}

QString InstitucionStore::ConsultaExiste(qint32 idInstitucion)
{
    return QStringLiteral("SELECT IdInstitucion FROM Institucion WHERE IdInstitucion=%1").arg(idInstitucion);
}

QString InstitucionStore::ConsultaEnlacesContables(qint32 idInstitucion)
{
    return QStringLiteral("SELECT CodEmpresa FROM Contab_Enlace_Institucion WHERE CodInstitucion = %1")
        .arg(idInstitucion);
}

qint64 InstitucionStore::Cuantas() const
{
    return m_con.Execute(QStringLiteral("SELECT COUNT(*) FROM Institucion")).value(0).toInt64();
}

QString InstitucionStore::ConsultaNombres()
{
    return QStringLiteral("SELECT IDInstitucion, Nombre FROM Institucion ORDER BY Nombre");
}

QString InstitucionStore::ConsultaMunicipios()
{
    return QStringLiteral("SELECT Municipio.IDMunicipio, Municipio.Nombre & IIf(IsNull(Provincia.Nombre), '', ' (' & "
                          "Provincia.Nombre & ')') FROM Municipio LEFT JOIN Provincia ON Municipio.CodProvincia = "
                          "Provincia.IDProvincia ORDER BY Municipio.Nombre");
}
