/*
 * Runs the Tools menu's accounting commands on the company selected in EstadoPrincipal.
 * FilaEmpresa is the common check: it reads the company's year row and, when the row is gone,
 * clears the selection, refreshes the list and throws VbError 3021 to the caller; HayEmpresa puts
 * the no-company message in front of it. Closing, totals, consolidation, renumbering and
 * replacement use a fresh cContabilidad, the wizards the program's shared object, and link
 * hand-overs the donations object.
 */
#include "mainwindow/HerramientasContabilidad.h"

#include "core/EstadoPrincipal.h"
#include "core/denDuzediv.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cContabilidad.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/pvapi/cCOrigen.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "stores/EmpresaStore.h"
#include "stores/InstitucionStore.h"

using Herramientas = addins::IHerramientasContabilidad;

EjercicioEmpresa HerramientasContabilidad::FilaEmpresa()
{
    // The store is built on the accounting connection at each call, so the row read is the
    // database's current one.
    const std::optional<EjercicioEmpresa> ejercicio =
        EmpresaStore(m_c.den.conContabilidad).Ejercicio(m_c.estado.mlngCodEmpresaSeleccionada);
    if (!ejercicio) {
        // quitarEmpresa is optional, but actualizarLista is called without a check, so an empty
        // one would throw std::bad_function_call.
        if (m_c.quitarEmpresa)
            m_c.quitarEmpresa();
        // The company's lists lost their query: no table changed, the list
        // shown must read its query again.
        m_c.actualizarLista();
        throw vb::VbError(3021, QStringLiteral("La empresa seleccionada ya no existe en la contabilidad. "
                                               "Seleccione otra empresa en la lista de empresas."));
    }
    return *ejercicio;
}

bool HerramientasContabilidad::HayEmpresa()
{
    if (m_c.estado.mlngCodEmpresaSeleccionada == 0) {
        ui::MsgBox(QStringLiteral("¡No hay ninguna empresa seleccionada!\r\n\r\n"
                                  "Seleccione una empresa en la lista de empresas de la contabilidad."),
                   ui::vbOKOnly + ui::vbExclamation);
        return false;
    }
    // Called for its check alone: a vanished company throws out of HayEmpresa instead of returning
    // false.
    FilaEmpresa();
    return true;
}

Herramientas* HerramientasContabilidad::Contabilidad() const
{
    // Without the program's accounting object the user gets the not-available notice and the
    // wizards do nothing.
    if (!m_c.gobjContabilidad) {
        ui::AvisoNoDisponible();
        return nullptr;
    }
    return &m_c.gobjContabilidad->Capacidad<Herramientas>();
}

std::unique_ptr<addins::cContabilidad> HerramientasContabilidad::NuevaContabilidad() const
{
    // Built on the local, reports and accounting connections plus the configuration info; the
    // caller owns the result.
    return addins::CrearObjeto<addins::cContabilidad>(
        {m_c.den.conLocal, m_c.den.conInformes, m_c.den.conContabilidad, m_c.info});
}

void HerramientasContabilidad::TraspasarEnlace(quint8 bytOrigen, qint32 lngEmpresa)
{
    if (!m_c.gobjVodidazaz) {
        ui::AvisoNoDisponible();
        return;
    }
    // Example: with company 5 closed and chained to 6, the link goes from 5 to 6 and lngEmpresa is
    // ignored; with 5 open and lngEmpresa 6, it goes from 6 to 5.
    const qint32 seleccionada = m_c.estado.mlngCodEmpresaSeleccionada;
    const EjercicioEmpresa empresa = FilaEmpresa();
    if (empresa.EjercicioCerrado) {
        m_c.gobjVodidazaz->Capacidad<addins::IEnlaceContable>().TraspasaEnlace(seleccionada,
                                                                              empresa.CodEmpresaSiguiente, bytOrigen);
    } else {
        m_c.gobjVodidazaz->Capacidad<addins::IEnlaceContable>().TraspasaEnlace(lngEmpresa, seleccionada, bytOrigen);
    }
}

void HerramientasContabilidad::CambiarEnlace()
{
    if (HayEmpresa())
        TraspasarEnlace(PVAPI::cCOrigen::PRINCIPAL, 0);
}

bool HerramientasContabilidad::EnlazadaA(qint32 lngEmpresa) const
{
    return InstitucionStore(m_c.den.conLocal).HayEnlaceConEmpresa(lngEmpresa);
}

void HerramientasContabilidad::CerrarAbrirEjercicio()
{
    if (!HayEmpresa())
        return;
    // Made before the branch and released when the command ends, whichever way the year goes.
    const std::unique_ptr<addins::cContabilidad> contabilidad = NuevaContabilidad();
    // The state flag, not the company row, decides whether this opens or closes.
    if (m_c.estado.mblnEjercicioCerrado)
        Abrir(contabilidad->Capacidad<Herramientas>());
    else
        Cerrar(contabilidad->Capacidad<Herramientas>());
}

