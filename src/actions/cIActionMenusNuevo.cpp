/*
 * Creates a new record for a tree node kind. TablaNuevo maps each kind to the owner (D) the action
 * needs, a frame (M) and the function to run. Nuevo dispatches through DespacharAccion with id 0,
 * since no record exists yet. Four accounting heading kinds share one factory, NuevoEpigrafe,
 * which binds two numbers into a closure. Creating cash receipts also sends them to the printer.
 */
#include "actions/DespacharAccion.h"
#include "actions/cIActionMenus.h"

#include "platform/pvapi/cCOrigen.h"

namespace {

using addins::IDocumentosDonativos;
using addins::IRegistrosBancos;
using addins::IRegistrosContabilidad;
using addins::IRegistrosDonativos;
using addins::IRegistrosLibros;
using addins::IRegistrosMensajes;
using addins::IRegistrosParroquia;
using D = DuenoAccion;
using M = MarcoAccion;

// A new heading of the structure shown in the window's accounting tree.
std::function<void(ArgumentosAccion&)> NuevoEpigrafe(qint32 lngDocumento, qint32 lngNaturaleza)
{
    // Both numbers are captured by value, so each row keeps its own pair; blnCancelar is local and
    // its value after the call is not read.
    return [lngDocumento, lngNaturaleza](ArgumentosAccion& a) {
        bool blnCancelar = false;
        cIActionMenus(a.app, &a.ventana).NuevoEpigrafe(lngDocumento, lngNaturaleza, blnCancelar);
    };
}

const TablaAcciones& TablaNuevo()
{
    // Built once on the first call and shared by reference afterwards; it sits in the anonymous
    // namespace, so only this file sees it. Banco alone runs under M::Predeterminado and passes
    // App::Title() to NuevoBanco.
    static const TablaAcciones tabla = {
        {TipoNodo::Solicitudes, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevasolicitud(a.strTextDescription); }},
        {TipoNodo::Libros, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevolibro(a.strTextDescription); }},
        {TipoNodo::Partidas, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevapartida(a.strTextDescription); }},
        {TipoNodo::Banco, D::Bancos, M::Predeterminado,
         [](ArgumentosAccion& a) { a.Bancos<IRegistrosBancos>().NuevoBanco(App::Title()); }},
        {TipoNodo::Caritativo, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             // Donors created from this node get the CARITATIVO origin.
             a.Vodidazaz<IRegistrosDonativos>().NuevoDonante(PVAPI::cCOrigen::CARITATIVO);
         }},
        {TipoNodo::Institucion, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().NuevaInstitucion(a.conLocal(), a.info()); }},
        {TipoNodo::Presentador, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().NuevoPresentador(); }},
        {TipoNodo::TipoDonativo, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().NuevoTipoDonativo(); }},
        {TipoNodo::Remesa, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IDocumentosDonativos>().GenerarRemesa(); }},
        {TipoNodo::Recibos, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             // The receipts just created go to the printer.
             const addins::ColeccionRecibos recibos =
                 a.Vodidazaz<IDocumentosDonativos>().GenerarReciboCaja();
             // An empty collection skips printing; otherwise a temporary cIActionMenus over the
             // same application and window prints it.
             if (!recibos.isEmpty())
                 cIActionMenus(a.app, &a.ventana).ImprimirRecibos(recibos);
         }},
        {TipoNodo::Municipio, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().NuevoMunicipio(a.conLocal(), a.info()); }},
        {TipoNodo::Provincia, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().NuevaProvincia(a.conLocal(), a.info()); }},
        {TipoNodo::Padron, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoEmpadronado(); }},
        {TipoNodo::Colaborador, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoColaborador(); }},
        {TipoNodo::Cargo, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoCargo(); }},
        {TipoNodo::Actividad, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevaActividad(); }},
        {TipoNodo::BandejaEntrada, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
        {TipoNodo::BandejaSalida, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
        {TipoNodo::ElementosEnviados, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
        {TipoNodo::Asientos, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             // New accounting records are tied to the company from a.empresaSeleccionada() and
             // read the accounting configuration.
             a.Contabilidad<IRegistrosContabilidad>().NuevoAsiento(a.configContab(), a.empresaSeleccionada());
         }},
        {TipoNodo::AsientoPredefinido, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             // Predefined entries and budgets follow the same pattern as entries.
             a.Contabilidad<IRegistrosContabilidad>().NuevoAsientoPredefinido(a.configContab(),
                                                                              a.empresaSeleccionada());
         }},
        {TipoNodo::Presupuesto, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().NuevoPresupuesto(a.configContab(), a.empresaSeleccionada());
         }},
        {TipoNodo::Cuentas, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { cIActionMenus(a.app, &a.ventana).NuevaCuenta(); }},
        {TipoNodo::Subcuentas, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { cIActionMenus(a.app, &a.ventana).NuevaSubcuenta(); }},
        {TipoNodo::Activo, D::Contabilidad, M::Espera, NuevoEpigrafe(1, 1)},
        {TipoNodo::Pasivo, D::Contabilidad, M::Espera, NuevoEpigrafe(1, 2)},
        {TipoNodo::Debe, D::Contabilidad, M::Espera, NuevoEpigrafe(2, 3)},
        {TipoNodo::Haber, D::Contabilidad, M::Espera, NuevoEpigrafe(2, 4)},
        {TipoNodo::Grupos, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { a.Contabilidad<IRegistrosContabilidad>().NuevoGrupo(a.configContab()); }},
    };
    return tabla;
}

} // namespace

// strTextDescription is a non-const reference; the book-register rows hand it to the add-in's
// creation calls.
void cIActionMenus::Nuevo(TipoNodo tipo, QString& strTextDescription)
{
    // No record exists yet, so the id is 0. It is a named variable because ArgumentosAccion is
    // built from it, just as Eliminar builds it from the caller's id.
    qint32 sinRegistro = 0;
    ArgumentosAccion argumentos{m_app, Ventana(), sinRegistro, strTextDescription};
    // Only the kinds listed in TablaNuevo have a row; Empresas, for one, has none here.
    DespacharAccion(TablaNuevo(), tipo, argumentos);
}
