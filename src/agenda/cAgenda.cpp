/*
 * Checks and writes a task's new start and end after a move or resize in the planner, turning
 * planner slot numbers into stored "hhmm" times.
 */
#include "agenda/cAgenda.h"

#include "agenda/cCAgenda.h"
#include "platform/db/DbErrors.h"
#include "platform/vb/VbError.h"
#include "stores/TareaStore.h"

cAgenda::cAgenda(db::Connection& conLocal) : m_con(conLocal) {}

void cAgenda::ActualizaTarea(qint32 IDTarea, qint16 HoraInicio, qint16 HoraFin, const QString& Origen)
{
    const cCAgenda codigos;
    if (Origen != codigos.EventoMOVE && Origen != codigos.EventoRESIZE)
        vb::ThrowInvalidCall();
    // Slots run 1 to 25 and slot n begins at hour n-1, so 25 is the end of the day; an empty or
    // reversed range is refused.
    if (HoraInicio < 1 || HoraInicio >= HoraFin || HoraFin > 25)
        vb::ThrowInvalidCall();
    // A false result from the store is reported as a task that no longer exists.
    if (!TareaStore(m_con).ActualizarHoras(IDTarea, HoraDeSlot(HoraInicio), HoraDeSlot(HoraFin)))
        throw vb::VbError(db::err::NoCurrentRecord,
                          QStringLiteral("La tarea ya no existe: puede que se haya eliminado desde otro puesto."));
}

QString cAgenda::HoraDeSlot(int slot)
{
    // Example: slot 10 gives "0900"; slot 25 gives "2359".
    if (slot >= 25)
        return QStringLiteral("2359");
    return QStringLiteral("%1").arg(slot - 1, 2, 10, QLatin1Char('0')) + QStringLiteral("00");
}

QString cAgenda::HoraParaGuardar(const QString& hhmm)
{
    return hhmm == u"2400" ? QStringLiteral("2359") : hhmm;
}
