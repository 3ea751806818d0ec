/*
 * Provides the donations add-in by forwarding each command to shared helpers. Record dialogs
 * handle donors, presenters, donation types, remittances and cash receipts. Report commands work
 * on tables of the reports connection: SelInf* run the selections, Informe* fill the tables and
 * Elimina* empty them. Remittance generation, the accounting transfer and the imports are handed
 * to their helpers too. Commands without an implementation show the not-available notice. The only
 * state kept is `m_entregas`: the certificate fill stores it, the certificate selection receives
 * it, and EntregaCertificados hands it over, leaving it empty.
 */
#include "PVVodidazaz/VodidazazSustituto.h"

#include "PVVodidazaz/RecibosCaja.h"

#include "comun/TraspasoEnlace.h"
#include "comun/AvisoNoDisponible.h"
#include "comun/CertificadosDonativo.h"
#include "comun/ImportacionKaldex.h"
#include "comun/InformesDonativos.h"
#include "platform/pvapi/cCOrigen.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "comun/MonedaComplemento.h"
#include "comun/RolesPersona.h"
#include "comun/TrasvaseVersionAnterior.h"
#include "comun/SeleccionDonativos.h"
#include "comun/TablasRegistroDonativos.h"
#include "comun/TablasRegistroPersonas.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiConstants.h"
#include "platform/report/FormatoValor.h"
#include "platform/vb/Fechas.h"
#include "stores/RemesaStore.h"
#include "stores/TablasInforme.h"
#include "comun/ComprobarDatosInstituciones.h"
#include "comun/ModuloDeUnaClase.h"

#include <utility>

namespace addins {

using widgets::DialogoRegistro;

void VodidazazSustituto::NoDisponible(const char* funcion)
{
    // Names this add-in and the command in the not-available notice; the name is an ASCII literal.
    AvisoNoDisponible(QStringLiteral("PVVodidazaz"), QString::fromLatin1(funcion));
}

bool VodidazazSustituto::DatosSetup()
{
    // The answer is whatever the institutions check on the local database returns.
    return ComprobarDatosInstituciones(conLocal());
}

void VodidazazSustituto::NuevoDonante(quint8)
{
    // The byte argument is ignored. The donor is created through the person roles helper with the
    // Donante role and the configured currency.
    RolesPersona::Nuevo(conLocal(), TablasRegistroPersonas::Donante(), RolesPersona::Donante,
                        MonedaComplemento(objInfoConfig()));
}

void VodidazazSustituto::NuevoPresentador()
{
    // The Nuevo commands pass id 0 where the Edita commands pass the selected record's id.
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroDonativos::Presentador(), 0);
}

void VodidazazSustituto::NuevoTipoDonativo()
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroDonativos::TipoDonativo(), 0);
}

void VodidazazSustituto::EditaDonante(quint8, qint32 lngID)
{
    // Donors and remittances get the configured currency; presenters and donation types do not.
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroPersonas::Donante(), lngID,
                                    MonedaComplemento(objInfoConfig()));
}

void VodidazazSustituto::EditaPresentador(qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroDonativos::Presentador(), lngID);
}

void VodidazazSustituto::EditaTipoDonativo(qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroDonativos::TipoDonativo(), lngID);
}

void VodidazazSustituto::EditaRecibosRemesa(qint32 lngID)
{
    DialogoRegistro::EditarRegistro(conLocal(), TablasRegistroDonativos::Remesa(), lngID,
                                    MonedaComplemento(objInfoConfig()));
}

void VodidazazSustituto::EliminaDonante(qint32 lngID)
{
    // Deletion goes through the person roles helper for the Donante role. The question lists what
    // is deleted and what is kept.
    RolesPersona::Eliminar(conLocal(), lngID, RolesPersona::Donante,
                           QStringLiteral("¿Desea eliminar el donante seleccionado?\r\n\r\n"
                                          "Se eliminarán también sus donativos, con sus recibos, y sus cuentas "
                                          "bancarias. Si la persona figura además en el padrón o como "
                                          "colaborador, esos datos se conservan."));
}

void VodidazazSustituto::EliminaPresentador(qint32 lngID)
{
    DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroDonativos::Presentador(), lngID,
                                      QStringLiteral("¿Desea eliminar el presentador seleccionado?"));
}

void VodidazazSustituto::EliminaTipoDonativo(qint32 lngID)
{
    DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroDonativos::TipoDonativo(), lngID,
                                      QStringLiteral("¿Desea eliminar el tipo de donativo seleccionado?"));
}

