#include "actions/DespacharAccion.h"
#include "actions/DigitosControlBanco.h"
#include "actions/EmpresaSeleccionada.h"
#include "actions/cIActionMenus.h"

#include "platform/pvapi/cCOrigen.h"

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

// The bank dialog, told which branches it may not delete; when the bank's
// codes changed, the control digits of its accounts are computed again.
void EditarBanco(ArgumentosAccion& a)
{
    db::Recordset rsSucursales = a.Duzediv().ObtenerSucNoEliminables(a.conLocal(), a.lngID);
    bool blnCambiado = false;
    a.Bancos<IRegistrosBancos>().EditaBanco(a.lngID, App::Title(), rsSucursales, blnCambiado);
    if (blnCambiado)
        RecalcularDigitosControl(a.conLocal(), a.Duzediv(), a.lngID);
}

void EditarEmpresa(ArgumentosAccion& a)
{
    const qint32 lngIDEmpresa = a.lngID;
    a.Contabilidad<IEmpresasContabilidad>().EditaEmpresa(a.configContab(), a.lngID);
    EmpresaSeleccionada::Reetiquetar(a.ventana, a.conContabilidad(), lngIDEmpresa);
}

const TablaAcciones& TablaEditar()
{
    static const TablaAcciones tabla = {
        {&CcNodos::SOLICITUDES, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().PropiedadesSolicitudes(a.lngID, a.strTextDescription);
         }},
        {&CcNodos::PARTIDAS, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().PropiedadesPartida(a.lngID, a.strTextDescription);
         }},
        {&CcNodos::LIBROS, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) {
             a.GestPar<IRegistrosLibros>().PropiedadesLibro(a.lngID, a.strTextDescription);
         }},
        // The branches come from the service object, so both must be there.
        {&CcNodos::BANCO, D::Bancos, M::Predeterminado,
         [](ArgumentosAccion& a) {
             if (DuenoDisponible(a.app, D::Duzediv))
                 EditarBanco(a);
         }},
        {&CcNodos::CARITATIVO, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             a.Vodidazaz<IRegistrosDonativos>().EditaDonante(PVAPI::cCOrigen::CARITATIVO, a.lngID);
         }},
        {&CcNodos::INSTITUCION, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().EditaInstitucion(a.conLocal(), a.lngID, a.info()); }},
        {&CcNodos::PRESENTADOR, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EditaPresentador(a.lngID); }},
        {&CcNodos::TIPODONATIVO, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().EditaTipoDonativo(a.lngID); }},
        {&CcNodos::REMESA, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             a.Vodidazaz<IRegistrosDonativos>().EditaRecibosRemesa(a.lngID);
         }},
        {&CcNodos::MUNICIPIO, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().EditaMunicipio(a.conLocal(), a.lngID, a.info()); }},
        {&CcNodos::PROVINCIA, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().EditaProvincia(a.conLocal(), a.lngID, a.info()); }},
        {&CcNodos::COLABORADOR, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaColaborador(a.lngID); }},
        {&CcNodos::PADRON, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaEmpadronado(a.lngID); }},
        {&CcNodos::CARGO, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaCargo(a.lngID); }},
        {&CcNodos::ACTIVIDAD, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().EditaActividad(a.lngID); }},
        {&CcNodos::BANDEJAENTRADA, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
        {&CcNodos::BANDEJASALIDA, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
        {&CcNodos::ELEMENTOSENVIADOS, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().PropiedadesMensaje(a.lngID); }},
        {&CcNodos::EMPRESAS, D::Contabilidad, M::Espera, EditarEmpresa},
        {&CcNodos::ASIENTOS, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EditarAsiento(a.configContab(), a.lngID);
         }},
        {&CcNodos::ASIENTOPREDEFINIDO, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EditarAsientoPredefinido(a.configContab(), a.lngID);
         }},
        {&CcNodos::PRESUPUESTO, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().EditarPresupuesto(a.configContab(), a.lngID);
         }},
        {&CcNodos::GRUPOS, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { a.Contabilidad<IRegistrosContabilidad>().EditarGrupo(a.configContab(), a.lngID); }},
    };
    return tabla;
}

} // namespace

void cIActionMenus::Editar(QString& strTextSelect, qint32& lngID, QString& strTextDescription)
{
    ArgumentosAccion argumentos{m_app, Ventana(), lngID, strTextDescription};
    DespacharAccion(TablaEditar(), strTextSelect, argumentos);
}
