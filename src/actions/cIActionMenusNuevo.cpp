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
    return [lngDocumento, lngNaturaleza](ArgumentosAccion& a) {
        bool blnCancelar = false;
        cIActionMenus(a.app, &a.ventana).NuevoEpigrafe(lngDocumento, lngNaturaleza, blnCancelar);
    };
}

const TablaAcciones& TablaNuevo()
{
    static const TablaAcciones tabla = {
        {&CcNodos::SOLICITUDES, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevasolicitud(a.strTextDescription); }},
        {&CcNodos::LIBROS, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevolibro(a.strTextDescription); }},
        {&CcNodos::PARTIDAS, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosLibros>().nuevapartida(a.strTextDescription); }},
        {&CcNodos::BANCO, D::Bancos, M::Predeterminado,
         [](ArgumentosAccion& a) { a.Bancos<IRegistrosBancos>().NuevoBanco(App::Title()); }},
        {&CcNodos::CARITATIVO, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             a.Vodidazaz<IRegistrosDonativos>().NuevoDonante(PVAPI::cCOrigen::CARITATIVO);
         }},
        {&CcNodos::INSTITUCION, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().NuevaInstitucion(a.conLocal(), a.info()); }},
        {&CcNodos::PRESENTADOR, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().NuevoPresentador(); }},
        {&CcNodos::TIPODONATIVO, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IRegistrosDonativos>().NuevoTipoDonativo(); }},
        {&CcNodos::REMESA, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) { a.Vodidazaz<IDocumentosDonativos>().GenerarRemesa(); }},
        {&CcNodos::RECIBOS, D::Vodidazaz, M::Espera,
         [](ArgumentosAccion& a) {
             // The receipts just created go to the printer.
             const addins::ColeccionRecibos recibos =
                 a.Vodidazaz<IDocumentosDonativos>().GenerarReciboCaja();
             if (!recibos.isEmpty())
                 cIActionMenus(a.app, &a.ventana).ImprimirRecibos(recibos);
         }},
        {&CcNodos::MUNICIPIO, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().NuevoMunicipio(a.conLocal(), a.info()); }},
        {&CcNodos::PROVINCIA, D::Duzediv, M::Espera,
         [](ArgumentosAccion& a) { a.Duzediv().NuevaProvincia(a.conLocal(), a.info()); }},
        {&CcNodos::PADRON, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoEmpadronado(); }},
        {&CcNodos::COLABORADOR, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoColaborador(); }},
        {&CcNodos::CARGO, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevoCargo(); }},
        {&CcNodos::ACTIVIDAD, D::GestPar, M::Espera,
         [](ArgumentosAccion& a) { a.GestPar<IRegistrosParroquia>().NuevaActividad(); }},
        {&CcNodos::BANDEJAENTRADA, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
        {&CcNodos::BANDEJASALIDA, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
        {&CcNodos::ELEMENTOSENVIADOS, D::Mensajeria, M::Espera,
         [](ArgumentosAccion& a) { a.Mensajeria<IRegistrosMensajes>().NuevoMensaje(); }},
        {&CcNodos::ASIENTOS, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().NuevoAsiento(a.configContab(), a.empresaSeleccionada());
         }},
        {&CcNodos::ASIENTOPREDEFINIDO, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().NuevoAsientoPredefinido(a.configContab(),
                                                                              a.empresaSeleccionada());
         }},
        {&CcNodos::PRESUPUESTO, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) {
             a.Contabilidad<IRegistrosContabilidad>().NuevoPresupuesto(a.configContab(), a.empresaSeleccionada());
         }},
        {&CcNodos::CUENTAS, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { cIActionMenus(a.app, &a.ventana).NuevaCuenta(); }},
        {&CcNodos::SUBCUENTAS, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { cIActionMenus(a.app, &a.ventana).NuevaSubcuenta(); }},
        {&CcNodos::ACTIVO, D::Contabilidad, M::Espera, NuevoEpigrafe(1, 1)},
        {&CcNodos::PASIVO, D::Contabilidad, M::Espera, NuevoEpigrafe(1, 2)},
        {&CcNodos::DEBE, D::Contabilidad, M::Espera, NuevoEpigrafe(2, 3)},
        {&CcNodos::HABER, D::Contabilidad, M::Espera, NuevoEpigrafe(2, 4)},
        {&CcNodos::GRUPOS, D::Contabilidad, M::Espera,
         [](ArgumentosAccion& a) { a.Contabilidad<IRegistrosContabilidad>().NuevoGrupo(a.configContab()); }},
    };
    return tabla;
}

} // namespace

void cIActionMenus::Nuevo(QString& strTextSelect, QString& strTextDescription)
{
    qint32 sinRegistro = 0;
    ArgumentosAccion argumentos{m_app, Ventana(), sinRegistro, strTextDescription};
    DespacharAccion(TablaNuevo(), strTextSelect, argumentos);
}
