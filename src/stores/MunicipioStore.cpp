/*
 * Reads towns and provinces for display and for duplicate and usage checks, and writes merges and
 * imported towns. Display text comes from one LEFT JOIN query that `Texto` turns into "Town
 * (Province)". `Fusionar` finds every table with a `CodMunicipio` column from the SQLite schema,
 * repoints its rows, and then deletes the old town, all inside one `Escritura`.
 * `MunicipioImportado` reuses or creates a town, and its province, by name.
 */
#include "stores/MunicipioStore.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteStatement.h"
#include "platform/vb/VbError.h"
#include "stores/Escritura.h"

namespace {

// With a LEFT JOIN, a town whose `CodProvincia` matches no province still appears, with a null
// province name.
const QString kConProvincia = QStringLiteral("SELECT m.IDMunicipio, m.Nombre, p.Nombre FROM Municipio AS m "
                                             "LEFT JOIN Provincia AS p ON p.IDProvincia = m.CodProvincia");

// Reads columns 1 and 2 of the current row of `kConProvincia`. ("Getafe", "Madrid") gives "Getafe
// (Madrid)", and a null or empty province gives "Getafe".
QString Texto(const db::Recordset& rs)
{
    const QString municipio = rs.value(1).toString();
    const QString provincia = rs.value(2).toString();
    return provincia.isEmpty() ? municipio : QStringLiteral("%1 (%2)").arg(municipio, provincia);
}

// The SQL must have exactly one placeholder. The result is column 0 of the first row.
qint64 ContarPor(db::Connection& con, const QString& sql, qint32 id)
{
    return con.Query(sql, {db::Value(id)}).value(0).toInt64();
}

} // namespace

qint64 MunicipioStore::Contar() const
{
    return m_con.Execute(QStringLiteral("SELECT Count(*) FROM Municipio")).value(0).toInt64();
}

std::optional<QString> MunicipioStore::NombreConProvincia(qint32 id) const
{
    db::Recordset rs = m_con.Query(kConProvincia + QStringLiteral(" WHERE m.IDMunicipio = ?"), {id});
    if (rs.isEOF())
        return std::nullopt;
    return Texto(rs);
}

QList<MunicipioStore::MunicipioConProvincia> MunicipioStore::Lista() const
{
    QList<MunicipioConProvincia> lista;
    db::Recordset rs = m_con.Execute(kConProvincia + QStringLiteral(" ORDER BY m.Nombre, p.Nombre"));
    while (!rs.EOF_()) {
        // The id is read as a 64-bit integer and narrowed to qint32.
        lista.append({qint32(rs.value(0).toInt64()), Texto(rs)});
        rs.MoveNext();
    }
    return lista;
}

MunicipioStore::Filas MunicipioStore::MunicipiosConProvincia() const
{
    Filas filas;
    for (const MunicipioConProvincia& m : Lista())
        filas.append({m.id, m.texto});
    return filas;
}

MunicipioStore::Filas MunicipioStore::Provincias() const
{
    // The id after the name keeps provinces of the same name in a fixed order.
    return LeerFilasClave(m_con.Query(QStringLiteral("SELECT IDProvincia, Nombre FROM Provincia ORDER BY Nombre, IDProvincia"), {}));
}

MunicipioStore::Filas MunicipioStore::MunicipiosDeProvincia(qint32 idProvincia) const
{
    return LeerFilasClave(m_con.Query(QStringLiteral("SELECT IDMunicipio, Nombre FROM Municipio WHERE CodProvincia = ? "
                                                     "ORDER BY Nombre, IDMunicipio"),
                                      {db::Value(idProvincia)}));
}

bool MunicipioStore::OtraProvinciaLlamada(const QString& nombre, qint32 excepto) const
{
    return !m_con.Query(QStringLiteral("SELECT IDProvincia FROM Provincia WHERE Nombre = ? AND IDProvincia <> ?"),
                        {db::Value(nombre), db::Value(excepto)})
                .isEOF();
}

bool MunicipioStore::OtroMunicipioLlamado(const QString& nombre, qint32 idProvincia, qint32 excepto) const
{
    return !m_con.Query(QStringLiteral("SELECT IDMunicipio FROM Municipio WHERE Nombre = ? AND CodProvincia = ? "
                                       "AND IDMunicipio <> ?"),
                        {db::Value(nombre), db::Value(idProvincia), db::Value(excepto)})
                .isEOF();
}

