/*
 * Reads and writes the people in Padron and the roles linked to them through Padron_TipoPersona:
 * donor lists and reports, adding and removing roles, adding donors and looking people up by
 * fiscal document. Each writing method opens an Escritura that names the tables it changes. It
 * calls Cambia for further tables touched along the way and commits after its last statement. The
 * anonymous helpers run inside the caller's Escritura and never commit. Removing a person's last
 * role also removes their census details and their Padron row. The static methods only build Jet
 * SQL texts for lists.
 */
#include "stores/PadronStore.h"

#include "core/IdentificacionFiscal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultStream.h"
#include "platform/vb/Texto.h"
#include "stores/Escritura.h"
#include "stores/IdentidadPersona.h"
#include "stores/NombrePersona.h"
#include "stores/ReciboStore.h"

namespace {

// Checks no duplicate itself: AnadirRol checks first, and AnadirDonante inserts for a row it has
// just created.
void InsertarRol(db::Connection& con, qint64 idPadron, int rol)
{
    con.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, ?)"), {idPadron, rol});
}

QString Texto(const db::Value& valor)
{
    // A Null value reads as an empty QString.
    return valor.isNull() ? QString() : valor.toString();
}

// Census details: they belong to the census role.
const char* const kDatosPadron[] = {"Padron_Nacimiento",    "Padron_Bautismo",    "Padron_Comunion",
                                    "Padron_Confirmacion",  "Padron_Matrimonio",  "Padron_Defuncion",
                                    "Padron_NotasPersonales"};

qint64 Contar(db::Connection& con, const QString& sql, const QList<db::Value>& parametros)
{
    // Reads the first column of the first row as a 64-bit integer; the COUNT(*) queries it is
    // given always return one row.
    return con.Query(sql, parametros).value(0).toInt64();
}

void QuitarDatosDonante(db::Connection& con, Escritura& escritura, qint64 id)
{
    // Receipts go first, then donations, and only after them the account links.
    ReciboStore(con).EliminarDeDonante(id);
    con.Exec(QStringLiteral("DELETE FROM Donativo WHERE CodPersonaDonativo = ?"), {id});
    // The accounts are collected before their links are deleted, so each one can be checked
    // afterwards.
    QList<qint64> cuentas;
    for (db::Recordset rs = con.Query(
             QStringLiteral("SELECT CodCuenta FROM PersonaDonativo_TipoDonativo_Cuenta WHERE CodPersonaDonativo = ?"), {id});
         !rs.isEOF(); rs.MoveNext())
        cuentas << rs.value(0).toInt64();
    con.Exec(QStringLiteral("DELETE FROM PersonaDonativo_TipoDonativo_Cuenta WHERE CodPersonaDonativo = ?"), {id});
    for (qint64 cuenta : cuentas) {
        const qint64 usos =
            Contar(con, QStringLiteral("SELECT COUNT(*) FROM PersonaDonativo_TipoDonativo_Cuenta WHERE CodCuenta = ?"),
                   {cuenta})
            + Contar(con, QStringLiteral("SELECT COUNT(*) FROM Institucion_TipoDonativo_Cuenta WHERE CodCuenta = ?"),
                     {cuenta});
        // An account is deleted only when no other person and no institution still uses it. An
        // account shared with an institution survives.
        if (usos == 0)
            con.Exec(QStringLiteral("DELETE FROM Cuenta WHERE IDCuenta = ?"), {cuenta});
    }
    con.Exec(QStringLiteral("DELETE FROM Contab_Enlace_Padron WHERE CodPadron = ?"), {id});
    // Announced after the deletes, so observers of these tables hear of the change.
    for (const char* tabla : {"Donativo", "PersonaDonativo_TipoDonativo_Cuenta", "Cuenta", "Contab_Enlace_Padron"})
        escritura.Cambia(QString::fromLatin1(tabla));
}

