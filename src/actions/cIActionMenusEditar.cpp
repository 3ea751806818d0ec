/*
 * Edit actions for the main window's nodes, chosen by node type from a table. Each row pairs a
 * TipoNodo with a DuenoAccion owner, a MarcoAccion value and a callable. The callable opens that
 * owner's edit or properties dialog with the node's id. Editar packs the application, the window,
 * the id and the description into ArgumentosAccion and hands them, with the table and the type, to
 * DespacharAccion. The table is built on first use as a function-local static.
 */
#include "actions/DespacharAccion.h"
#include "actions/DigitosControlBanco.h"
#include "actions/EmpresaSeleccionada.h"
#include "actions/cIActionMenus.h"

#include "platform/pvapi/cCOrigen.h"
#include "stores/BancoStore.h"

namespace {

using addins::IEmpresasContabilidad;
using addins::IRegistrosBancos;
using addins::IRegistrosContabilidad;
using addins::IRegistrosDonativos;
using addins::IRegistrosLibros;
using addins::IRegistrosMensajes;
using addins::IRegistrosParroquia;
using D = DuenoAccion;
using M = MarcoAccion;

// The bank dialog, told which branches it may not delete (the banks' store
// reads them); when the bank's codes changed, the control digits of its
// accounts are computed again.
void EditarBanco(ArgumentosAccion& a)
{
    // lngID is the bank's id here. The branches the store returns are read before the dialog opens
    // and passed into it.
    db::Recordset rsSucursales = BancoStore(a.conLocal()).SucursalesNoEliminables(a.lngID);
    // The flag starts false, so a dialog that reports no change leaves the control digits alone.
    bool blnCambiado = false;
    a.Bancos<IRegistrosBancos>().EditaBanco(a.lngID, App::Title(), rsSucursales, blnCambiado);
    // The digits of the bank's accounts are recomputed only when the dialog reports a change,
    // using the service object that the table row checked for.
    if (blnCambiado)
        RecalcularDigitosControl(a.conLocal(), a.Duzediv(), a.lngID);
}

void EditarEmpresa(ArgumentosAccion& a)
{
    // The id is copied into a constant before the dialog runs, and the relabel uses that copy, not
    // a.lngID.
    const qint32 lngIDEmpresa = a.lngID;
    a.Contabilidad<IEmpresasContabilidad>().EditaEmpresa(a.configContab(), a.lngID);
    // This runs after every edit, since EditaEmpresa reports no change flag here.
    EmpresaSeleccionada::Reetiquetar(a.ventana, a.conContabilidad(), lngIDEmpresa);
}

const TablaAcciones& TablaEditar()
{
    // The static table is built on the first call and reused on every later one.
    static const TablaAcciones tabla = {
        {TipoNodo::Solicitudes, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) {
             // The book rows pass the node's description along with its id.
             a.GestPar<IRegistrosLibros>().PropiedadesSolicitudes(a.lngID, a.strTextDescription);
         }},
        {TipoNodo::Partidas, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().PropiedadesPartida(a.lngID, a.strTextDescription);
         }},
        {TipoNodo::Libros, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().PropiedadesLibro(a.lngID, a.strTextDescription);
         }},
        // The control digits come from the service object, so both must be there.
        {TipoNodo::Banco, D::Bancos, M::Predeterminado,
         [](ArgumentosAccion& a) {
             // The row's owner covers the banks add-in; this second check covers the service
             // object. If it fails, the action ends with no dialog. This is the only row with
             // M::Predeterminado.
             if (DuenoDisponible(a.app, D::Duzediv))
                 EditarBanco(a);
         }},
        {TipoNodo::Caritativo, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             // Charitable donors open in the shared donor dialog, which is told their origin
             // through PVAPI::cCOrigen::CARITATIVO.
             a.Vodidazaz<IRegistrosDonativos>().EditaDonante(PVAPI::cCOrigen::CARITATIVO, a.lngID);
         }},
        {TipoNodo::Institucion, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().EditaInstitucion(a.conLocal(), a.lngID, a.info()); }},
        {TipoNodo::Presentador, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EditaPresentador(a.lngID); }},
        {TipoNodo::TipoDonativo, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EditaTipoDonativo(a.lngID); }},
        {TipoNodo::Remesa, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             // For a remittance node, the edit opens its receipts by the remittance id.
             a.Vodidazaz<IRegistrosDonativos>().EditaRecibosRemesa(a.lngID);
         }},
        {TipoNodo::Municipio, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().EditaMunicipio(a.conLocal(), a.lngID, a.info()); }},
        {TipoNodo::Provincia, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().EditaProvincia(a.conLocal(), a.lngID, a.info()); }},
        {TipoNodo::Colaborador, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaColaborador(a.lngID); }},
        {TipoNodo::Padron, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaEmpadronado(a.lngID); }},
        {TipoNodo::Cargo, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaCargo(a.lngID); }},
        {TipoNodo::Actividad, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaActividad(a.lngID); }},
        {TipoNodo::BandejaEntrada, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
        {TipoNodo::BandejaSalida, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
        {TipoNodo::ElementosEnviados, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
        {TipoNodo::Empresas, D::Contabilidad, M::Espera, EditarEmpresa},
        {TipoNodo::Asientos, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             // The accounting rows pass the window's accounting configuration with the id.
             a.Contabilidad<IRegistrosContabilidad>().EditarAsiento(a.configContab(), a.lngID);
         }},
        {TipoNodo::AsientoPredefinido, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EditarAsientoPredefinido(a.configContab(), a.lngID);
         }},
        {TipoNodo::Presupuesto, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EditarPresupuesto(a.configContab(), a.lngID);
         }},
        {TipoNodo::Grupos, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { a.Contabilidad<IRegistrosContabilidad>().EditarGrupo(a.configContab(), a.lngID); }},
    };
    return tabla;
}

} // namespace

void cIActionMenus::Editar(TipoNodo tipo, qint32& lngID, QString& strTextDescription)
{
    // Ventana() is read once here and travels in the arguments to every row.
    ArgumentosAccion argumentos{m_app, Ventana(), lngID, strTextDescription};
    // Apart from the extra bank check, the rows do not test their owner; the owner and MarcoAccion
    // values go to DespacharAccion with the row.
    DespacharAccion(TablaEditar(), tipo, argumentos);
}
