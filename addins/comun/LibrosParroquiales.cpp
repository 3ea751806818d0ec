#include "comun/LibrosParroquiales.h"

#include "platform/ui/UiConstants.h"
#include "platform/vb/Fechas.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "recorddialogs/DialogoRegistroEleccion.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/LibroStore.h"

#include <QDate>

namespace addins {

using widgets::DialogoRegistroEjecutor;

namespace {

void Avisar(const QString& texto)
{
    DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + ui::vbExclamation);
}

bool Preguntar(const QString& texto)
{
    return DialogoRegistroEjecutor::Mensaje(texto, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) == ui::vbYes;
}

const QString kCambiadoMientras =
    QStringLiteral("¡Otro puesto lo ha cambiado mientras tanto! No se ha guardado nada: vuelva a intentarlo.");

} // namespace

void LibrosParroquiales::CerrarLibro(db::Connection& con, Sacramento sacramento, qint64 idLibro)
{
    LibroStore libros(con);
    const auto libro = libros.Estado(sacramento, idLibro);
    if (!libro) {
        Avisar(QStringLiteral("¡El libro ya no existe: otro puesto lo ha eliminado!"));
        return;
    }
    if (libro->cerrado) {
        Avisar(QStringLiteral("¡El libro «%1» ya está cerrado!").arg(libro->nombre));
        return;
    }
    if (!Preguntar(QStringLiteral("¿Desea cerrar el libro «%1»?\r\n\r\nUn libro cerrado no admite partidas nuevas.")
                       .arg(libro->nombre)))
        return;
    if (!libros.Cerrar(sacramento, idLibro))
        Avisar(kCambiadoMientras);
}

void LibrosParroquiales::AnularOValidar(db::Connection& con, Sacramento sacramento, qint64 idPartida)
{
    LibroStore libros(con);
    const std::optional<bool> anulada = libros.Anulada(sacramento, idPartida);
    if (!anulada) {
        Avisar(QStringLiteral("¡La partida ya no existe: otro puesto la ha eliminado!"));
        return;
    }
    if (!Preguntar(*anulada ? QStringLiteral("¿Desea que la partida anulada vuelva a ser válida?")
                            : QStringLiteral("¿Desea anular la partida seleccionada?")))
        return;
    if (!libros.CambiarAnulada(sacramento, idPartida, !*anulada))
        Avisar(kCambiadoMientras);
}

void LibrosParroquiales::PasarSolicitud(db::Connection& con, Sacramento sacramento, qint64 idSolicitud)
{
    widgets::DialogoRegistroEleccion::Textos textos;
    textos.titulo = QStringLiteral("Pasar una solicitud al libro");
    textos.pregunta = QStringLiteral("Elija la solicitud que se escribe en el libro.");
    textos.etiqueta = QStringLiteral("Solicitud");
    textos.usar = QStringLiteral("&Pasar al libro");
    textos.propuesta = idSolicitud;
    QString elegida;
    const qint64 solicitud = widgets::DialogoRegistroEleccion::Elegir(
        con, TablasRegistroLibros::ConsultaSolicitudes(sacramento), textos, nullptr, &elegida);
    if (solicitud == widgets::DialogoRegistroEleccion::Nueva) {
        Avisar(QStringLiteral("¡No hay solicitudes de este sacramento que pasar al libro!"));
        return;
    }
    if (solicitud == widgets::DialogoRegistroEleccion::Cancelada)
        return;
    // A request is made before the sacrament: its entry is written once the
    // sacrament has been celebrated.
    const QDate fecha = vb::FechaTextoADate(LibroStore(con).FechaPartida(sacramento, solicitud));
    if (fecha.isValid() && fecha > QDate::currentDate()
        && !Preguntar(QStringLiteral("La solicitud «%1» es para el %2, un día que todavía no ha llegado.\r\n\r\n"
                                     "¿Desea pasarla al libro de todos modos?")
                          .arg(elegida, vb::DateAFecha(fecha))))
        return;
    widgets::DialogoRegistroDatos datos(TablasRegistroLibros::SolicitudALibro(sacramento));
    try {
        datos.Cargar(con, solicitud);
    } catch (const widgets::DialogoRegistroError& error) {
        Avisar(error.texto());
        return;
    }
    if (!widgets::DialogoRegistro::Editar(con, datos))
        return;
    // What moved where: the request, its book, folio and number.
    const auto libro = LibroStore(con).Estado(sacramento, datos.Valor(QStringLiteral("CodLibro")).toInt64());
    DialogoRegistroEjecutor::Mensaje(
        QStringLiteral("La solicitud «%1» se ha pasado al libro «%2»: folio %3, número %4.")
            .arg(elegida, libro ? libro->nombre : QString(), datos.Valor(QStringLiteral("Folio")).toString(),
                 datos.Valor(QStringLiteral("Numero")).toString()),
        ui::vbOKOnly + ui::vbInformation);
}

} // namespace addins