void QuitarDatosEmpadronado(db::Connection& con, Escritura& escritura, qint64 id)
{
    for (const char* tabla : kDatosPadron) {
        con.Exec(QStringLiteral("DELETE FROM %1 WHERE CodPadron = ?").arg(QString::fromLatin1(tabla)), {id});
        escritura.Cambia(QString::fromLatin1(tabla));
    }
    // Zero is the same value AnadirDonante stores for a person with no census institution.
    con.Exec(QStringLiteral("UPDATE Padron SET CodInstitucionEmpadronado = 0 WHERE IDPadron = ?"), {id});
}

} // namespace

QList<PersonaLista> PadronStore::Donantes() const
{
    QList<PersonaLista> personas;
    // Joins each person to the kDonante role. The id is narrowed to qint32 for PersonaLista.
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDPadron, Nombre, PrimerApellido, SegundoApellido, "
                                                       "codTipoPersonaModelo182 "
                                                       "FROM Padron, Padron_TipoPersona "
                                                       "WHERE Padron.IDPadron = Padron_TipoPersona.CodPadron AND "
                                                       "Padron_TipoPersona.CodTipoPersona = ? "
                                                       "ORDER BY ")
                                            + nombre_persona::OrdenSql(QStringLiteral("Padron")),
                                        {kDonante});
         !rs.isEOF(); rs.MoveNext())
        personas.append({qint32(rs.value(0).toInt64()), Texto(rs.value(1)), Texto(rs.value(2)), Texto(rs.value(3)),
                         nombre_persona::EsEntidad(rs.value(4))});
    return personas;
}

bool PadronStore::TieneRol(qint64 idPadron, int rol) const
{
    // True if the link row exists; duplicate link rows would still count as one role.
    return Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona WHERE CodPadron = ? AND CodTipoPersona = ?"),
                  {idPadron, rol})
           > 0;
}

void PadronStore::AnadirRol(qint64 idPadron, int rol)
{
    // Checked before the Escritura is opened, so a role already held opens no write and announces
    // nothing.
    if (TieneRol(idPadron, rol))
        return;
    Escritura escritura(m_con, {kTablaRoles});
    InsertarRol(m_con, idPadron, rol);
    escritura.Commit();
}

bool PadronStore::QuitarRol(qint64 idPadron, int rol)
{
    // Unlike AnadirRol, the check runs inside the write. A missing role returns false without
    // Commit.
    Escritura escritura(m_con, {kTablaRoles, kTabla});
    if (!TieneRol(idPadron, rol))
        return false;
    // Only the donor, census and collaborator roles carry data of their own. Any other role only
    // loses its link row.
    switch (rol) {
    case kDonante: QuitarDatosDonante(m_con, escritura, idPadron); break;
    case kEmpadronado: QuitarDatosEmpadronado(m_con, escritura, idPadron); break;
    case kColaborador:
        m_con.Exec(QStringLiteral("DELETE FROM Padron_Actividad WHERE CodPadron = ?"), {idPadron});
        escritura.Cambia(QStringLiteral("Padron_Actividad"));
        break;
    }
    m_con.Exec(QStringLiteral("DELETE FROM Padron_TipoPersona WHERE CodPadron = ? AND CodTipoPersona = ?"),
               {idPadron, rol});
    // With no role left, the person goes as well. For example, removing kDonante from someone who
    // was only a donor deletes their census details and their Padron row. kTabla in the Escritura
    // covers this delete and the update in QuitarDatosEmpadronado.
    if (Contar(m_con, QStringLiteral("SELECT COUNT(*) FROM Padron_TipoPersona WHERE CodPadron = ?"), {idPadron}) == 0) {
        QuitarDatosEmpadronado(m_con, escritura, idPadron);
        m_con.Exec(QStringLiteral("DELETE FROM Padron WHERE IDPadron = ?"), {idPadron});
    }
    escritura.Commit();
    return true;
}

