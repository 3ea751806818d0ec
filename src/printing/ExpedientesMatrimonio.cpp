/*
 * Prints one of the marriage file documents. Elegir maps a document kind and the application text
 * to a template path, a title and an optional data key. ImprimirExpediente then asks the user for
 * data when that key is set, has the parish add-in fill the marriage work tables, and prints
 * through the main report control only when those tables got rows. A report::GuardaImpresion,
 * built before the add-in call, empties the tables and clears the formulas it set on every path
 * out. The impresion::ImpresionEnCurso guard ends the call early when its Libre() is false.
 */
#include "printing/ExpedientesMatrimonio.h"

#include "platform/addins/cGestPar.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/report/BaseDatosImpresion.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "printing/SecuenciaDocumento.h"
#include "printing/frmDatosGP.h"
#include "stores/TablasInforme.h"

using PVAPI::cCAplicacion;

namespace expedientes {

// Valdena and Corbela are told apart by exact equality with the application's text, and any other
// text gets the generic templates. The third field is non-empty only for Corbela's Formato1
// ("EXPEDIENTE") and Resumen1 ("ATESTADO"), and only that field makes ImprimirExpediente open the
// data dialog. For example, Formato2 under Corbela falls through to the generic Formato2 template.
Eleccion Elegir(Documento documento, const QString& aplicacion)
{
    const bool valdena = aplicacion == cCAplicacion::Texto(cCAplicacion::APP_PARVANTA_VALDENA);
    const bool corbela = aplicacion == cCAplicacion::Texto(cCAplicacion::APP_PARVANTA_CORBELA);
    switch (documento) {
    case Documento::Formato1:
        if (valdena)
            return {QStringLiteral("\\infGP_ExpedienteMatrimonioValdena.rpt"),
                    QStringLiteral("Expediente matrimonial de Valdena"), {}};
        if (corbela)
            return {QStringLiteral("\\infGP_ExpedienteMatrimonio.rpt"), QStringLiteral("Expediente matrimonial"),
                    QStringLiteral("EXPEDIENTE")};
        return {QStringLiteral("\\infGP_ExpedienteMatrimonioFormato1.rpt"),
                QStringLiteral("Expediente matrimonial (formato 1)"), {}};
    case Documento::Formato2:
        if (valdena)
            return {QStringLiteral("\\infGP_ExpedienteMatrimonioOtras.rpt"),
                    QStringLiteral("Expediente matrimonial de otras diócesis"), {}};
        return {QStringLiteral("\\infGP_ExpedienteMatrimonioFormato2.rpt"),
                QStringLiteral("Expediente matrimonial (formato 2)"), {}};
    case Documento::Formato3:
        return {QStringLiteral("\\infGP_ExpedienteMatrimonioFormato3.rpt"),
                QStringLiteral("Expediente matrimonial (formato 3)"), {}};
    case Documento::Resumen1:
        if (corbela)
            return {QStringLiteral("\\infGP_Atestado.rpt"), QStringLiteral("Atestado para otras Diócesis"),
                    QStringLiteral("ATESTADO")};
        return {QStringLiteral("\\infGP_Allegato_V_1.rpt"), QStringLiteral("Resumen matrimonial (Allegato V) página 1"),
                {}};
    case Documento::Resumen2:
        return {QStringLiteral("\\infGP_allegato_V_2.rpt"), QStringLiteral("Resumen matrimonial (Allegato V) página 2"),
                {}};
    }
    return {};
}

void ImprimirExpediente(const ContextoImpresion& ctx, Documento documento, const QString& strClave,
                        const QString& aplicacion)
{
    // An empty key returns before gestPar is checked, so a missing add-in object is only an error
    // once there is something to print.
    if (strClave.isEmpty())
        return;
    if (!ctx.gestPar)
        throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    const impresion::ImpresionEnCurso enCurso(ctx);
    if (!enCurso.Libre())
        return;
    const PVAPI::cDuzediv servicio(ctx.appTitle);
    PVAPI::IControlInforme& c = *ctx.control;
    const Eleccion e = Elegir(documento, aplicacion);

    DatosGP datos;
    // Cancelling the dialog stops the print before any work table or formula is touched.
    if (!e.datos.isEmpty()) {
        datos = PedirDatosGP(e.datos);
        if (datos.mblnCancelar)
            return;
    }
    ui::DoEvents();

    const report::TablasPropias propias(*ctx.conInformes);
    // From the add-in call on, the tables are emptied and the formulas set
    // here cleared on every path.
    report::GuardaImpresion guarda(c, TablasInforme::Vaciado(*ctx.conInformes, impresion::TablasMatrimonio()));
    // The dialog's formulas go through the guard so that they are cleared again on every exit.
    if (!e.datos.isEmpty()) {
        for (const auto& [ranura, formula] : datos.Formulas())
            guarda.PonerFormula(ranura, formula);
    }
    // Only the Formato3 add-in call fills these three flags, so they stay false for every other
    // document.
    bool tramita = false;
    bool curia = false;
    bool curiaAntes = false;
    addins::IDocumentosParroquia& documentos = ctx.gestPar->Capacidad<addins::IDocumentosParroquia>();
    switch (documento) {
    case Documento::Formato1:
        documentos.InformeExpedienteFormato1(strClave);
        break;
    case Documento::Formato2:
        documentos.InformeExpedienteFormato2(strClave);
        break;
    case Documento::Formato3:
        documentos.InformeExpedienteFormato3(strClave, tramita, curia, curiaAntes);
        // When the add-in reports that the parish neither handles nor sends the file, there is
        // nothing to print.
        if (!tramita && !curia && !curiaAntes) {
            guarda.VaciarTablas();
            return;
        }
        break;
    case Documento::Resumen1:
        documentos.InformeResumenMatrimonio(strClave);
        break;
    case Documento::Resumen2:
        documentos.InformeResumenMatrimonio2(strClave);
        break;
    }

    // The add-in copies nothing when the user cancels its questions (who
    // signs): then nothing is printed.
    if (TablasInforme(*ctx.conInformes).Vacia(QStringLiteral("Documentos_Matrimonio"))) {
        guarda.VaciarTablas();
        return;
    }
    // The margins come from the default-document registry keys, with "0" as the fallback for both.
    impresion::PrepararControl(ctx, e.plantilla, e.titulo, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(),
                               PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), QStringLiteral("0"),
                               QStringLiteral("0"));
    // The flags become formulas in slots 0 to 2. For example, tramita true and curia false give
    // "TramitaParroquia=1" and "EnviaCuria=0".
    if (documento == Documento::Formato3) {
        const auto bandera = [](bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); };
        guarda.PonerFormula(0, QStringLiteral("TramitaParroquia=") + bandera(tramita));
        guarda.PonerFormula(1, QStringLiteral("EnviaCuria=") + bandera(curia));
        guarda.PonerFormula(2, QStringLiteral("EnviaCuriaAntes=") + bandera(curiaAntes));
    }
    c.PrintReport();
    guarda.LimpiarControl();
    report::InformarErrorMotor(c, servicio);
    // These two documents also blank formula slots 1 to 30 directly on the control after printing;
    // slot 0 is not touched here.
    if (documento == Documento::Formato1 || documento == Documento::Resumen1) {
        for (int i = 1; i <= 30; ++i)
            c.setFormulas(i, QString());
    }
    guarda.VaciarTablas();
}

} // namespace expedientes
