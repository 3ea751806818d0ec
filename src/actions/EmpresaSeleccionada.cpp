/*
 * Keeps the main window's company node and state in step with the selected company: it relabels
 * the node, clears the selection when the company goes, and locks and points the nodes at a newly
 * selected one.
 */
#include "actions/EmpresaSeleccionada.h"

#include "actions/IVentanaAcciones.h"
#include "core/EstadoPrincipal.h"
#include "navigation/ConsultasNodo.h"
#include "stores/EmpresaStore.h"

namespace {

bool EsSeleccionada(IVentanaAcciones& ventana, qint32 lngID)
{
    // An id of 0 never matches, since 0 is what Quitar leaves when no company is selected.
    return lngID != 0 && lngID == ventana.Estado().mlngCodEmpresaSeleccionada;
}

} // namespace

void EmpresaSeleccionada::Reetiquetar(IVentanaAcciones& ventana, db::Connection& conContabilidad, qint32 lngID)
{
    if (!EsSeleccionada(ventana, lngID))
        return;
    // A company the accounting database no longer has leaves the label unchanged.
    if (const std::optional<FichaEmpresa> empresa = EmpresaStore(conContabilidad).Ficha(lngID))
        NodoEmpresa::Rotular(ventana, NodoEmpresa::Rotulo(*empresa));
}

void EmpresaSeleccionada::Quitar(IVentanaAcciones& ventana, db::Connection& conLocal, qint32 lngID)
{
    if (!EsSeleccionada(ventana, lngID))
        return;
    EstadoPrincipal& estado = ventana.Estado();
    // The node shows "<>" and the selection and closed-year flag are cleared before the lock is
    // released and the company's nodes emptied.
    NodoEmpresa::Rotular(ventana, QStringLiteral("<>"));
    estado.mlngCodEmpresaSeleccionada = 0;
    estado.mblnEjercicioCerrado = false;
    ventana.LiberarBloqueoEmpresa();
    ConsultasNodo::VaciarEmpresa(estado.gcolNodo, conLocal);
}

void EmpresaSeleccionada::ActualizarNodos(IVentanaAcciones& ventana, db::Connection& conLocal,
                                          db::Connection& conContabilidad)
{
    // The selected company is locked before its nodes are pointed at it.
    ventana.BloquearEmpresa();
    EstadoPrincipal& estado = ventana.Estado();
    const qint32 lngID = estado.mlngCodEmpresaSeleccionada;
    ConsultasNodo::ApuntarAEmpresa(estado.gcolNodo, conLocal, lngID, estado.mobjConfigContab.TrabajarConPesetas());

    // When the company is not found, the label is emptied and the closed-year flag keeps its
    // previous value.
    QString rotulo;
    if (const std::optional<FichaEmpresa> empresa = EmpresaStore(conContabilidad).Ficha(lngID)) {
        rotulo = NodoEmpresa::Rotulo(*empresa);
        estado.mblnEjercicioCerrado = empresa->EjercicioCerrado;
    }
    NodoEmpresa::Rotular(ventana, rotulo);
}