QString PadronStore::ConsultaSinRol(int rol)
{
    // The multi-argument arg fills %1 with the role number, %2 with the name by surnames and %3
    // with the order. & is Jet concatenation, and IIf adds the DNI in parentheses only when it is
    // neither Null nor empty.
    return QStringLiteral("SELECT IDPadron, %2 & IIf(IsNull(DNI) OR DNI = '', '', '  (' & DNI & ')') "
                          "FROM Padron WHERE IDPadron NOT IN (SELECT CodPadron FROM Padron_TipoPersona "
                          "WHERE CodTipoPersona = %1) ORDER BY %3")
        .arg(QString::number(rol), nombre_persona::PorApellidosSql(QStringLiteral("Padron"), true),
             nombre_persona::OrdenSql(QStringLiteral("Padron")));
}

QList<ColaboradorInforme> PadronStore::Colaboradores(bool porActividad, const FiltroInforme& filtro) const
{
    // Only Padron is joined with INNER JOIN. A membership without a group, cargo or institution is
    // still listed, and its missing names are left empty. The filter's clause follows the last
    // join. IDActividadesPadron ends the order, so equal names still come in a fixed order.
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT Institucion.Nombre, Actividad.Nombre, Grupo.Nombre, Cargo.Nombre, %3 "
                       "FROM ((((((Padron_Actividad INNER JOIN Padron ON Padron.IDPadron = Padron_Actividad.CodPadron) "
                       "LEFT JOIN Grupo ON Grupo.IDGrupo = Padron_Actividad.CodGrupo) "
                       "LEFT JOIN Actividad ON Actividad.IDActividad = Grupo.CodActividad) "
                       "LEFT JOIN Cargo ON Cargo.IDCargo = Padron_Actividad.CodCargo) "
                       "LEFT JOIN Institucion ON Institucion.IDInstitucion = Actividad.CodInstitucion) "
                       "LEFT JOIN Municipio ON Municipio.IDMunicipio = Padron.CodMunicipio) "
                       "LEFT JOIN Provincia ON Provincia.IDProvincia = Municipio.CodProvincia%2 "
                       "ORDER BY %1, Padron.PrimerApellido, Padron.SegundoApellido, Padron.Nombre, "
                       "Padron_Actividad.IDActividadesPadron")
            .arg(porActividad ? QStringLiteral("Actividad.Nombre, Grupo.Nombre")
                              : QStringLiteral("Grupo.Nombre, Actividad.Nombre"),
                 filtro.Donde(), persona_informe::Columnas()),
        filtro.Valores());
    QList<ColaboradorInforme> colaboradores;
    for (; !rs.isEOF(); rs.MoveNext()) {
        using persona_informe::Texto;
        colaboradores.append({Texto(rs, 0), Texto(rs, 1), Texto(rs, 2), Texto(rs, 3), persona_informe::Leer(rs, 4)});
    }
    return colaboradores;
}

void PadronStore::DonantesInforme(const FiltroInforme& filtro,
                                  const std::function<void(const DonanteLista&)>& cadaUno) const
{
    // The chained arg calls each fill the lowest placeholder left: the columns go to %1, the role
    // to %2, and then the filter's extra condition and the order go to %3 and %4. The extra
    // condition is appended directly after the role test.
    db::ResultStream filas(
        m_con,
        QStringLiteral("SELECT %1, Institucion.Nombre "
                       "FROM ((((Padron INNER JOIN Padron_TipoPersona ON Padron_TipoPersona.CodPadron = Padron.IDPadron) "
                       "LEFT JOIN Municipio ON Municipio.IDMunicipio = Padron.CodMunicipio) "
                       "LEFT JOIN Provincia ON Provincia.IDProvincia = Municipio.CodProvincia) "
                       "LEFT JOIN Institucion ON Institucion.IDInstitucion = Padron.CodInstitucionEmpadronado) "
                       "WHERE Padron_TipoPersona.CodTipoPersona = %2%3 "
                       "ORDER BY %4")
            .arg(persona_informe::Columnas())
            .arg(kDonante)
            .arg(filtro.Ademas(), nombre_persona::OrdenSql(QStringLiteral("Padron"))),
        filtro.Valores());
    // One object is reused for every row. The callback must copy it if it keeps it past the call.
    DonanteLista donante;
    // Lots of a few hundred rows: their texts share buffers, and no more
    // than a lot is held at once.
    for (db::RowBlock lote = filas.next(db::ResultStream::kRowsPerLot); lote.RecordCount() > 0; lote = filas.next(db::ResultStream::kRowsPerLot))
        for (int r = 0; r < lote.RecordCount(); ++r) {
            donante.Donante = persona_informe::Leer(lote, r, 0);
            // The institution column follows the persona_informe columns, at index kColumnas.
            donante.Institucion = lote(persona_informe::kColumnas, r).toString();
            cadaUno(donante);
        }
}

