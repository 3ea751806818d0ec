/*
 * Holds the New, Properties and Delete commands for the record node kinds in one table. Each row
 * of TablaRegistros pairs a TipoNodo with three slots, nuevo, editar and eliminar. Each slot gives
 * the owner (D), a frame (M) and the function to run, or is left empty where the kind offers no
 * such command. Nuevo, Editar and Eliminar build an ArgumentosAccion from the application, window,
 * id and description, then pass DespacharAccion the table, the kind and a pointer to the slot they
 * want. Helpers in the anonymous namespace build the bank, company, institution and heading
 * commands.
 */
#include "actions/DespacharAccion.h"
#include "actions/DigitosControlBanco.h"
#include "actions/EmpresaSeleccionada.h"
#include "actions/VentanaDeshabilitada.h"
#include "actions/cIActionMenus.h"

#include "dialogs/frmEliminaInstitucion.h"
#include "platform/pvapi/cCOrigen.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiConstants.h"
#include "stores/BancoStore.h"
#include "stores/EliminacionInstitucion.h"

#include <QApplication>

namespace {

using addins::ICuentasContabilidad;
using addins::IDocumentosDonativos;
using addins::IEmpresasContabilidad;
using addins::IRegistrosBancos;
using addins::IRegistrosContabilidad;
using addins::IRegistrosDonativos;
using addins::IRegistrosLibros;
using addins::IRegistrosMensajes;
using addins::IRegistrosParroquia;
using D = DuenoAccion;
using M = MarcoAccion;

// A new heading of the structure shown in the window's accounting tree.
std::function<void(ArgumentosAccion&)> EpigrafeNuevo(qint32 lngDocumento, qint32 lngNaturaleza)
{
    // Both numbers are captured by value, so each heading row keeps its own pair; the cancel flag
    // stays local and is not read after the call.
    return [lngDocumento, lngNaturaleza](ArgumentosAccion& a) {
        bool blnCancelar = false;
        cIActionMenus(a.app, &a.ventana).NuevoEpigrafe(lngDocumento, lngNaturaleza, blnCancelar);
    };
}

// The bank dialog, told which branches it may not delete (the banks' store
// reads them); when the bank's codes changed, the control digits of its
// accounts are computed again.
void EditarBanco(ArgumentosAccion& a)
{
    // The branches are read from the local connection before the dialog opens, then passed in with
    // the bank id and the program title.
    db::Recordset rsSucursales = BancoStore(a.conLocal()).SucursalesNoEliminables(a.lngID);
    // Starts false, so the control digits are recomputed only when the add-in sets it after
    // editing.
    bool blnCambiado = false;
    a.Bancos<IRegistrosBancos>().EditaBanco(a.lngID, App::Title(), rsSucursales, blnCambiado);
    // RecalcularDigitosControl needs the Duzediv add-in, which is why the bank edit row checks
    // that owner before calling here.
    if (blnCambiado)
        RecalcularDigitosControl(a.conLocal(), a.Duzediv(), a.lngID);
}

void EditarEmpresa(ArgumentosAccion& a)
{
    // The id is read before the add-in call and used for Reetiquetar. Reetiquetar runs after every
    // EditaEmpresa call, since no changed flag comes back.
    const qint32 lngIDEmpresa = a.lngID;
    a.Contabilidad<IEmpresasContabilidad>().EditaEmpresa(a.configContab(), a.lngID);
    // Reetiquetar reads through the accounting connection, not the local one.
    EmpresaSeleccionada::Reetiquetar(a.ventana, a.conContabilidad(), lngIDEmpresa);
}

// The institution removal dialog is the whole command: it asks, removes
// and closes; the window stays enabled, the dialog being modal. An
// institution that issued donation certificates cover is refused before
// the dialog offers a removal it would refuse.
void MostrarEliminaInstitucion(ArgumentosAccion& a)
{
    // Certificados looks up, through both connections, the certificates tied to this institution;
    // a non-empty list blocks the removal.
    const QStringList certificados =
        EliminacionInstitucion(a.conLocal(), a.conContabilidad(), a.lngID).Certificados();
    if (!certificados.isEmpty()) {
        // A beep and an OK-only exclamation box list the certificates; returning here means the
        // removal form is never built.
        ui::Beep();
        widgets::DialogoRegistroEjecutor::Mensaje(EliminacionInstitucion::TextoCertificados(certificados),
                                                  ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // The parent is whatever window is active now; mlngID is stored before Form_Load, and both
    // happen before Ejecutar shows the form.
    frmEliminaInstitucion forma(a.conLocal(), a.conContabilidad(), QApplication::activeWindow());
    forma.mlngID = a.lngID;
    forma.Form_Load();
    // The form is a local passed by reference, so it is destroyed when this function returns.
    widgets::DialogoRegistroEjecutor::Ejecutar(forma);
}

// The window is enabled again before the tree and the node model change.
void EliminarEmpresa(ArgumentosAccion& a)
{
    // Quitar gets the id as read here, before the add-in call.
    const qint32 lngIDEmpresa = a.lngID;
    // Starts false, so the tree keeps the company unless the add-in reports a removal.
    bool blnEliminada = false;
    {
        // The guard ends at the closing brace, so its destructor runs before Quitar changes the
        // tree.
        VentanaDeshabilitada deshabilitada(a.ventana);
        a.Contabilidad<IEmpresasContabilidad>().EliminaEmpresa(a.configContab(), a.lngID, blnEliminada);
    }
    if (blnEliminada)
        EmpresaSeleccionada::Quitar(a.ventana, a.conLocal(), lngIDEmpresa);
}

} // namespace

// One row per record kind: what New, Properties and Delete do on it. A new
// kind is one row here.
const TablaAcciones& cIActionMenus::TablaRegistros()
{
    // Function-local static: it is built once, on the first call, with C++ thread-safe
    // initialisation, and the three commands below share it by reference. Within a row the slots
    // come in the order nuevo, editar, eliminar; an empty {} leaves that command out for the kind.
    static const TablaAcciones tabla = {
        {TipoNodo::Solicitudes,
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevasolicitud(a.strTextDescription); }},
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) {
                    // Book-register properties pass strTextDescription to the add-in along with
                    // the id.
                    a.GestPar<IRegistrosLibros>().PropiedadesSolicitudes(a.lngID, a.strTextDescription);
                }},
            {D::GestPar, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    // Deletes run under M::EsperaDeshabilitada, while the New and Properties slots
                    // of these rows use M::Espera.
                    a.GestPar<IRegistrosLibros>().EliminarSolicitud(a.lngID, a.strTextDescription);
                }}},
        {TipoNodo::Libros,
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevolibro(a.strTextDescription); }},
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) {
                    a.GestPar<IRegistrosLibros>().PropiedadesLibro(a.lngID, a.strTextDescription);
                }},
            {D::GestPar, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    // Requests, books and registers use the same add-in interface,
                    // IRegistrosLibros, in all three slots.
                    a.GestPar<IRegistrosLibros>().EliminarLibro(a.lngID, a.strTextDescription);
                }}},
        {TipoNodo::Partidas,
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevapartida(a.strTextDescription); }},
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) {
                    a.GestPar<IRegistrosLibros>().PropiedadesPartida(a.lngID, a.strTextDescription);
                }},
            {D::GestPar, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    a.GestPar<IRegistrosLibros>().EliminarPartida(a.lngID, a.strTextDescription);
                }}},
        {TipoNodo::Banco,
            {D::Bancos, M::Predeterminado,
                [](ArgumentosAccion& a) { a.Bancos<IRegistrosBancos>().NuevoBanco(App::Title()); }},
            {D::Bancos, M::Predeterminado,
                [](ArgumentosAccion& a) {
                    // The row's owner is Bancos, but EditarBanco also reaches the Duzediv add-in;
                    // without it the edit is skipped altogether, with no notice from this code.
                    if (DuenoDisponible(a.app, D::Duzediv))
                        EditarBanco(a);
                }},
            {D::Bancos, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { cIActionMenus(a.app, &a.ventana).DeleteBanco(a.lngID); }}},
        {TipoNodo::Caritativo,
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) {
                    // New and edit for this donor kind both pass the CARITATIVO origin; only the
                    // edit adds the id.
                    a.Vodidazaz<IRegistrosDonativos>().NuevoDonante(PVAPI::cCOrigen::CARITATIVO);
                }},
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) {
                    a.Vodidazaz<IRegistrosDonativos>().EditaDonante(PVAPI::cCOrigen::CARITATIVO, a.lngID);
                }},
            {D::Vodidazaz, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaDonante(a.lngID); }}},
        {TipoNodo::Institucion,
            {D::Duzediv, M::Espera, [](ArgumentosAccion& a) { a.Duzediv().NuevaInstitucion(a.conLocal(), a.info()); }},
            {D::Duzediv, M::Espera,
                [](ArgumentosAccion& a) { a.Duzediv().EditaInstitucion(a.conLocal(), a.lngID, a.info()); }},
            {D::Programa, M::Espera, MostrarEliminaInstitucion}},
        {TipoNodo::Presentador,
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().NuevoPresentador(); }},
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EditaPresentador(a.lngID); }},
            {D::Vodidazaz, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaPresentador(a.lngID); }}},
        {TipoNodo::TipoDonativo,
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().NuevoTipoDonativo(); }},
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EditaTipoDonativo(a.lngID); }},
            {D::Vodidazaz, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaTipoDonativo(a.lngID); }}},
        {TipoNodo::Remesa,
            {D::Vodidazaz, M::Espera, [](ArgumentosAccion& a) { a.Vodidazaz<IDocumentosDonativos>().GenerarRemesa(); }},
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EditaRecibosRemesa(a.lngID); }},
            {D::Vodidazaz, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaRemesa(a.lngID); }}},
        {TipoNodo::Recibos,
            {D::Vodidazaz, M::Espera,
                [](ArgumentosAccion& a) {
                    // The receipts just created go to the printer.
                    const addins::ColeccionRecibos recibos = a.Vodidazaz<IDocumentosDonativos>().GenerarReciboCaja();
                    // An empty collection skips printing; otherwise a temporary cIActionMenus over
                    // the same application and window prints the new receipts. Receipts have no
                    // Properties slot.
                    if (!recibos.isEmpty())
                        cIActionMenus(a.app, &a.ventana).ImprimirRecibos(recibos);
                }},
            {},
            {D::Vodidazaz, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaRecibosCaja(a.lngID); }}},
        {TipoNodo::Municipio,
            {D::Duzediv, M::Espera, [](ArgumentosAccion& a) { a.Duzediv().NuevoMunicipio(a.conLocal(), a.info()); }},
            {D::Duzediv, M::Espera,
                [](ArgumentosAccion& a) { a.Duzediv().EditaMunicipio(a.conLocal(), a.lngID, a.info()); }},
            {D::Duzediv, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.Duzediv().EliminaMunicipio(a.conLocal(), a.lngID); }}},
        {TipoNodo::Provincia,
            {D::Duzediv, M::Espera, [](ArgumentosAccion& a) { a.Duzediv().NuevaProvincia(a.conLocal(), a.info()); }},
            {D::Duzediv, M::Espera,
                [](ArgumentosAccion& a) { a.Duzediv().EditaProvincia(a.conLocal(), a.lngID, a.info()); }},
            {D::Duzediv, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.Duzediv().EliminaProvincia(a.conLocal(), a.lngID); }}},
        {TipoNodo::Padron,
            {D::GestPar, M::Espera, [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoEmpadronado(); }},
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaEmpadronado(a.lngID); }},
            {D::GestPar, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaEmpadronado(a.lngID); }}},
        {TipoNodo::Colaborador,
            {D::GestPar, M::Espera, [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoColaborador(); }},
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaColaborador(a.lngID); }},
            {D::GestPar, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaColaborador(a.lngID); }}},
        {TipoNodo::Cargo,
            {D::GestPar, M::Espera, [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoCargo(); }},
            {D::GestPar, M::Espera, [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaCargo(a.lngID); }},
            {D::GestPar, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaCargo(a.lngID); }}},
        {TipoNodo::Actividad,
            {D::GestPar, M::Espera, [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevaActividad(); }},
            {D::GestPar, M::Espera,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaActividad(a.lngID); }},
            {D::GestPar, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaActividad(a.lngID); }}},
        {TipoNodo::BandejaEntrada,
            {D::Mensajeria, M::Espera, [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
            {D::Mensajeria, M::Espera,
                [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
            {D::Mensajeria, M::Espera,
                [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }}},
        {TipoNodo::BandejaSalida,
            {D::Mensajeria, M::Espera, [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
            {D::Mensajeria, M::Espera,
                [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
            {D::Mensajeria, M::Espera,
                [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }}},
        {TipoNodo::ElementosEnviados,
            {D::Mensajeria, M::Espera, [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
            {D::Mensajeria, M::Espera,
                [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
            {D::Mensajeria, M::Espera,
                [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }}},
        {TipoNodo::Asientos,
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    // New accounting records go to the company from a.empresaSeleccionada(); edits
                    // and deletes need only the configuration and the record id.
                    a.Contabilidad<IRegistrosContabilidad>().NuevoAsiento(a.configContab(), a.empresaSeleccionada());
                }},
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<IRegistrosContabilidad>().EditarAsiento(a.configContab(), a.lngID);
                }},
            {D::Contabilidad, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<IRegistrosContabilidad>().EliminarAsiento(a.configContab(), a.lngID);
                }}},
        {TipoNodo::AsientoPredefinido,
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<IRegistrosContabilidad>().NuevoAsientoPredefinido(
                        a.configContab(), a.empresaSeleccionada());
                }},
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    // Predefined entries and budgets follow the entry pattern: the company on
                    // creation, then the configuration and id afterwards.
                    a.Contabilidad<IRegistrosContabilidad>().EditarAsientoPredefinido(a.configContab(), a.lngID);
                }},
            {D::Contabilidad, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<IRegistrosContabilidad>().EliminarAsientoPredefinido(a.configContab(), a.lngID);
                }}},
        {TipoNodo::Presupuesto,
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<IRegistrosContabilidad>().NuevoPresupuesto(
                        a.configContab(), a.empresaSeleccionada());
                }},
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<IRegistrosContabilidad>().EditarPresupuesto(a.configContab(), a.lngID);
                }},
            {D::Contabilidad, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<IRegistrosContabilidad>().EliminarPresupuesto(a.configContab(), a.lngID);
                }}},
        {TipoNodo::Cuentas,
            {D::Contabilidad, M::Espera, [](ArgumentosAccion& a) { cIActionMenus(a.app, &a.ventana).NuevaCuenta(); }},
            {},
            {D::Contabilidad, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    // Accounts and subaccounts have no Properties slot. Their delete takes the
                    // company id next to the record id, and accounts add a trailing nullptr.
                    a.Contabilidad<ICuentasContabilidad>().EliminarCuenta(
                        a.configContab(), a.empresaSeleccionada(), a.lngID, nullptr);
                }}},
        {TipoNodo::Subcuentas,
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) { cIActionMenus(a.app, &a.ventana).NuevaSubcuenta(); }},
            {},
            {D::Contabilidad, M::EsperaDeshabilitada,
                [](ArgumentosAccion& a) {
                    a.Contabilidad<ICuentasContabilidad>().EliminarSubcuenta(
                        a.configContab(), a.empresaSeleccionada(), a.lngID);
                }}},
        {TipoNodo::Activo, {D::Contabilidad, M::Espera, EpigrafeNuevo(1, 1)}, {}, {}},
        {TipoNodo::Pasivo, {D::Contabilidad, M::Espera, EpigrafeNuevo(1, 2)}, {}, {}},
        {TipoNodo::Debe, {D::Contabilidad, M::Espera, EpigrafeNuevo(2, 3)}, {}, {}},
        {TipoNodo::Haber, {D::Contabilidad, M::Espera, EpigrafeNuevo(2, 4)}, {}, {}},
        {TipoNodo::Grupos,
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) { a.Contabilidad<IRegistrosContabilidad>().NuevoGrupo(a.configContab()); }},
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    // Groups need the accounting configuration for edit and delete, but no company
                    // id.
                    a.Contabilidad<IRegistrosContabilidad>().EditarGrupo(a.configContab(), a.lngID);
                }},
            {D::Contabilidad, M::Espera,
                [](ArgumentosAccion& a) {
                    // Groups, like the three message trays and companies, delete under M::Espera
                    // instead of M::EsperaDeshabilitada.
                    a.Contabilidad<IRegistrosContabilidad>().EliminarGrupo(a.configContab(), a.lngID);
                }}},
        {TipoNodo::Empresas, {}, {D::Contabilidad, M::Espera, EditarEmpresa},
            {D::Contabilidad, M::Espera, EliminarEmpresa}},
    };
    return tabla;
}

