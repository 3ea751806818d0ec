/*
 * Reads and updates the settings table Informacion through its first row. When there is no row,
 * readers answer unknown (nullopt) or false. Writers run one UPDATE over the whole table inside an
 * Escritura and commit only when some row changed.
 */
#include "stores/InformacionStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"

namespace {

// Keeps Null apart from false, so a column never set reads as unknown rather than as not
// installed.
std::optional<bool> SiNo(const db::Value& valor)
{
    if (valor.isNull())
        return std::nullopt;
    return valor.toBool();
}

} // namespace

std::optional<QString> InformacionStore::Version() const
{
    db::Recordset rs = m_con.Execute(QStringLiteral("SELECT Version FROM Informacion"));
    if (rs.isEOF() || rs.value(0).isNull())
        return std::nullopt;
    return rs.value(0).toString();
}

bool InformacionStore::GestionContable() const
{
    db::Recordset rs = m_con.Execute(QStringLiteral("SELECT GestionContable FROM Informacion"));
    // With no row, the answer is false.
    return !rs.isEOF() && rs.value(0).toBool();
}

ComplementosInformacion InformacionStore::Complementos() const
{
    db::Recordset rs =
        m_con.Execute(QStringLiteral("SELECT Vodidazaz, GestionParroquial, Contabilidad FROM Informacion"));
    // With no row, all three stay unknown.
    if (rs.isEOF())
        return {};
    return {SiNo(rs.value(0)), SiNo(rs.value(1)), SiNo(rs.value(2))};
}

void InformacionStore::GuardarComplemento(Complemento complemento, bool instalado)
{
    // The column names come from this table, never from a caller.
    QString asignacion;
    switch (complemento) {
    case Complemento::Vodidazaz: asignacion = QStringLiteral("Vodidazaz = ?"); break;
    case Complemento::GestionParroquial: asignacion = QStringLiteral("GestionParroquial = ?"); break;
    case Complemento::Contabilidad:
        // Uninstalling accounting also switches GestionContable off. The extra false appended
        // below binds to that second marker, after the new state.
        asignacion = instalado ? QStringLiteral("Contabilidad = ?") : QStringLiteral("Contabilidad = ?, GestionContable = ?");
        break;
    }
    QList<db::Value> valores{db::Value(instalado)};
    if (complemento == Complemento::Contabilidad && !instalado)
        valores << db::Value(false);
    // Without the row nothing changes, and nothing is announced.
    Escritura escritura(m_con, {kTabla});
    if (m_con.Exec(QStringLiteral("UPDATE Informacion SET ") + asignacion, valores) > 0)
        escritura.Commit();
}

std::optional<QString> InformacionStore::TipoAplicacion() const
{
    // With no row or a Null value, the answer is nullopt rather than an empty string.
    db::Recordset rs = m_con.Execute(QStringLiteral("SELECT TipoAplicacion FROM Informacion"));
    if (rs.isEOF() || rs.value(0).isNull())
        return std::nullopt;
    return rs.value(0).toString();
}

void InformacionStore::GuardarTipoAplicacion(const QString& tipo)
{
    Escritura escritura(m_con, {kTabla});
    // As in GuardarComplemento, an UPDATE that touches no row leaves the write uncommitted, so it
    // rolls back.
    if (m_con.Exec(QStringLiteral("UPDATE Informacion SET TipoAplicacion = ?"), {db::Value(tipo)}) > 0)
        escritura.Commit();
}