void PadronStore::DonantesDeInstitucion(FiltroInforme& filtro, qint64 institucion)
{
    // Only a positive id narrows the filter; zero or a negative id leaves it unchanged. The
    // condition matches people registered in the institution or who gave it a donation. The id is
    // bound once for each "?".
    if (institucion > 0)
        filtro.Y(QStringLiteral("Padron.CodInstitucionEmpadronado = ? OR Padron.IDPadron IN "
                                "(SELECT Donativo.CodPersonaDonativo FROM Donativo WHERE Donativo.CodInstitucion = ?)"),
                 {institucion, institucion});
}

DonanteNuevo PadronStore::ComoSeAnade(const DonanteNuevo& donante, int& tipoPersona)
{
    DonanteNuevo d = donante;
    tipoPersona = nombre_persona::kPersonaFisica;
    // A CIF makes the person a legal entity. Its whole name comes from NombreCompleto, or is built
    // from the three parts when that is blank.
    if (identificacion_fiscal::EsCif(d.NIF)) {
        tipoPersona = nombre_persona::kPersonaJuridica;
        QString entero = vb::Trim(d.NombreCompleto);
        if (entero.isEmpty())
            entero = nombre_persona::Natural({donante.Nombre, donante.PrimerApellido, donante.SegundoApellido});
        // A name longer than its column goes on in the surname columns,
        // which the name of an entity reads back.
        const nombre_persona::Partes partes = nombre_persona::DividirEntidad(entero).partes;
        d.Nombre = partes.nombre;
        d.PrimerApellido = partes.primerApellido;
        d.SegundoApellido = partes.segundoApellido;
        return d;
    }
    // A natural person keeps the three parts, each cut to kAnchoParte characters.
    for (QString* parte : {&d.Nombre, &d.PrimerApellido, &d.SegundoApellido})
        *parte = parte->left(nombre_persona::kAnchoParte);
    return d;
}

qint64 PadronStore::AnadirDonante(const DonanteNuevo& donante)
{
    int tipo = nombre_persona::kPersonaFisica;
    // The name is reshaped before the write opens; tipo receives the person type stored in
    // codTipoPersonaModelo182.
    const DonanteNuevo d = ComoSeAnade(donante, tipo);
    Escritura escritura(m_con, {kTabla, kTablaRoles});
    // The municipality and census institution start at 0.
    m_con.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, Direccion, "
                              "CodMunicipio, CPostal, DNI, CodInstitucionEmpadronado, codTipoPersonaModelo182) "
                              "VALUES (?, ?, ?, ?, 0, ?, ?, 0, ?)"),
               {d.Nombre, d.PrimerApellido, d.SegundoApellido, d.Direccion, d.CP, d.NIF, tipo});
    // Read right after the INSERT, before InsertarRol runs an insert of its own.
    const qint64 id = m_con.LastInsertId();
    // A person just made has no role to look for: an import adds thousands.
    InsertarRol(m_con, id, kDonante);
    escritura.Commit();
    return id;
}

