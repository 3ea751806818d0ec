#include "stores/PadronStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/NombrePersona.h"

namespace {

QString Texto(const db::Value& valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

QList<PersonaLista> PadronStore::Donantes() const
{
    QList<PersonaLista> personas;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT IDPadron, Nombre, PrimerApellido, SegundoApellido, "
                                                       "codTipoPersonaModelo182 "
                                                       "FROM Padron, Padron_TipoPersona "
                                                       "WHERE Padron.IDPadron = Padron_TipoPersona.CodPadron AND "
                                                       "Padron_TipoPersona.CodTipoPersona = ? "
                                                       "ORDER BY PrimerApellido, SegundoApellido"),
                                        {kDonante});
         !rs.isEOF(); rs.MoveNext())
        personas.append({qint32(rs.value(0).toInt64()), Texto(rs.value(1)), Texto(rs.value(2)), Texto(rs.value(3)),
                         nombre_persona::EsEntidad(rs.value(4))});
    return personas;
}
