// The document prints of the action class: each hands the record to the
// printing module with the main window's report control, its enabled state
// and the program's connections and add-in.

#include "actions/IVentanaAcciones.h"
#include "actions/cIActionMenus.h"

#include "platform/addins/cVodidazaz.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "printing/ExpedientesMatrimonio.h"
#include "printing/ImpresionesPartidas.h"
#include "printing/PrepararPagina.h"
#include "printing/cInformes.h"
#include "core/App.h"

namespace {

// Gathers what the printing code needs from the application and the window: the report control,
// both connections, the configuration, two add-in objects, and the program's path and title. A
// fresh context is built for each print call, so it reflects the add-ins loaded at that moment.
ContextoImpresion Contexto(App& app, IVentanaAcciones& ventana)
{
    ContextoImpresion ctx;
    ctx.control = &ventana.crptInformes();
    ctx.conLocal = &app.den.conLocal;
    ctx.conInformes = &app.den.conInformes;
    // get() yields a null pointer when the owning object is empty, so config, duzediv and gestPar
    // may be null here.
    ctx.config = app.gobjInfoConfig.get();
    ctx.duzediv = app.gobjDuzediv.get();
    ctx.gestPar = app.gobjGestPar.get();
    // The add-in context is emplaced only when there is a configuration object; otherwise
    // complementos stays empty.
    if (app.gobjInfoConfig)
        ctx.complementos.emplace(app.ContextoComplementos());
    ctx.appPath = App::Path();
    ctx.appTitle = App::Title();
    // The lambda keeps a reference to the window, so the context is only good while that window
    // lives; each call through habilitar reaches ventana.Habilitar.
    ctx.habilitar = [&ventana](bool habilitada) { ventana.Habilitar(habilitada); };
    // This is a pointer rather than a copy, so the printing side sees the application's own flag,
    // not a snapshot.
    ctx.impresionEnCurso = &app.impresionEnCurso;
    return ctx;
}

} // namespace

void cIActionMenus::Imprimir(DocumentoRegistro documento, qint32 lngID, const QString& strDescripcion)
{
    // Maps each document kind to its print method; a value with no case here prints nothing. The
    // two marriage documents take only the id and drop the description.
    switch (documento) {
    case DocumentoRegistro::Libro: ImprimirLibro(lngID, strDescripcion); break;
    case DocumentoRegistro::IndiceLibro: ImprimirIndiceLibro(lngID, strDescripcion); break;
    case DocumentoRegistro::CertificadoLiteral: ImprimirCertificadoLiteralPartida(lngID, strDescripcion); break;
    case DocumentoRegistro::Certificado: ImprimirCertificadoPartida(lngID, strDescripcion); break;
    case DocumentoRegistro::Volante: ImprimirVolante(lngID, strDescripcion); break;
    case DocumentoRegistro::Partida: ImprimirPartida(lngID, strDescripcion); break;
    case DocumentoRegistro::Notificacion: ImprimirNotificacion(lngID, strDescripcion); break;
    case DocumentoRegistro::SolicitudDatos: ImprimirSolicitudPartidaDatos(lngID, strDescripcion); break;
    case DocumentoRegistro::ComunicacionMatrimonio: ImprimirComunicacionMatrimonio(lngID); break;
    case DocumentoRegistro::ExhortoAmonestaciones: ImprimirExhortoAmonestacionesMatrimonio(lngID); break;
    }
}

void cIActionMenus::ImprimirExpediente(ExpedienteMatrimonio expediente, const QString& strClave)
{
    // Marriage file documents are chosen by the key strClave, not by a numeric id; Resumen maps to
    // ImprimirResumenMatrimonio and Resumen2 to its own method.
    switch (expediente) {
    case ExpedienteMatrimonio::Formato1: ImprimirExpedienteFormato1(strClave); break;
    case ExpedienteMatrimonio::Formato2: ImprimirExpedienteFormato2(strClave); break;
    case ExpedienteMatrimonio::Formato3: ImprimirExpedienteFormato3(strClave); break;
    case ExpedienteMatrimonio::Resumen: ImprimirResumenMatrimonio(strClave); break;
    case ExpedienteMatrimonio::Resumen2: ImprimirResumenMatrimonio2(strClave); break;
    }
}

void cIActionMenus::ImprimirLibro(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirLibro(lngID, strDescripcion);
}

void cIActionMenus::ImprimirIndiceLibro(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirIndiceLibro(lngID, strDescripcion);
}

