#include "stores/MensajeStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

std::optional<InfoMensaje> MensajeStore::Info(qint64 idMensaje) const
{
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Remitente, Destinatario, Descripcion FROM Mensaje, TipoMensaje "
                                                  "WHERE IDMensaje = ? AND CodTipoMensaje = IDTipoMensaje"),
                                   {db::Value(idMensaje)});
    if (rs.isEOF())
        return std::nullopt;
    return InfoMensaje{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()};
}