void HerramientasContabilidad::Abrir(Herramientas& contabilidad)
{
    const qint32 empresa = m_c.estado.mlngCodEmpresaSeleccionada;
    // Read before AbrirEjercicio, so a vanished company throws before anything is reopened.
    const qint32 siguiente = FilaEmpresa().CodEmpresaSiguiente;
    if (!contabilidad.AbrirEjercicio(m_c.estado.mobjConfigContab, empresa))
        return;
    // TraspasarEnlace branches on the row's EjercicioCerrado; with the row open again it moves the
    // link from siguiente back to empresa.
    m_c.estado.mblnEjercicioCerrado = false;
    // The year is open again: the link the close handed to the next company
    // comes back, when that company holds it.
    if (siguiente != 0 && EnlazadaA(siguiente))
        TraspasarEnlace(PVAPI::cCOrigen::CIERRE_EJERCICIO, siguiente);
}

// The new company is the one the close chained to the closed company, not
// the highest id, which may be another workstation's. The add-in ends its
// own transactions: nothing left open is committed for it. Our accounting
// stand-in moves the link inside the close's own transaction (both
// databases at once), so none is left on the closed company here; this
// hand-over serves an add-in that leaves it to the program.
void HerramientasContabilidad::Cerrar(Herramientas& contabilidad)
{
    const qint32 empresa = m_c.estado.mlngCodEmpresaSeleccionada;
    if (!contabilidad.CerrarEjercicio(m_c.estado.mobjConfigContab, empresa))
        return;
    // Checked after the close succeeds: with the row now closed, TraspasarEnlace passes the link
    // on to CodEmpresaSiguiente.
    if (EnlazadaA(empresa))
        TraspasarEnlace(PVAPI::cCOrigen::CIERRE_EJERCICIO, 0);
    m_c.estado.mblnEjercicioCerrado = true;
    // Zero means no chained company, and then no question is asked.
    const qint32 nueva = FilaEmpresa().CodEmpresaSiguiente;
    ui::Beep();
    if (nueva != 0
        && ui::MsgBox(QStringLiteral("¿Desea seleccionar la nueva empresa?"), ui::vbYesNo + ui::vbQuestion)
               == ui::vbYes) {
        // Accepting switches the selection and rebuilds the company nodes; declining keeps the
        // closed company selected with mblnEjercicioCerrado true.
        m_c.estado.mlngCodEmpresaSeleccionada = nueva;
        m_c.actualizarNodosEmpresa();
    }
}

void HerramientasContabilidad::RecalcularTotales()
{
    if (!HayEmpresa())
        return;
    NuevaContabilidad()->Capacidad<Herramientas>().RecalcularTotales(m_c.estado.mobjConfigContab,
                                                                     m_c.estado.mlngCodEmpresaSeleccionada);
}

void HerramientasContabilidad::Consolidar()
{
    // Consolidation runs without any company check, and the cancel flag the add-in may set is not
    // read afterwards.
    bool blnCancelar = false;
    NuevaContabilidad()->Capacidad<Herramientas>().ConsolidarEmpresas(m_c.estado.mobjConfigContab, blnCancelar);
}

void HerramientasContabilidad::CopiarDatos()
{
    Herramientas* contabilidad = Contabilidad();
    if (!contabilidad)
        return;
    bool blnCancelar = false;
    // Unlike Exportar and Importar, the copy wizard also gets the selected company, which may be
    // 0.
    contabilidad->AsistenteCopiarDatos(m_c.estado.mobjConfigContab, blnCancelar, m_c.estado.mlngCodEmpresaSeleccionada);
}

void HerramientasContabilidad::Exportar()
{
    Herramientas* contabilidad = Contabilidad();
    if (!contabilidad)
        return;
    bool blnCancelar = false;
    contabilidad->AsistenteExportar(m_c.estado.mobjConfigContab, blnCancelar);
}

void HerramientasContabilidad::Importar()
{
    Herramientas* contabilidad = Contabilidad();
    if (!contabilidad)
        return;
    bool blnCancelar = false;
    contabilidad->AsistenteImportar(m_c.estado.mobjConfigContab, blnCancelar);
}

void HerramientasContabilidad::Renumerar()
{
    if (!HayEmpresa())
        return;
    NuevaContabilidad()->Capacidad<Herramientas>().RenumerarAsientos(m_c.estado.mobjConfigContab,
                                                                     m_c.estado.mlngCodEmpresaSeleccionada);
}

void HerramientasContabilidad::SustituirSubcuenta()
{
    if (!HayEmpresa())
        return;
    NuevaContabilidad()->Capacidad<Herramientas>().MoverSubctaDiario(m_c.estado.mobjConfigContab,
                                                                     m_c.estado.mlngCodEmpresaSeleccionada);
}
