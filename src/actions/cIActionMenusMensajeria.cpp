/*
 * Forwards messaging commands to the Mensajeria add-in; each one does nothing when DuenoDisponible
 * reports that owner unavailable. Only EnviarRecibirMensajes narrows its operation code to a byte
 * first; import and export pass the 16-bit code unchanged.
 */
#include "actions/DuenoAccion.h"
#include "actions/cIActionMenus.h"

#include "platform/pvapi/cCOperacion.h"
#include "platform/vb/VbError.h"
#include "core/App.h"

namespace {

// The exchange takes its operation as a byte: a code outside it is an
// overflow, never a code cut to another one.
quint8 OperacionByte(qint16 intOperacion)
{
    // For example, 255 becomes byte 255, while 256 or -1 raise the overflow instead of wrapping.
    if (intOperacion < 0 || intOperacion > 255)
        vb::ThrowOverflow();
    return quint8(intOperacion);
}

} // namespace

void cIActionMenus::ReenviarMensaje(qint32 lngID)
{
    // A missing add-in makes the command a no-op, with no message of its own here.
    if (DuenoDisponible(m_app, DuenoAccion::Mensajeria))
        m_app.gobjMensajeria->Capacidad<addins::IRegistrosMensajes>().ReenviarMensaje(lngID);
}

void cIActionMenus::EnviarRecibirMensajes(qint16 intOperacion)
{
    // The code is converted before the availability check, so an out-of-range code raises even
    // when the add-in is missing.
    const quint8 bytOperacion = OperacionByte(intOperacion);
    if (DuenoDisponible(m_app, DuenoAccion::Mensajeria))
        m_app.gobjMensajeria->Capacidad<addins::IIntercambioMensajes>().EnviarRecibirMensajes(bytOperacion);
}

void cIActionMenus::ImportarMensaje(qint16 intOperacion)
{
    if (DuenoDisponible(m_app, DuenoAccion::Mensajeria))
        m_app.gobjMensajeria->Capacidad<addins::IIntercambioMensajes>().ImportarMensaje(intOperacion);
}

void cIActionMenus::ExportarMensaje(qint16 intOperacion, qint32 lngID)
{
    if (DuenoDisponible(m_app, DuenoAccion::Mensajeria))
        m_app.gobjMensajeria->Capacidad<addins::IIntercambioMensajes>().ExportarMensaje(intOperacion, lngID);
}

// The server knows an installation by the program and its user.
void cIActionMenus::ConexionServidor()
{
    if (!DuenoDisponible(m_app, DuenoAccion::Mensajeria))
        return;
    // With title T and user U, the string is "T - U".
    const QString strIdentificacion = App::Title() + QStringLiteral(" - ") + m_app.gobjInfoConfig->Usuario;
    m_app.gobjMensajeria->Capacidad<addins::IIntercambioMensajes>().ConexionServidor(PVAPI::cCOperacion::CONEXION,
                                                                                     strIdentificacion);
}

void cIActionMenus::AsistenteCuentasCorreo()
{
    if (DuenoDisponible(m_app, DuenoAccion::Mensajeria))
        m_app.gobjMensajeria->Capacidad<addins::IIntercambioMensajes>().AsistenteCuentasCorreo();
}
