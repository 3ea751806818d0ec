/*
 * Builds the two message record definitions from one builder that differs only in read-only mode,
 * and keeps each in a function-local static shared by every caller. A message being created is put
 * in the outbox and dated today. When it is first written it gets the office's note type, which
 * the message lists rely on.
 */
#include "comun/TablasRegistroMensajes.h"

#include "platform/db/Connection.h"
#include "platform/vb/Fechas.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "stores/MensajeStore.h"

#include <QDate>

namespace addins {

using namespace widgets;

namespace {

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Messages written here are notes of this office; the message lists show the
// code of their type, so every message has one.
qint64 TipoNota(db::Connection& con)
{
    return MensajeStore(con).TipoNota();
}

// `leido` makes the whole dialog read-only; the sections, fields and hooks are otherwise the same
// in both definitions.
std::shared_ptr<DefinicionRegistro> Construir(bool leido)
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo mensaje");
    d->titulo = L("Mensaje");
    d->nombre = L("el mensaje");
    d->soloLectura = leido;
    d->secciones = {SeccionPrincipal(L("Mensaje"), L("IDMensaje"))};
    d->campos = {
        CampoTexto(L("De"), L("Remitente"), 255),
        CampoTexto(L("Para"), L("Destinatario"), 255).Obligatorio(),
        CampoFecha(L("Fecha"), L("FechaEnvio")).SoloLectura(),
        CampoMemo(L("Mensaje"), L("Descripcion")).Obligatorio(),
    };
    // Runs only for a new record, before the user types anything, so the tray and the date are set
    // without a field of their own on the form.
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("Nodo"), TablasRegistroMensajes::BandejaSalida());
        datos.EstablecerValor(L("FechaEnvio"), vb::DateAFechaTexto(QDate::currentDate()));
    };
    // Only a new row gets the type, so saving an existing message never changes the type it was
    // stored with.
    d->ganchos.antesDeEscribir = [](db::Connection& con, DialogoRegistroDatos& datos) {
        if (datos.EsNuevo())
            datos.EstablecerValor(L("CodTipoMensaje"), TipoNota(con));
    };
    return d;
}

} // namespace

QString TablasRegistroMensajes::BandejaSalida()
{
    return L("BandejaSalida");
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroMensajes::Mensaje()
{
    static const std::shared_ptr<const DefinicionRegistro> definicion = Construir(false);
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroMensajes::MensajeLeido()
{
    static const std::shared_ptr<const DefinicionRegistro> definicion = Construir(true);
    return definicion;
}

} // namespace addins
