/*
 * Accounting menu actions that forward to the accounting add-in, plus two link actions on the
 * donations add-in. Each action first gets its add-in through Objeto, which shows the
 * not-available notice and yields null when the add-in is absent; the action then returns without
 * doing anything. The heading, account and company calls pass the window's accounting
 * configuration, and often its structure tree, to a capability of the add-in, together with the
 * selected company code. The account and sub-account dialogs share EnCuentas. Name and code
 * lookups through CuentaStore skip the add-in call when they find nothing.
 */
#include "actions/IVentanaAcciones.h"
#include "actions/PunteroEspera.h"
#include "actions/cIActionMenus.h"

#include "core/EstadoPrincipal.h"
#include "core/cConfigContabilidad.h"
#include "platform/addins/cContabilidad.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/ui/AvisoNoDisponible.h"
#include "core/App.h"
#include "stores/CuentaStore.h"

#include <QTreeWidget>

#include <optional>

namespace {

// The add-in's object, or the not-available answer when it is not installed.
template <class T>
T* Objeto(const std::unique_ptr<T>& objeto)
{
    // The notice is shown here, so each caller only has to test the returned pointer and return.
    if (!objeto)
        ui::AvisoNoDisponible();
    return objeto.get();
}

// The structure tree's selected node, if any.
QTreeWidgetItem* NodoSeleccionado(QTreeWidget& trvConta)
{
    const QList<QTreeWidgetItem*> seleccion = trvConta.selectedItems();
    // With several nodes selected, only the first in the list is used; an empty selection yields
    // null.
    return seleccion.isEmpty() ? nullptr : seleccion.first();
}

} // namespace

void cIActionMenus::NuevoEpigrafe(qint32 lngDocumento, qint32 lngNaturaleza, bool& blnCancelar)
{
    addins::cContabilidad* contabilidad = Objeto(m_app.gobjContabilidad);
    if (!contabilidad)
        return;
    const PunteroEspera puntero;
    EstadoPrincipal& estado = Ventana().Estado();
    const qint32 lngEmpresa = estado.mlngCodEmpresaSeleccionada;
    // blnCancelar goes straight through, so the add-in's cancel answer reaches the caller.
    contabilidad->Capacidad<addins::IEstructuraContable>().NuevoEpigrafe(
        estado.mobjConfigContab, Ventana().ArbolContabilidad(), lngEmpresa, lngDocumento, lngNaturaleza, blnCancelar);
}

void cIActionMenus::EditarEpigrafe(qint32 lngDocumento, bool& blnCancelar)
{
    addins::cContabilidad* contabilidad = Objeto(m_app.gobjContabilidad);
    if (!contabilidad)
        return;
    const PunteroEspera puntero;
    EstadoPrincipal& estado = Ventana().Estado();
    const qint32 lngEmpresa = estado.mlngCodEmpresaSeleccionada;
    contabilidad->Capacidad<addins::IEstructuraContable>().EditarEpigrafe(
        estado.mobjConfigContab, Ventana().ArbolContabilidad(), lngEmpresa, lngDocumento, blnCancelar);
}

// A heading's key begins with a lower-case "e"; any other node is an
// account, whose key is "c" and its code.
void cIActionMenus::EliminarEpigrafe(qint32)
{
    // The qint32 argument is not used; what gets removed depends only on the tree's current
    // selection.
    addins::cContabilidad* contabilidad = Objeto(m_app.gobjContabilidad);
    if (!contabilidad)
        return;
    const PunteroEspera puntero;
    cConfigContabilidad& objConfig = Ventana().Estado().mobjConfigContab;
    QTreeWidget& trvConta = Ventana().ArbolContabilidad();
    const qint32 lngEmpresa = Ventana().Estado().mlngCodEmpresaSeleccionada;
    const QTreeWidgetItem* nodo = NodoSeleccionado(trvConta);
    // With no selected node there is nothing to remove, and no message is shown.
    if (!nodo)
        return;
    // Example: the key "c5720" gives the code "5720" after mid(1), and that code is looked up for
    // the selected company. The key "e3" takes the heading branch instead.
    const QString clave = nodo->data(0, Qt::UserRole).toString();
    db::Connection& con = m_app.den.conContabilidad;
    if (clave.startsWith(QLatin1Char('e'))) {
        // The heading call gets no key: it receives the tree itself.
        contabilidad->Capacidad<addins::IEstructuraContable>().EliminarEpigrafe(objConfig, trvConta, lngEmpresa);
        return;
    }
    // A lookup that finds nothing calls nothing.
    const std::optional<qint32> cuenta = CuentaStore(con).IdCuenta(clave.mid(1), lngEmpresa);
    if (!cuenta)
        return;
    // The add-in receives the account id found by the lookup, not the code from the key.
    contabilidad->Capacidad<addins::ICuentasContabilidad>().EliminarCuenta(objConfig, lngEmpresa, *cuenta, &trvConta);
}

