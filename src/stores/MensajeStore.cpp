/*
 * Looks up messages by id and finds or creates the message type for the office's notes, all
 * through the shared connection.
 */
#include "stores/MensajeStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/Escritura.h"

qint64 MensajeStore::TipoNota()
{
    const QString nota = QStringLiteral("Nota");
    // The write is opened before the lookup, so the check and the insert belong to one write. When
    // the type is found, the function returns before Commit and nothing has been written.
    Escritura escritura(m_con, {QStringLiteral("TipoMensaje")});
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDTipoMensaje FROM TipoMensaje WHERE Codigo = ?"), {nota});
    if (!rs.isEOF())
        return rs.value(0).toInt64();
    m_con.Exec(QStringLiteral("INSERT INTO TipoMensaje (Codigo) VALUES (?)"), {nota});
    // The id is read right after the insert and before Commit.
    const qint64 id = m_con.LastInsertId();
    escritura.Commit();
    return id;
}

std::optional<QString> MensajeStore::Bandeja(qint64 idMensaje) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Nodo FROM Mensaje WHERE IDMensaje = ?"), {idMensaje});
    if (rs.isEOF())
        return std::nullopt;
    // A Null node gives an empty string rather than nothing, so a message with no node stays
    // distinct from a message that is gone.
    return rs.value(0).isNull() ? QString() : rs.value(0).toString();
}

std::optional<InfoMensaje> MensajeStore::Info(qint64 idMensaje) const
{
    // The join on the type means a message whose type row is missing returns no row, and so
    // nothing.
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Remitente, Destinatario, Descripcion FROM Mensaje, TipoMensaje "
                                                  "WHERE IDMensaje = ? AND CodTipoMensaje = IDTipoMensaje"),
                                   {db::Value(idMensaje)});
    if (rs.isEOF())
        return std::nullopt;
    return InfoMensaje{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()};
}
