/*
 * Deletes the record behind a tree node. TablaEliminar holds one row per node kind, giving the
 * owner (D) that the action calls into, a frame (M) and the function to run. Eliminar packs the
 * application, window, id and description into ArgumentosAccion and hands them to DespacharAccion
 * with the table. Most rows pass the id straight to an add-in call. Two kinds use local helpers:
 * institutions open the program's own removal dialog, and companies must also update the window
 * once the add-in reports a removal. The table is built once and shared by every call.
 */
#include "actions/DespacharAccion.h"
#include "actions/EmpresaSeleccionada.h"
#include "actions/VentanaDeshabilitada.h"
#include "actions/cIActionMenus.h"

#include "dialogs/frmEliminaInstitucion.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"

#include <QApplication>

namespace {

using addins::ICuentasContabilidad;
using addins::IEmpresasContabilidad;
using addins::IRegistrosContabilidad;
using addins::IRegistrosDonativos;
using addins::IRegistrosLibros;
using addins::IRegistrosMensajes;
using addins::IRegistrosParroquia;
using D = DuenoAccion;
using M = MarcoAccion;

// The institution removal dialog is the whole command: it asks, removes
// and closes; the window stays enabled, the dialog being modal.
void MostrarEliminaInstitucion(ArgumentosAccion& a)
{
    // The parent is whatever window is active when the command runs, and the form receives both
    // the local and the accounting connections.
    frmEliminaInstitucion forma(a.conLocal(), a.conContabilidad(), QApplication::activeWindow());
    // mlngID is filled before Form_Load is called, so the load step already has the institution's
    // id.
    forma.mlngID = a.lngID;
    forma.Form_Load();
    widgets::DialogoRegistroEjecutor::Ejecutar(forma);
}

// The window is enabled again before the tree and the node model change.
void EliminarEmpresa(ArgumentosAccion& a)
{
    // Quitar is given the id as read here, before the add-in call, whatever EliminaEmpresa does
    // with a.lngID.
    const qint32 lngIDEmpresa = a.lngID;
    // Starts false, so the window's tree keeps the company unless the add-in reports that it
    // removed it.
    bool blnEliminada = false;
    {
        // The guard lives only for this inner block, so its destructor runs at the closing brace,
        // before Quitar touches the tree.
        VentanaDeshabilitada deshabilitada(a.ventana);
        a.Contabilidad<IEmpresasContabilidad>().EliminaEmpresa(a.configContab(), a.lngID, blnEliminada);
    }
    if (blnEliminada)
        EmpresaSeleccionada::Quitar(a.ventana, a.conLocal(), lngIDEmpresa);
}

} // namespace

const TablaAcciones& cIActionMenus::TablaEliminar()
{
    // Function-local static: it is built on the first call, which C++ makes thread-safe, and every
    // later call gets the same object by reference.
    static const TablaAcciones tabla = {
        {TipoNodo::Solicitudes, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             // Book-register rows pass strTextDescription to the add-in call along with the id.
             a.GestPar<IRegistrosLibros>().EliminarSolicitud(a.lngID, a.strTextDescription);
         }},
        {TipoNodo::Partidas, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().EliminarPartida(a.lngID, a.strTextDescription);
         }},
        {TipoNodo::Libros, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().EliminarLibro(a.lngID, a.strTextDescription);
         }},
        {TipoNodo::Banco, D::Bancos, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             // The id is copied into a local, and a temporary cIActionMenus over the same
             // application and window runs DeleteBanco with it.
             qint32 lngIDBanco = a.lngID;
             cIActionMenus(a.app, &a.ventana).DeleteBanco(lngIDBanco);
         }},
        {TipoNodo::Caritativo, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaDonante(a.lngID); }},
        {TipoNodo::Institucion, D::Programa, M::Espera, MostrarEliminaInstitucion},
        {TipoNodo::Presentador, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaPresentador(a.lngID); }},
        {TipoNodo::TipoDonativo, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaTipoDonativo(a.lngID); }},
        {TipoNodo::Remesa, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Vodidazaz<IRegistrosDonativos>().EliminaRemesa(a.lngID);
         }},
        {TipoNodo::Recibos, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Vodidazaz<IRegistrosDonativos>().EliminaRecibosCaja(a.lngID);
         }},
        {TipoNodo::Municipio, D::Duzediv, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Duzediv().EliminaMunicipio(a.conLocal(), a.lngID); }},
        {TipoNodo::Provincia, D::Duzediv, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Duzediv().EliminaProvincia(a.conLocal(), a.lngID); }},
        {TipoNodo::Padron, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaEmpadronado(a.lngID); }},
        {TipoNodo::Colaborador, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaColaborador(a.lngID); }},
        {TipoNodo::Cargo, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaCargo(a.lngID); }},
        {TipoNodo::Actividad, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaActividad(a.lngID); }},
        {TipoNodo::BandejaEntrada, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }},
        {TipoNodo::BandejaSalida, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }},
        {TipoNodo::ElementosEnviados, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }},
        {TipoNodo::Empresas, D::Contabilidad, M::Espera, EliminarEmpresa},
        {TipoNodo::Asientos, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             // Accounting calls take the accounting configuration from a.configContab() along with
             // the record id.
             a.Contabilidad<IRegistrosContabilidad>().EliminarAsiento(a.configContab(), a.lngID);
         }},
        {TipoNodo::AsientoPredefinido, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EliminarAsientoPredefinido(a.configContab(), a.lngID);
         }},
        {TipoNodo::Presupuesto, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EliminarPresupuesto(a.configContab(), a.lngID);
         }},
        {TipoNodo::Cuentas, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             // Accounts are deleted within a company: the id from a.empresaSeleccionada() is
             // passed next to the account id, with nullptr as the last argument.
             qint32 lngEmpresa = a.empresaSeleccionada();
             a.Contabilidad<ICuentasContabilidad>().EliminarCuenta(a.configContab(), lngEmpresa, a.lngID, nullptr);
         }},
        {TipoNodo::Subcuentas, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             // Subaccounts take the same company id as accounts but no fourth argument.
             a.Contabilidad<ICuentasContabilidad>().EliminarSubcuenta(a.configContab(), a.empresaSeleccionada(),
                                                                      a.lngID);
         }},
        {TipoNodo::Grupos, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             // Groups, like the three message trays and companies, run under M::Espera rather than
             // M::EsperaDeshabilitada.
             a.Contabilidad<IRegistrosContabilidad>().EliminarGrupo(a.configContab(), a.lngID);
         }},
    };
    return tabla;
}

// lngID and strTextDescription arrive by non-const reference and go into ArgumentosAccion as they
// are; tipo goes to DespacharAccion with the table to select the row.
void cIActionMenus::Eliminar(TipoNodo tipo, qint32& lngID, QString& strTextDescription)
{
    ArgumentosAccion argumentos{m_app, Ventana(), lngID, strTextDescription};
    DespacharAccion(TablaEliminar(), tipo, argumentos);
}