QHash<QString, PersonaConNif> PadronStore::PorNif() const
{
    QHash<QString, PersonaConNif> personas;
    // Rows come in IDPadron order, so when two rows share a normalised NIF the lowest id is kept.
    for (db::Recordset rs = m_con.Execute(QStringLiteral("SELECT IDPadron, Nombre, PrimerApellido, SegundoApellido, "
                                                         "DNI FROM Padron WHERE DNI <> '' ORDER BY IDPadron"));
         !rs.isEOF(); rs.MoveNext()) {
        const QString nif = identidad_persona::Nif(Texto(rs.value(4)));
        // A document that normalises to an empty NIF is left out.
        if (!nif.isEmpty() && !personas.contains(nif))
            personas.insert(nif, {rs.value(0).toInt64(), Texto(rs.value(1)), Texto(rs.value(2)), Texto(rs.value(3)),
                                  Texto(rs.value(4))});
    }
    return personas;
}

std::optional<PersonaLista> PadronStore::OtraConDocumento(const QString& documento, qint64 excepto) const
{
    // An empty normalised document matches no one.
    const QString buscado = identidad_persona::Nif(documento);
    if (buscado.isEmpty())
        return std::nullopt;
    // The comparison is made on normalised NIFs in code, so every row with a DNI is read. excepto
    // leaves out the person being edited. The lowest matching id is returned.
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDPadron, Nombre, PrimerApellido, SegundoApellido, "
                                                       "codTipoPersonaModelo182, DNI FROM Padron "
                                                       "WHERE DNI <> '' AND IDPadron <> ? ORDER BY IDPadron"),
                                        {excepto});
         !rs.isEOF(); rs.MoveNext()) {
        if (identidad_persona::Nif(Texto(rs.value(5))) == buscado)
            return PersonaLista{qint32(rs.value(0).toInt64()), Texto(rs.value(1)), Texto(rs.value(2)),
                                Texto(rs.value(3)), nombre_persona::EsEntidad(rs.value(4))};
    }
    return std::nullopt;
}

QString PadronStore::ConsultaActividades()
{
    // IDActividad breaks ties between activities of the same name.
    return QStringLiteral("SELECT IDActividad, Nombre FROM Actividad ORDER BY Nombre, IDActividad");
}

QString PadronStore::ConsultaTiposPersona()
{
    return QStringLiteral("SELECT IdTipoPersonaModelo182, TipoPersonaModelo182 FROM TipoPersonaModelo182 "
                          "ORDER BY IdTipoPersonaModelo182");
}

QString PadronStore::ConsultaGrupos()
{
    // Each group is listed as "Activity - Group"; only groups whose activity exists appear.
    return QStringLiteral("SELECT Grupo.IDGrupo, Actividad.Nombre & ' - ' & Grupo.Nombre FROM Grupo, Actividad "
                          "WHERE Grupo.CodActividad = Actividad.IDActividad ORDER BY Actividad.Nombre, Grupo.Nombre");
}

QString PadronStore::ConsultaCargos()
{
    return QStringLiteral("SELECT IDCargo, Nombre FROM Cargo ORDER BY Nombre");
}

QList<CargoActividad> PadronStore::CargosEnActividades(qint64 idInstitucion) const
{
    QList<CargoActividad> cargos;
    // DISTINCT lists a person once per cargo even when they hold it in several groups. The INNER
    // JOINs leave out memberships without a group, activity or cargo.
    for (db::Recordset rs = m_con.Query(
             QStringLiteral("SELECT DISTINCT P.Nombre, P.PrimerApellido, P.SegundoApellido, C.Nombre "
                            "FROM (((Padron_Actividad AS PA INNER JOIN Grupo AS G ON G.IDGrupo = PA.CodGrupo) "
                            "INNER JOIN Actividad AS A ON A.IDActividad = G.CodActividad) "
                            "INNER JOIN Padron AS P ON P.IDPadron = PA.CodPadron) "
                            "INNER JOIN Cargo AS C ON C.IDCargo = PA.CodCargo "
                            "WHERE A.CodInstitucion = ? "
                            "ORDER BY C.Nombre, P.PrimerApellido, P.SegundoApellido, P.Nombre"),
             {idInstitucion});
         !rs.isEOF(); rs.MoveNext())
        cargos.append({Texto(rs.value(0)), Texto(rs.value(1)), Texto(rs.value(2)), Texto(rs.value(3))});
    return cargos;
}

