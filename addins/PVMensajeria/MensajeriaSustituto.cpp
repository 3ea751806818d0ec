/*
 * Runs the messaging commands on the local database through the record dialogs. A new message, its
 * properties, deletion and forwarding open or remove message records. Sending and receiving,
 * import, export, server connection and the account wizard only show the not-available notice. Two
 * helpers are shared by the record commands: MensajeNuevo prepares an outgoing record, and Leer
 * loads a stored one or reports why it cannot. The macro at the end exports the class as the
 * add-in.
 */
#include "PVMensajeria/MensajeriaSustituto.h"

#include "comun/AvisoNoDisponible.h"
#include "comun/TablasRegistroMensajes.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/Fechas.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "comun/ModuloDeUnaClase.h"
#include "stores/MensajeStore.h"

namespace addins {

using widgets::DialogoRegistro;
using widgets::DialogoRegistroDatos;

namespace {

// A message written here: in the outbox, from the user of the run.
DialogoRegistroDatos MensajeNuevo(const PVAPI::cInfoConfiguracion& objInfoConfig)
{
    // The new record uses the editable message definition, with Remitente preset to the configured
    // user.
    DialogoRegistroDatos mensaje(TablasRegistroMensajes::Mensaje());
    mensaje.Nuevo();
    mensaje.EstablecerValor(QStringLiteral("Remitente"), objInfoConfig.Usuario);
    return mensaje;
}

// The message's row as stored; false (and the user told) when it is gone.
bool Leer(db::Connection& conLocal, qint32 lngID, DialogoRegistroDatos& mensaje)
{
    // When `Cargar` throws `DialogoRegistroError`, its text is shown and false is returned, so the
    // caller opens no dialog.
    try {
        mensaje.Cargar(conLocal, lngID);
        return true;
    } catch (const widgets::DialogoRegistroError& error) {
        widgets::DialogoRegistroEjecutor::Mensaje(error.texto(), ui::vbOKOnly + ui::vbExclamation);
        return false;
    }
}

} // namespace

void MensajeriaSustituto::NoDisponible(const char* funcion)
{
    // Function names come from ASCII literals, so Latin-1 decoding is enough.
    AvisoNoDisponible(QStringLiteral("PVMensajeria"), QString::fromLatin1(funcion));
}

void MensajeriaSustituto::NuevoMensaje()
{
    DialogoRegistroDatos mensaje = MensajeNuevo(objInfoConfig());
    DialogoRegistro::Editar(conLocal(), mensaje);
}

void MensajeriaSustituto::PropiedadesMensaje(qint32 lngID)
{
    // Only a message still in the outbox can be changed; one received or
    // sent is shown as it is.
    const bool enSalida = MensajeStore(conLocal()).Bandeja(lngID) == TablasRegistroMensajes::BandejaSalida();
    // An outbox message gets the `Mensaje` definition; any other gets `MensajeLeido`.
    DialogoRegistroDatos mensaje(enSalida ? TablasRegistroMensajes::Mensaje() : TablasRegistroMensajes::MensajeLeido());
    if (Leer(conLocal(), lngID, mensaje))
        DialogoRegistro::Editar(conLocal(), mensaje);
}

void MensajeriaSustituto::EliminarMensaje(qint32 lngID)
{
    // `EliminarRegistro` asks this question before deleting.
    DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroMensajes::Mensaje(), lngID,
                                      QStringLiteral("¿Desea eliminar el mensaje seleccionado?"));
}

void MensajeriaSustituto::ReenviarMensaje(qint32 lngID)
{
    // The original is loaded with the `MensajeLeido` definition, the same one used for any message
    // outside the outbox.
    DialogoRegistroDatos original(TablasRegistroMensajes::MensajeLeido());
    if (!Leer(conLocal(), lngID, original))
        return;
    DialogoRegistroDatos reenvio = MensajeNuevo(objInfoConfig());
    // The forwarded body is a header with sender, recipient and send date, a blank line, then the
    // original text. Lines end in CRLF. The stored date text is converted with `FechaTextoAFecha`
    // for display.
    const QString texto = QStringLiteral("----- Mensaje reenviado -----\r\nDe: %1\r\nPara: %2\r\nFecha: %3\r\n\r\n%4")
                              .arg(original.Valor(QStringLiteral("Remitente")).toString(),
                                   original.Valor(QStringLiteral("Destinatario")).toString(),
                                   vb::FechaTextoAFecha(original.Valor(QStringLiteral("FechaEnvio")).toString()),
                                   original.Valor(QStringLiteral("Descripcion")).toString());
    reenvio.EstablecerValor(QStringLiteral("Descripcion"), texto);
    // The forward is edited as a new message of the user under its own title. The original is left
    // untouched.
    DialogoRegistro::Editar(conLocal(), reenvio, QStringLiteral("Reenviar mensaje"));
}

void MensajeriaSustituto::EnviarRecibirMensajes(quint8)
{
    // The operation argument is ignored; only the notice is shown.
    NoDisponible("EnviarRecibirMensajes");
}

void MensajeriaSustituto::ImportarMensaje(qint16)
{
    NoDisponible("ImportarMensaje");
}

void MensajeriaSustituto::ExportarMensaje(qint16, qint32)
{
    NoDisponible("ExportarMensaje");
}

void MensajeriaSustituto::ConexionServidor(qint16, const QString&)
{
    NoDisponible("ConexionServidor");
}

void MensajeriaSustituto::AsistenteCuentasCorreo()
{
    NoDisponible("AsistenteCuentasCorreo");
}

} // namespace addins

DUZ_EXPORTAR_COMPLEMENTO(addins::MensajeriaSustituto)