// This is the one record print that takes no id, and it goes through cInformes rather than
// ImpresionesPartidas.
void cIActionMenus::ImprimirPartidaSinLibro()
{
    cInformes(Contexto(m_app, Ventana())).ImprimirPartidaSinLibro();
}

void cIActionMenus::ImprimirPartida(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirPartida(lngID, strDescripcion);
}

void cIActionMenus::ImprimirVolante(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirVolante(lngID, strDescripcion);
}

void cIActionMenus::ImprimirNotificacion(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirNotificacion(lngID, strDescripcion);
}

void cIActionMenus::ImprimirSolicitudPartidaDatos(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirSolicitudPartidaDatos(lngID, strDescripcion);
}

void cIActionMenus::ImprimirCertificadoPartida(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirCertificadoPartida(lngID, strDescripcion);
}

void cIActionMenus::ImprimirCertificadoLiteralPartida(qint32 lngID, const QString& strDescripcion)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirCertificadoLiteralPartida(lngID, strDescripcion);
}

void cIActionMenus::ImprimirComunicacionMatrimonio(qint32 lngID)
{
    ImpresionesPartidas(Contexto(m_app, Ventana())).ImprimirComunicacionMatrimonio(lngID);
}

void cIActionMenus::ImprimirRecibos(const QList<qint32>& colRecibos)
{
    // An empty list returns before any context is built or the printing module is reached.
    if (colRecibos.isEmpty())
        return;
    cInformes(Contexto(m_app, Ventana())).ImprimirRecibos(colRecibos);
}

void cIActionMenus::ImprimirExhortoAmonestacionesMatrimonio(qint32 lngID)
{
    // The exhorto goes through cInformes, unlike the marriage communication, which uses
    // ImpresionesPartidas.
    cInformes(Contexto(m_app, Ventana())).ImprimirExhortoAmonestacionesMatrimonio(lngID);
}

void cIActionMenus::ImprimirExpedienteFormato1(const QString& strClave)
{
    // Each file format passes the application value from gobjConstante() along with the context
    // and the key.
    expedientes::ImprimirExpediente(Contexto(m_app, Ventana()), expedientes::Documento::Formato1, strClave,
                                    m_app.gobjConstante().Aplicacion());
}

void cIActionMenus::ImprimirExpedienteFormato2(const QString& strClave)
{
    expedientes::ImprimirExpediente(Contexto(m_app, Ventana()), expedientes::Documento::Formato2, strClave,
                                    m_app.gobjConstante().Aplicacion());
}

void cIActionMenus::ImprimirExpedienteFormato3(const QString& strClave)
{
    expedientes::ImprimirExpediente(Contexto(m_app, Ventana()), expedientes::Documento::Formato3, strClave,
                                    m_app.gobjConstante().Aplicacion());
}

void cIActionMenus::ImprimirResumenMatrimonio(const QString& strClave)
{
    // The first summary is printed as Documento::Resumen1, the second as Resumen2.
    expedientes::ImprimirExpediente(Contexto(m_app, Ventana()), expedientes::Documento::Resumen1, strClave,
                                    m_app.gobjConstante().Aplicacion());
}

void cIActionMenus::ImprimirResumenMatrimonio2(const QString& strClave)
{
    expedientes::ImprimirExpediente(Contexto(m_app, Ventana()), expedientes::Documento::Resumen2, strClave,
                                    m_app.gobjConstante().Aplicacion());
}

void cIActionMenus::PrepararPagina()
{
    // Page setup needs only the configuration and the title; every other field of the context
    // keeps its default.
    ContextoImpresion ctx;
    ctx.config = m_app.gobjInfoConfig.get();
    ctx.appTitle = App::Title();
    impresion::PrepararPagina(ctx);
}

void cIActionMenus::ImprimirRecibosCaja(qint32 lngIDRecibo)
{
    // Without the Vodidazaz add-in there are no receipts to read, so the user gets the
    // not-available notice instead.
    if (!m_app.gobjVodidazaz) {
        ui::AvisoNoDisponible();
        return;
    }
    // The add-in returns the receipts for lngIDRecibo. An empty collection prints nothing, and
    // ImprimirRecibos would also return early on it.
    const addins::ColeccionRecibos recibos =
        m_app.gobjVodidazaz->Capacidad<addins::IDocumentosDonativos>().ImprimirRecibosCaja(lngIDRecibo);
    if (!recibos.isEmpty())
        ImprimirRecibos(recibos);
}
