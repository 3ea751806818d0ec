/*
 * Donation-document and parish-book menu actions. Each one checks through DuenoDisponible that its
 * owner, Vodidazaz for donations or GestPar for books, can be used, and returns early otherwise.
 * It then calls the matching capability of that add-in object on m_app. All but
 * AnularDesanularPartida hold a PunteroEspera during the call.
 */
#include "actions/DuenoAccion.h"
#include "actions/IVentanaAcciones.h"
#include "actions/PunteroEspera.h"
#include "actions/cIActionMenus.h"

#include "core/App.h"

// ------------------------------------------------------------ donations

void cIActionMenus::ModeloHacienda()
{
    // The report control is fetched before the availability check, so the window is asked for it
    // even when the action ends early.
    PVAPI::IControlInforme& crptInformes = Ventana().crptInformes();
    if (!DuenoDisponible(m_app, DuenoAccion::Vodidazaz))
        return;
    PunteroEspera puntero;
    m_app.gobjVodidazaz->Capacidad<addins::IDocumentosDonativos>().ModeloHacienda(crptInformes);
}

void cIActionMenus::ExportarTotales()
{
    if (!DuenoDisponible(m_app, DuenoAccion::Vodidazaz))
        return;
    PunteroEspera puntero;
    m_app.gobjVodidazaz->Capacidad<addins::IDocumentosDonativos>().ExportarTotales();
}

void cIActionMenus::GenerarCertificado()
{
    if (!DuenoDisponible(m_app, DuenoAccion::Vodidazaz))
        return;
    PunteroEspera puntero;
    m_app.gobjVodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarCertificado();
}

void cIActionMenus::GenerarDisco(qint32 lngIDRemesa)
{
    if (!DuenoDisponible(m_app, DuenoAccion::Vodidazaz))
        return;
    PunteroEspera puntero;
    // The remittance id is passed on unchanged; this action does no check of its own on it.
    m_app.gobjVodidazaz->Capacidad<addins::IDocumentosDonativos>().GenerarDisco(lngIDRemesa);
}

// ------------------------------------------------------------ parish books

void cIActionMenus::ImportarSolicitudes(const QString& strTextDescription, qint32 lngIDSolicitud)
{
    if (!DuenoDisponible(m_app, DuenoAccion::GestPar))
        return;
    PunteroEspera puntero;
    m_app.gobjGestPar->Capacidad<addins::IComandosLibros>().ImportarSolicitudes(strTextDescription, lngIDSolicitud);
    // MantenerAlTerminar runs after the import, so the wait pointer stays on past this method. If
    // the add-in call throws, this line is never reached.
    puntero.MantenerAlTerminar();
}

void cIActionMenus::AntiguaPartida(const QString& strTextDescription)
{
    if (!DuenoDisponible(m_app, DuenoAccion::GestPar))
        return;
    PunteroEspera puntero;
    m_app.gobjGestPar->Capacidad<addins::IComandosLibros>().AntiguaPartida(strTextDescription);
}

void cIActionMenus::CerrarLibro(addins::Sacramento sacramento, qint32 lngID)
{
    if (!DuenoDisponible(m_app, DuenoAccion::GestPar))
        return;
    PunteroEspera puntero;
    m_app.gobjGestPar->Capacidad<addins::IComandosLibros>().CerrarLibro(sacramento, lngID);
}

// The add-in's dialog sets the pointer itself; the action never touches it.
void cIActionMenus::AnularDesanularPartida(qint32 lngID, const QString& strTextDescription)
{
    if (!DuenoDisponible(m_app, DuenoAccion::GestPar))
        return;
    m_app.gobjGestPar->Capacidad<addins::IComandosLibros>().AnularPartidas(lngID, strTextDescription);
}
