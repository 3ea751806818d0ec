/*
 * Queries and updates `Institucion` and its accounting links in `Contab_Enlace_Institucion` and
 * `Contab_Enlace_Padron`. Most methods are single reads that return nothing or false when the
 * institution has no row. PasarEnlaces is the one multi-table write: it reads each link, maps its
 * sub-accounts through the caller's function and updates the link inside one Escritura. The static
 * `Consulta…` methods only build SQL text for other code to run.
 */
#include "stores/InstitucionStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"
#include "stores/FilasClave.h"

bool InstitucionStore::Existe(qint32 idInstitucion) const
{
    // True when at least one row exists; the value selected is never read.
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
    // A Null `CommError` counts as false, so older rows without the flag read as no error.
    return !rs.value(0).isNull() && rs.value(0).toBool();
}

std::optional<FichaInstitucion> InstitucionStore::Ficha(qint32 idInstitucion) const
{
    // The comma joins act as inner joins, so an institution whose town or province row is missing
    // returns nothing, just as a missing institution does.
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT Institucion.Nombre, Diocesis, IDProvincia, CodMunicipio FROM Institucion, "
                       "Provincia, Municipio WHERE IDInstitucion = ? AND CodMunicipio = IDMunicipio AND "
                       "CodProvincia = IDProvincia"),
        {db::Value(idInstitucion)});
    if (rs.isEOF())
        return std::nullopt;
    return FichaInstitucion{rs.value(0).toString(), rs.value(1).toString(), qint32(rs.value(2).toInt64()),
                            qint32(rs.value(3).toInt64())};
}

QList<QPair<qint64, QString>> InstitucionStore::Todas() const
{
    // The query puts the name in column 0 and the id in column 1, which is what the arguments 1
    // and 0 point to.
    return LeerFilasClave(m_con.Execute(QStringLiteral("SELECT DISTINCT Nombre, IDInstitucion FROM Institucion")), 1, 0);
}

QList<QPair<qint64, QString>> InstitucionStore::ConCuentaDonativos() const
{
    // An institution with several donation-account rows matches once per row, and DISTINCT folds
    // those back into one entry.
    return LeerFilasClave(
        m_con.Execute(QStringLiteral("SELECT DISTINCT Nombre, IDInstitucion, CodInstitucion FROM Institucion, "
                                     "Institucion_TipoDonativo_Cuenta WHERE IDInstitucion = CodInstitucion ORDER BY Nombre")),
        1, 0);
}

bool InstitucionStore::HaySinDatosVodidazaz() const
{
    // The subquery collects every institution that has at least one donations field set, and the
    // outer query looks for one outside it. A Null field makes `<>''` unknown, so Null counts as
    // not set; `DiaCobro` counts as set only when it is not 0.
    return !m_con.Execute(QStringLiteral("SELECT IDInstitucion FROM Institucion WHERE IDInstitucion NOT IN "
                                         "(SELECT IDInstitucion FROM Institucion "
                                         "WHERE ResponsableNombre<>'' OR "
                                         "ResponsablePrimerApellido<>'' OR "
                                         "ResponsableSegundoApellido<>'' OR "
                                         "ResponsableTelefono<>'' OR "
                                         "ResponsableCargo<>'' OR "
                                         "ResponsableNIF<>'' OR "
                                         "DiaCobro<>0 OR "
                                         "Delegacion<>'' OR "
                                         "CIF<>'')"))
                .isEOF();
}

bool InstitucionStore::HaySinDatosGestionParroquial() const
{
    // This works like HaySinDatosVodidazaz, over the four parish-management fields.
    return !m_con.Execute(QStringLiteral("SELECT IDInstitucion FROM Institucion WHERE IDInstitucion NOT IN "
                                         "(SELECT IDInstitucion FROM Institucion "
                                         "WHERE Parroco<>'' OR "
                                         "EncargadoArchivo<>'' OR "
                                         "Diocesis<>'' OR "
                                         "Vicaria<>'')"))
                .isEOF();
}

bool InstitucionStore::HayEnlaceConEmpresa(qint32 idEmpresa) const
{
    return !m_con.Query(QStringLiteral("SELECT CodEmpresa FROM Contab_Enlace_Institucion WHERE CodEmpresa=?"),
                        {idEmpresa})
                .isEOF();
}

std::optional<qint64> InstitucionStore::EmpresaEnlazada(qint32 idInstitucion) const
{
    // This uses the same SQL the locking service gets, and only the first row's company is
    // returned.
    db::Recordset rs = m_con.Execute(ConsultaEnlacesContables(idInstitucion));
    if (rs.isEOF())
        return std::nullopt;
    return rs.value(0).toInt64();
}

QList<qint64> InstitucionStore::EnlazadasConEmpresa(qint32 idEmpresa, bool otras) const
{
    // `otras` switches `=` to `<>`, listing the institutions linked to any company other than
    // `idEmpresa`.
    const QString sql = otras ? QStringLiteral("SELECT CodInstitucion FROM Contab_Enlace_Institucion WHERE CodEmpresa <> ?")
                              : QStringLiteral("SELECT CodInstitucion FROM Contab_Enlace_Institucion WHERE CodEmpresa = ?");
    QList<qint64> instituciones;
    for (db::Recordset rs = m_con.Query(sql, {idEmpresa}); !rs.isEOF(); rs.MoveNext())
        instituciones << rs.value(0).toInt64();
    return instituciones;
}