qint64 MunicipioStore::CuantosMunicipios(qint32 idProvincia) const
{
    return ContarPor(m_con, QStringLiteral("SELECT COUNT(*) FROM Municipio WHERE CodProvincia = ?"), idProvincia);
}

qint64 MunicipioStore::CuantasInstituciones(qint32 idMunicipio) const
{
    return ContarPor(m_con, QStringLiteral("SELECT COUNT(*) FROM Institucion WHERE CodMunicipio = ?"), idMunicipio);
}

qint64 MunicipioStore::CuantasPersonas(qint32 idMunicipio) const
{
    return ContarPor(m_con, QStringLiteral("SELECT COUNT(*) FROM Padron WHERE CodMunicipio = ?"), idMunicipio);
}

QStringList MunicipioStore::TablasConMunicipio() const
{
    QStringList tablas;
    db::SqliteStatement st(m_con.handle(),
                           "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                           "WHERE m.type = 'table' AND c.name = 'CodMunicipio' COLLATE NOCASE ORDER BY m.name");
    while (st.step())
        tablas << st.text(0);
    return tablas;
}

bool MunicipioStore::Existe(qint32 id) const
{
    return m_con.Query(QStringLiteral("SELECT IDMunicipio FROM Municipio WHERE IDMunicipio = ?"), {id}).RecordCount() > 0;
}

qint64 MunicipioStore::Fusionar(qint32 origen, qint32 destino)
{
    // A merge into itself is refused before any write opens.
    if (origen == destino)
        vb::ThrowInvalidCall(QStringLiteral("FusionarMunicipios"));
    Escritura escritura(m_con, {kTabla});
    // Read inside the write: another workstation may have deleted either
    // town since the user chose them.
    if (!Existe(origen) || !Existe(destino))
        vb::ThrowInvalidCall(QStringLiteral("FusionarMunicipios"));
    // Each table's changed rows add to the total, and only tables that changed are announced.
    // Three `Padron` rows and one `Institucion` row give 4, announcing both tables besides
    // `Municipio`.
    qint64 cambiadas = 0;
    for (const QString& tabla : TablasConMunicipio()) {
        const qint64 filas = m_con.Exec(
            QStringLiteral("UPDATE %1 SET CodMunicipio = ? WHERE CodMunicipio = ?").arg(db::JetName(tabla)),
            {destino, origen});
        if (filas > 0)
            escritura.Cambia(tabla);
        cambiadas += filas;
    }
    // The row is deleted only after every reference has moved, so no row is left pointing at the
    // removed id.
    m_con.Exec(QStringLiteral("DELETE FROM Municipio WHERE IDMunicipio = ?"), {origen});
    escritura.Commit();
    return cambiadas;
}

qint64 MunicipioStore::MunicipioImportado(const QString& municipio, const QString& provincia)
{
    // Returns 0 when no row matches, which is why 0 stands for "none" throughout this method.
    const auto id = [this](const QString& sql, const QList<db::Value>& valores) -> qint64 {
        db::Recordset rs = m_con.Query(sql, valores);
        return rs.isEOF() ? 0 : rs.value(0).toInt64();
    };
    // The INNER JOIN matches only a town that has a province row with that exact name.
    const qint64 existente = id(QStringLiteral("SELECT IDMunicipio FROM Municipio INNER JOIN Provincia ON "
                                               "Municipio.CodProvincia = Provincia.IDProvincia WHERE "
                                               "Municipio.Nombre = ? AND Provincia.Nombre = ?"),
                                {municipio, provincia});
    // An empty town name with no match returns 0 without opening a write.
    if (existente != 0 || municipio.isEmpty())
        return existente;
    Escritura escritura(m_con, {kTabla});
    qint64 idProvincia = 0;
    // With an empty province name, `idProvincia` stays 0, and the new town is stored with
    // `CodProvincia` 0.
    if (!provincia.isEmpty()) {
        idProvincia = id(QStringLiteral("SELECT IDProvincia FROM Provincia WHERE Nombre = ?"), {provincia});
        if (idProvincia == 0) {
            m_con.Exec(QStringLiteral("INSERT INTO Provincia (Nombre) VALUES (?)"), {provincia});
            // `LastInsertId` is read straight after the INSERT, before any other statement, so it
            // gives the province just made.
            idProvincia = m_con.LastInsertId();
            escritura.Cambia(QStringLiteral("Provincia"));
        }
    }
    m_con.Exec(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES (?, ?)"), {municipio, idProvincia});
    const qint64 nuevo = m_con.LastInsertId();
    escritura.Commit();
    return nuevo;
}