void VodidazazSustituto::EliminaRemesa(qint32 lngID)
{
    DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroDonativos::Remesa(), lngID,
                                      QStringLiteral("¿Desea eliminar la remesa seleccionada con todos sus recibos?"));
}

void VodidazazSustituto::EliminaRecibosCaja(qint32 lngID)
{
    // The receipt is named first for a precise question; if it cannot be found, the generic
    // question is used. Deletion is attempted either way.
    const std::optional<QString> recibo = recibos_caja::NombreRecibo(conLocal(), lngID);
    DialogoRegistro::EliminarRegistro(conLocal(), TablasRegistroDonativos::ReciboCaja(), lngID,
                                      recibo ? QStringLiteral("¿Desea eliminar %1?").arg(*recibo)
                                             : QStringLiteral("¿Desea eliminar el recibo seleccionado?"));
}

// Ends with one message: what went into the new remittance and what the
// bank could not collect, or why there is none. A dialog the user cancels
// made nothing and needs no word.
void VodidazazSustituto::GenerarRemesa()
{
    RemesaStore remesas(conLocal());
    // Without donations paid by bank, no dialog opens and the user is told how to mark them.
    if (!remesas.HayDonativosPorBanco()) {
        ui::MsgBox(QStringLiteral("¡No se ha generado ninguna remesa: no hay donativos que se paguen por banco!\r\n\r\n"
                                  "Marque «Se paga por banco» en los donativos que se cobran por domiciliación."),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // Shared with the `GeneracionRemesa` definition. Its `SinCobro` and `EnOtraRemesa` lists are
    // read here after the dialog closes.
    const auto generada = std::make_shared<RemesaGenerada>();
    widgets::DialogoRegistroDatos remesa(TablasRegistroDonativos::GeneracionRemesa(generada),
                                         MonedaComplemento(objInfoConfig()));
    remesa.Nuevo();
    if (!DialogoRegistro::Editar(conLocal(), remesa))
        return;
    // The summary is read back by the new record's id; without one, no message is shown.
    const std::optional<ResumenRemesa> hecha = remesas.Resumen(qint32(remesa.Id()));
    if (!hecha)
        return;
    // `TrabajarConPesetas` picks both the amount used, `Importe` or `ImporteEur`, and its format.
    const bool pesetas = objInfoConfig().TrabajarConPesetas;
    // The noun follows the count: 1 gives "con 1 recibo", 3 gives "con 3 recibos".
    QString texto = QStringLiteral("¡Se ha generado la remesa del %1 con %2 %3 por un total de %4!")
                        .arg(vb::FechaTextoAFecha(hecha->Fecha))
                        .arg(hecha->Recibos)
                        .arg(hecha->Recibos == 1 ? QStringLiteral("recibo") : QStringLiteral("recibos"),
                             report::FormatearImporte(pesetas ? hecha->Importe : hecha->ImporteEur, pesetas));
    // When every donation went into the remittance, an information box is shown. Otherwise an
    // exclamation box adds the lists, EnOtraRemesa first, then SinCobro.
    if (generada->SinCobro.isEmpty() && generada->EnOtraRemesa.isEmpty()) {
        ui::MsgBox(texto, ui::vbOKOnly + ui::vbInformation);
        return;
    }
    if (!generada->EnOtraRemesa.isEmpty())
        texto += QStringLiteral("\r\n\r\n") + TablasRegistroDonativos::TextoEnOtraRemesa(generada->EnOtraRemesa);
    if (!generada->SinCobro.isEmpty())
        texto += QStringLiteral("\r\n\r\n") + TablasRegistroDonativos::TextoSinCobro(generada->SinCobro);
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation);
}

ColeccionRecibos VodidazazSustituto::GenerarReciboCaja()
{
    // A new cash receipt with the configured currency. Its id is returned as a one-element
    // collection, or an empty one on cancel.
    widgets::DialogoRegistroDatos recibo(TablasRegistroDonativos::ReciboCaja(), MonedaComplemento(objInfoConfig()));
    recibo.Nuevo();
    if (!DialogoRegistro::Editar(conLocal(), recibo))
        return {};
    return {qint32(recibo.Id())};
}

ColeccionRecibos VodidazazSustituto::ImprimirRecibosCaja(qint32 lngIDRecibo)
{
    // The receipt selected in the list, if any, is what the dialog proposes.
    return recibos_caja::Elegir(conLocal(), lngIDRecibo);
}

void VodidazazSustituto::GenerarCertificado()
{
    CertificadosDonativo::Generar(conLocal());
}

void VodidazazSustituto::GenerarDisco(qint32)
{
    // The argument is ignored; only the notice is shown.
    NoDisponible("GenerarDisco");
}

void VodidazazSustituto::ModeloHacienda(PVAPI::IControlInforme&)
{
    NoDisponible("ModeloHacienda");
}

void VodidazazSustituto::CambiarDeduccionComAut()
{
    NoDisponible("CambiarDeduccionComAut");
}

void VodidazazSustituto::ExportarTotales()
{
    NoDisponible("ExportarTotales");
}

void VodidazazSustituto::EnlaceContabilidad()
{
    NoDisponible("EnlaceContabilidad");
}

void VodidazazSustituto::EnlaceContabManual()
{
    NoDisponible("EnlaceContabManual");
}

// From the menu the user is asked and told; a year close hands over
// silently.
void VodidazazSustituto::TraspasaEnlace(qint32 lngEmpresaOrigen, qint32 lngEmpresaDestino, quint8 bytOrigen)
{
    // The last argument is true only when `bytOrigen` is `PRINCIPAL`. Any other origin is treated
    // as a year close.
    traspaso_enlace::Traspasar(conLocal(), conContabilidad(), lngEmpresaOrigen, lngEmpresaDestino,
                               bytOrigen == PVAPI::cCOrigen::PRINCIPAL);
}

void VodidazazSustituto::SelInfCertificadoRecibos(bool& blnCancelar, QString& strPlantilla, bool& blnEtiquetas)
{
    // The helper sets `blnCancelar`, `strPlantilla` and `blnEtiquetas` for the caller and receives
    // the deliveries kept by the last certificate fill.
    seleccion_donativos::Certificados(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas, blnCancelar,
                                      strPlantilla, blnEtiquetas, m_entregas);
}

void VodidazazSustituto::SelInfVodidazazPorDonante()
{
    seleccion_donativos::DonativosPorDonante(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::SelInfRemesas()
{
    seleccion_donativos::Remesas(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::SelInfPersonas()
{
    seleccion_donativos::Personas(conLocal(), conInformes());
}

void VodidazazSustituto::SelInfDonantes()
{
    // The same selection as SelInfVodidazazConDonante, differing only in the title passed.
    seleccion_donativos::DonantesConDonativo(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas,
                                             QStringLiteral("Donantes con donativo"));
}

void VodidazazSustituto::SelInfVodidazazConDonante()
{
    seleccion_donativos::DonantesConDonativo(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas,
                                             QStringLiteral("Vodidazaz con donante"));
}

void VodidazazSustituto::SelInfEtiquetas()
{
    seleccion_donativos::Etiquetas(conLocal(), conInformes());
}

void VodidazazSustituto::SelInfImpagados()
{
    // This selection takes only the reports connection.
    seleccion_donativos::Impagados(conInformes());
}

void VodidazazSustituto::SelInfTotalesVodidazaz(PVAPI::IControlInforme&)
{
    seleccion_donativos::Totales(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::INFORMECERTIFICADORECIBOS(QProgressBar*)
{
    // Cleared first, so a fill that prints nothing keeps no deliveries from an earlier fill.
    m_entregas.clear();
    informes_donativos::CertificadosLlenados llenados =
        informes_donativos::LlenarCertificados(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
    // With nothing to print the viewer's own message says why, once.
    if (TablasInforme(conInformes()).Vacia(QStringLiteral("Informe_Certificado_Recibo")))
        return;
    // Deliveries are kept and warnings shown only when the certificate table has rows. The
    // warnings cover certificates without a number and missing data.
    m_entregas = std::move(llenados.entregas);
    seleccion_donativos::AvisarSinNumeroCertificado(conLocal(), {}, false);
    seleccion_donativos::AvisarFaltas(llenados.faltas);
}

void VodidazazSustituto::InformeVodidazazPorDonante(QProgressBar*)
{
    informes_donativos::LlenarDonativosPorDonante(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::InformeRemesas(QProgressBar*)
{
    informes_donativos::LlenarRemesas(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::InformePersonas(QProgressBar*)
{
    informes_donativos::LlenarPersonas(conLocal(), conInformes());
}

void VodidazazSustituto::InformeDonantesConDonativo(QProgressBar*)
{
    informes_donativos::LlenarDonantesConDonativo(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::InformeVodidazazConDonante(QProgressBar*)
{
    informes_donativos::LlenarDonantesConDonativo(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::InformeEtiquetas(QProgressBar*)
{
    informes_donativos::LlenarEtiquetas(conLocal(), conInformes());
}

// Nothing records which receipts the bank returned, so there is nothing to
// list; the viewer's own "no records" message is the one answer to "Todos".
void VodidazazSustituto::InformeVodidazazImpagados(QProgressBar*)
{
    // Empties `Impagados`, the same table EliminaImpagados empties.
    informes_donativos::Vaciar(conInformes(), "Impagados");
}

void VodidazazSustituto::INFORMETOTALESVODIDAZAZ(QProgressBar*, PVAPI::IControlInforme&)
{
    informes_donativos::LlenarTotales(conLocal(), conInformes(), objInfoConfig().TrabajarConPesetas);
}

void VodidazazSustituto::EliminaCertificadoRecibos()
{
    // Each Elimina* command empties one named table on the reports connection.
    informes_donativos::Vaciar(conInformes(), "Informe_Certificado_Recibo");
}

void VodidazazSustituto::EliminaVodidazazPorDonante()
{
    informes_donativos::Vaciar(conInformes(), "Informe_Persona_Donativo");
}

void VodidazazSustituto::EliminaRemesas()
{
    informes_donativos::Vaciar(conInformes(), "Informe_Remesa");
}

void VodidazazSustituto::EliminaPersona()
{
    informes_donativos::Vaciar(conInformes(), "Informe_Persona");
}

void VodidazazSustituto::EliminaDonanteDonativo()
{
    informes_donativos::Vaciar(conInformes(), "Vodidazaz_Donantes");
}

void VodidazazSustituto::EliminaEtiqueta()
{
    informes_donativos::Vaciar(conInformes(), "Etiquetas");
}

void VodidazazSustituto::EliminaImpagados()
{
    informes_donativos::Vaciar(conInformes(), "Impagados");
}

std::function<void()> VodidazazSustituto::EntregaCertificados()
{
    // `std::exchange` hands over the current deliveries and leaves `m_entregas` empty, so a second
    // call passes none.
    return informes_donativos::EntregaAlImprimir(conLocal(), std::exchange(m_entregas, {}));
}

// The previous version's database is read when it is one of our own files
// (comun/TrasvaseVersionAnterior.h); anything else is explained and answers
// "ERRORBD", which takes the wizard back to its first page.
QString VodidazazSustituto::ImportarDuzediv1(const QString& strPath, qint16 intModo, QList<QLabel*>& colEtiquetas,
                                             QProgressBar* prgProgreso, ColeccionTrasvase& col1,
                                             ColeccionTrasvase& col2, ColeccionTrasvase& col3, ColeccionTrasvase& col4,
                                             ColeccionTrasvase& col5, ColeccionTrasvase& col6, ColeccionTrasvase& col7,
                                             ColeccionTrasvase& col8, ColeccionTrasvase& col9,
                                             ColeccionInstituciones& colInstituciones, ColeccionTrasvase& col11)
{
    // The nine table collections go in order col1 to col9. The institutions and col11 go in their
    // own members, so no collection is passed twice.
    trasvase_version_anterior::ColeccionesTrasvase colecciones;
    colecciones.tablas = {&col1, &col2, &col3, &col4, &col5, &col6, &col7, &col8, &col9};
    colecciones.instituciones = &colInstituciones;
    colecciones.once = &col11;
    // The returned text is the import's answer to the wizard, "ERRORBD" when the file cannot be
    // used.
    return trasvase_version_anterior::ImportarVersionAnterior(conLocal(), strPath, intModo, colEtiquetas, prgProgreso,
                                                              colecciones);
}

void VodidazazSustituto::ImportarKaldex(qint32 lngIDInstitucion, const QString& strPath, QProgressBar* prgProgreso,
                                        QLabel* lblBancos, QLabel* lblDonantes, quint8 bytOrdenNombres)
{
    // The folder, institution and name order come straight from the arguments.
    OpcionesDonativosKaldex opciones;
    opciones.carpeta = strPath;
    opciones.idInstitucion = lngIDInstitucion;
    opciones.ordenNombres = bytOrdenNombres;
    importacion_kaldex::ImportarDonativos(conLocal(), opciones, prgProgreso, lblBancos, lblDonantes);
}

} // namespace addins

// Exports the class as this library's add-in.
DUZ_EXPORTAR_COMPLEMENTO(addins::VodidazazSustituto)

// Loaded, the add-in lets other records' boxes add the kinds its nodes make.
[[maybe_unused]] static const bool kAltasRegistradas = (addins::TablasRegistroDonativos::RegistrarAltas(), true);