void InstitucionStore::PasarEnlaces(const QList<qint64>& instituciones, qint32 idEmpresa,
                                    const std::function<db::Value(const db::Value&)>& subcuentaEn)
{
    // Both link tables are announced up front because each institution's donor links are rewritten
    // inside the same write.
    Escritura escritura(m_con, {QStringLiteral("Contab_Enlace_Institucion"), QStringLiteral("Contab_Enlace_Padron")});
    for (const qint64 institucion : instituciones) {
        db::Recordset enlace = m_con.Query(QStringLiteral("SELECT CodSubcuentaCaja, CodSubcuentaGrupo7Caja, "
                                                          "CodSubcuentaGrupo7Banco FROM Contab_Enlace_Institucion "
                                                          "WHERE CodInstitucion = ?"),
                                           {institucion});
        // The values follow the UPDATE's placeholders: company, then the three mapped
        // sub-accounts, then the institution id for the WHERE.
        QList<db::Value> valores {db::Value(idEmpresa)};
        for (int i = 0; i < 3; ++i)
            valores << subcuentaEn(enlace.value(i));
        valores << db::Value(institucion);
        m_con.Exec(QStringLiteral("UPDATE Contab_Enlace_Institucion SET CodEmpresa = ?, CodSubcuentaCaja = ?, "
                                  "CodSubcuentaGrupo7Caja = ?, CodSubcuentaGrupo7Banco = ? WHERE CodInstitucion = ?"),
                   valores);
        // Each donor link of the institution is rewritten one row at a time, matched on both donor
        // and institution.
        for (db::Recordset donante = m_con.Query(QStringLiteral("SELECT CodPadron, CodSubcuenta FROM "
                                                                "Contab_Enlace_Padron WHERE CodInstitucion = ?"),
                                                 {institucion});
             !donante.isEOF(); donante.MoveNext())
            m_con.Exec(QStringLiteral("UPDATE Contab_Enlace_Padron SET CodSubcuenta = ? "
                                      "WHERE CodPadron = ? AND CodInstitucion = ?"),
                       {subcuentaEn(donante.value(1)), donante.value(0), db::Value(institucion)});
    }
    // The write commits only after every listed institution has been processed.
    escritura.Commit();
}

QString InstitucionStore::ConsultaExiste(qint32 idInstitucion)
{
    // The id is inserted into the text with `arg` because the caller receives finished SQL with no
    // parameters.
    return QStringLiteral("SELECT IdInstitucion FROM Institucion WHERE IdInstitucion=%1").arg(idInstitucion);
}

QString InstitucionStore::ConsultaEnlacesContables(qint32 idInstitucion)
{
    return QStringLiteral("SELECT CodEmpresa FROM Contab_Enlace_Institucion WHERE CodInstitucion = %1")
        .arg(idInstitucion);
}

qint64 InstitucionStore::Cuantas() const
{
    // COUNT(*) always returns one row, so `value(0)` is read without an EOF check.
    return m_con.Execute(QStringLiteral("SELECT COUNT(*) FROM Institucion")).value(0).toInt64();
}

QString InstitucionStore::ConsultaNombres()
{
    return QStringLiteral("SELECT IDInstitucion, Nombre FROM Institucion ORDER BY Nombre, IDInstitucion");
}

QString InstitucionStore::ConsultaMunicipios()
{
    // The LEFT JOIN keeps towns that have no province, and `IIf` adds " (province)" only when a
    // province name exists. For example, town "Aldea" in province "Norte" shows as "Aldea
    // (Norte)".
    return QStringLiteral("SELECT Municipio.IDMunicipio, Municipio.Nombre & IIf(IsNull(Provincia.Nombre), '', ' (' & "
                          "Provincia.Nombre & ')') FROM Municipio LEFT JOIN Provincia ON Municipio.CodProvincia = "
                          "Provincia.IDProvincia ORDER BY Municipio.Nombre");
}

std::optional<MembreteInstitucion> InstitucionStore::Membrete(qint64 idInstitucion) const
{
    // LEFT JOINs keep the letterhead of an institution whose town or province is missing; those
    // fields simply come out empty.
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT I.InstitucionTipo, I.InstitucionNombre, I.Domicilio, I.CP, M.Nombre, PR.Nombre, "
                       "I.Diocesis, I.Parroco, I.EncargadoArchivo FROM Institucion AS I "
                       "LEFT JOIN Municipio AS M ON M.IDMunicipio = I.CodMunicipio "
                       "LEFT JOIN Provincia AS PR ON PR.IDProvincia = M.CodProvincia WHERE I.IDInstitucion = ?"),
        {idInstitucion});
    if (rs.isEOF())
        return std::nullopt;
    // Null columns become an empty QString and are not converted.
    const auto t = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); };
    return MembreteInstitucion{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}