// The description is a const reference here, and the id is 0 because there is no record yet.
void cIActionMenus::Nuevo(TipoNodo tipo, const QString& strTextDescription)
{
    qint32 sinRegistro = 0;
    ArgumentosAccion argumentos {m_app, Ventana(), sinRegistro, strTextDescription};
    // &FilaAccion::nuevo picks the first slot; Empresas leaves it empty, so New on that kind finds
    // no function in its row.
    DespacharAccion(TablaRegistros(), tipo, &FilaAccion::nuevo, argumentos);
}

// The id is taken by value, and ArgumentosAccion is built from this local parameter.
void cIActionMenus::Editar(TipoNodo tipo, qint32 lngID, const QString& strTextDescription)
{
    ArgumentosAccion argumentos {m_app, Ventana(), lngID, strTextDescription};
    // &FilaAccion::editar picks the Properties slot; the heading rows, Recibos, Cuentas and
    // Subcuentas leave it empty.
    DespacharAccion(TablaRegistros(), tipo, &FilaAccion::editar, argumentos);
}

void cIActionMenus::Eliminar(TipoNodo tipo, qint32 lngID, const QString& strTextDescription)
{
    ArgumentosAccion argumentos {m_app, Ventana(), lngID, strTextDescription};
    // &FilaAccion::eliminar picks the delete slot; the four heading rows leave it empty.
    DespacharAccion(TablaRegistros(), tipo, &FilaAccion::eliminar, argumentos);
}
