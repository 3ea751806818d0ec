#include "actions/DespacharAccion.h"
#include "actions/EmpresaSeleccionada.h"
#include "actions/VentanaDeshabilitada.h"
#include "actions/cIActionMenus.h"

#include "dialogs/frmEliminaInstitucion.h"
#include "platform/widgets/DialogoRegistroEjecutor.h"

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
    frmEliminaInstitucion forma(a.conLocal(), a.conContabilidad(), QApplication::activeWindow());
    forma.mlngID = a.lngID;
    forma.Form_Load();
    widgets::DialogoRegistroEjecutor::Ejecutar(forma);
}

// The window is enabled again before the tree and the node model change.
void EliminarEmpresa(ArgumentosAccion& a)
{
    const qint32 lngIDEmpresa = a.lngID;
    bool blnEliminada = false;
    {
        VentanaDeshabilitada deshabilitada(a.ventana);
        a.Contabilidad<IEmpresasContabilidad>().EliminaEmpresa(a.configContab(), a.lngID, blnEliminada);
    }
    if (blnEliminada)
        EmpresaSeleccionada::Quitar(a.ventana, a.conLocal(), lngIDEmpresa);
}

} // namespace

const TablaAcciones& cIActionMenus::TablaEliminar()
{
    static const TablaAcciones tabla = {
        {&CcNodos::SOLICITUDES, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().EliminarSolicitud(a.lngID, a.strTextDescription);
         }},
        {&CcNodos::PARTIDAS, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().EliminarPartida(a.lngID, a.strTextDescription);
         }},
        {&CcNodos::LIBROS, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().EliminarLibro(a.lngID, a.strTextDescription);
         }},
        {&CcNodos::BANCO, D::Bancos, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             qint32 lngIDBanco = a.lngID;
             cIActionMenus(a.app, &a.ventana).DeleteBanco(lngIDBanco);
         }},
        {&CcNodos::CARITATIVO, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaDonante(a.lngID); }},
        {&CcNodos::INSTITUCION, D::Programa, M::Espera, MostrarEliminaInstitucion},
        {&CcNodos::PRESENTADOR, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaPresentador(a.lngID); }},
        {&CcNodos::TIPODONATIVO, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EliminaTipoDonativo(a.lngID); }},
        {&CcNodos::REMESA, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Vodidazaz<IRegistrosDonativos>().EliminaRemesa(a.lngID);
         }},
        {&CcNodos::RECIBOS, D::Vodidazaz, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Vodidazaz<IRegistrosDonativos>().EliminaRecibosCaja(a.lngID);
         }},
        {&CcNodos::MUNICIPIO, D::Duzediv, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Duzediv().EliminaMunicipio(a.conLocal(), a.lngID); }},
        {&CcNodos::PROVINCIA, D::Duzediv, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.Duzediv().EliminaProvincia(a.conLocal(), a.lngID); }},
        {&CcNodos::PADRON, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaEmpadronado(a.lngID); }},
        {&CcNodos::COLABORADOR, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaColaborador(a.lngID); }},
        {&CcNodos::CARGO, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaCargo(a.lngID); }},
        {&CcNodos::ACTIVIDAD, D::GestPar, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EliminaActividad(a.lngID); }},
        {&CcNodos::BANDEJAENTRADA, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }},
        {&CcNodos::BANDEJASALIDA, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }},
        {&CcNodos::ELEMENTOSENVIADOS, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().EliminarMensaje(a.lngID); }},
        {&CcNodos::EMPRESAS, D::Contabilidad, M::Espera, EliminarEmpresa},
        {&CcNodos::ASIENTOS, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EliminarAsiento(a.configContab(), a.lngID);
         }},
        {&CcNodos::ASIENTOPREDEFINIDO, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EliminarAsientoPredefinido(a.configContab(), a.lngID);
         }},
        {&CcNodos::PRESUPUESTO, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EliminarPresupuesto(a.configContab(), a.lngID);
         }},
        {&CcNodos::CUENTAS, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             qint32 lngEmpresa = a.empresaSeleccionada();
             a.Contabilidad<ICuentasContabilidad>().EliminarCuenta(a.configContab(), lngEmpresa, a.lngID, nullptr);
         }},
        {&CcNodos::SUBCUENTAS, D::Contabilidad, M::EsperaDeshabilitada,
         [](ArgumentosAccion& a) {
             a.Contabilidad<ICuentasContabilidad>().EliminarSubcuenta(a.configContab(), a.empresaSeleccionada(),
                                                                      a.lngID);
         }},
        {&CcNodos::GRUPOS, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EliminarGrupo(a.configContab(), a.lngID);
         }},
    };
    return tabla;
}

void cIActionMenus::Eliminar(QString& strTextSelect, qint32& lngID, QString& strTextDescription)
{
    ArgumentosAccion argumentos{m_app, Ventana(), lngID, strTextDescription};
    DespacharAccion(TablaEliminar(), strTextSelect, argumentos);
}