// Accounts and sub-accounts of the window's selected company: the add-in's
// dialog with a cancel flag of its own; the hourglass stays for the
// caller's list reload.
template <class Llamar>
void EnCuentas(const std::unique_ptr<addins::cContabilidad>& objeto, IVentanaAcciones& ventana, Llamar llamar)
{
    addins::cContabilidad* contabilidad = Objeto(objeto);
    if (!contabilidad)
        return;
    PunteroEspera puntero;
    puntero.MantenerAlTerminar();
    bool blnCancelar = false;
    EstadoPrincipal& estado = ventana.Estado();
    const qint32 lngEmpresa = estado.mlngCodEmpresaSeleccionada;
    // llamar chooses which account dialog opens. The configuration and company are read just
    // before the call.
    llamar(contabilidad->Capacidad<addins::ICuentasContabilidad>(), estado.mobjConfigContab, lngEmpresa,
           blnCancelar);
}

void cIActionMenus::NuevaCuenta()
{
    // EnCuentas calls llamar before it returns, so no captured value has to outlive this call.
    EnCuentas(m_app.gobjContabilidad, Ventana(),
              [](auto& c, cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& cancelar) {
                  c.NuevaCuenta(objConfig, lngEmpresa, cancelar);
              });
}

void cIActionMenus::EditarCuenta(qint32 lngCuenta)
{
    // lngCuenta is captured by reference. The lambda runs inside EnCuentas, while the parameter
    // still exists.
    EnCuentas(m_app.gobjContabilidad, Ventana(),
              [&](auto& c, cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& cancelar) {
                  c.EditarCuenta(objConfig, lngEmpresa, lngCuenta, cancelar);
              });
}

void cIActionMenus::NuevaSubcuenta()
{
    EnCuentas(m_app.gobjContabilidad, Ventana(),
              [](auto& c, cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& cancelar) {
                  c.NuevaSubcuenta(objConfig, lngEmpresa, cancelar);
              });
}

void cIActionMenus::EditarSubcuenta(qint32 lngSubcuenta)
{
    EnCuentas(m_app.gobjContabilidad, Ventana(),
              [&](auto& c, cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& cancelar) {
                  c.EditarSubcuenta(objConfig, lngEmpresa, lngSubcuenta, cancelar);
              });
}

void cIActionMenus::AsignarCuenta(const QString& strNaturaleza, bool& blnCancelar)
{
    addins::cContabilidad* contabilidad = Objeto(m_app.gobjContabilidad);
    if (!contabilidad)
        return;
    EstadoPrincipal& estado = Ventana().Estado();
    const qint32 lngEmpresa = estado.mlngCodEmpresaSeleccionada;
    // The nature is given by name. An unknown name finds no id, so the add-in is not called and
    // blnCancelar keeps the value the caller gave it.
    const std::optional<qint32> naturaleza = CuentaStore(m_app.den.conContabilidad).IdNaturaleza(strNaturaleza);
    if (naturaleza)
        contabilidad->Capacidad<addins::IEstructuraContable>().AsignarCuenta(
            estado.mobjConfigContab, Ventana().ArbolContabilidad(), lngEmpresa, *naturaleza, blnCancelar);
}

void cIActionMenus::DesasignarCuenta(const QString& strNaturaleza)
{
    addins::cContabilidad* contabilidad = Objeto(m_app.gobjContabilidad);
    if (!contabilidad)
        return;
    EstadoPrincipal& estado = Ventana().Estado();
    const qint32 lngEmpresa = estado.mlngCodEmpresaSeleccionada;
    // Same lookup as AsignarCuenta: a name with no id ends here silently, with no message.
    const std::optional<qint32> naturaleza = CuentaStore(m_app.den.conContabilidad).IdNaturaleza(strNaturaleza);
    if (naturaleza)
        contabilidad->Capacidad<addins::IEstructuraContable>().DesasignarCuenta(
            estado.mobjConfigContab, Ventana().ArbolContabilidad(), lngEmpresa, *naturaleza);
}

void cIActionMenus::NuevaEmpresa(qint32& lngCodNuevaEmpr)
{
    addins::cContabilidad* contabilidad = Objeto(m_app.gobjContabilidad);
    if (!contabilidad)
        return;
    const PunteroEspera puntero;
    // If the add-in is missing, the early return leaves lngCodNuevaEmpr untouched. Otherwise it
    // always receives this local, which stays 0 unless the add-in sets it.
    qint32 nueva = 0;
    contabilidad->Capacidad<addins::IEmpresasContabilidad>().NuevaEmpresa(Ventana().Estado().mobjConfigContab, nueva);
    lngCodNuevaEmpr = nueva;
}

void cIActionMenus::EnlaceContabilidad()
{
    // Both link actions use the donations add-in, not the accounting one. A missing add-in gets
    // the notice and nothing more.
    if (addins::cVodidazaz* vodidazaz = Objeto(m_app.gobjVodidazaz))
        vodidazaz->Capacidad<addins::IEnlaceContable>().EnlaceContabilidad();
}

void cIActionMenus::EnlaceContabManual()
{
    if (addins::cVodidazaz* vodidazaz = Objeto(m_app.gobjVodidazaz))
        vodidazaz->Capacidad<addins::IEnlaceContable>().EnlaceContabManual();
}
