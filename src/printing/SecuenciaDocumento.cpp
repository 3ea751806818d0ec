/*
 * Runs a parish document print from a Documento description. ImprimirDocumento takes the
 * in-progress flag through ImpresionEnCurso, claims its own work-table rows, arms a
 * GuardaImpresion over the tables to empty and runs the caller's fill step. It then applies the
 * description's guard, sets up the control through PrepararControl, prints and reports the
 * engine's error. VentanaImpresion disables and re-enables the main window around these steps. The
 * objects are destroyed in reverse order of construction, so the flag is cleared last.
 */
#include "printing/SecuenciaDocumento.h"

#include "platform/db/Connection.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/report/BaseDatosImpresion.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/ui/Ui.h"
#include "printing/MargenesDocumento.h"
#include "stores/TablasInforme.h"

#include <exception>
#include <optional>

namespace impresion {

ImpresionEnCurso::ImpresionEnCurso(const ContextoImpresion& ctx)
    : m_bandera(ctx.impresionEnCurso)
{
    // With no flag in the context nothing is refused: m_propia is still set, so Libre is true and
    // there is no flag for the destructor to clear.
    if (m_bandera && *m_bandera) {
        ui::MsgBox(QStringLiteral("Se está imprimiendo otro documento. Espere a que termine e inténtelo de nuevo."),
                   ui::vbOKOnly + ui::vbExclamation, ctx.appTitle);
        return;
    }
    if (m_bandera)
        *m_bandera = true;
    // Only an instance that set the flag clears it in its destructor; a refused one leaves the
    // running print's flag alone.
    m_propia = true;
}

ImpresionEnCurso::~ImpresionEnCurso()
{
    if (m_propia && m_bandera)
        *m_bandera = false;
}

VentanaImpresion::~VentanaImpresion()
{
    // Only a window this object disabled is enabled again, so a print with Deshabilitar::Nunca
    // never touches it.
    if (m_deshabilitada && m_ctx.habilitar) {
        try {
            m_ctx.habilitar(true);
        } catch (...) { // a destructor: nothing may leave it
        }
    }
}

void VentanaImpresion::Deshabilitar()
{
    if (m_ctx.habilitar)
        m_ctx.habilitar(false);
    m_deshabilitada = true;
}

void VentanaImpresion::Habilitar()
{
    // ImprimirDocumento can call Habilitar twice when a CuentaTrasPreparar guard passes; the
    // window is enabled only once.
    if (!m_deshabilitada)
        return;
    if (m_ctx.habilitar)
        m_ctx.habilitar(true);
    m_deshabilitada = false;
}

void PrepararControl(const ContextoImpresion& ctx, const QString& plantilla, const QString& titulo,
                     const QString& claveMargenSup, const QString& claveMargenIzq, const QString& defectoSup,
                     const QString& defectoIzq)
{
    PVAPI::IControlInforme& c = *ctx.control;
    c.setReportFileName(ctx.Archivo(plantilla));
    c.setDataFiles(0, report::ArchivoDatos(*ctx.conInformes));
    c.setPassword(QLatin1Char('\n') + PVAPI::cCPassword::PASSWORD_INFORMES());
    c.setWindowTitle(titulo);
    c.setEngineSetting24(0);
    c.setEngineSetting67(2);
    c.setMarginTop(margenes::Margen(ctx, claveMargenSup, defectoSup));
    c.setMarginLeft(margenes::Margen(ctx, claveMargenIzq, defectoIzq));
}

QStringList TablasMatrimonio()
{
    return {QStringLiteral("Documentos_Matrimonio"), QStringLiteral("Documentos_Matrimonio_Novios"),
            QStringLiteral("Documentos_Matrimonio_Novias"), QStringLiteral("Documentos_Matrimonio_Otros")};
}

void ImprimirDocumento(const ContextoImpresion& ctx, const Documento& doc, const std::function<void()>& llenar)
{
    // A refused print returns before any rows are claimed or the window is touched.
    const ImpresionEnCurso enCurso(ctx);
    if (!enCurso.Libre())
        return;
    // The rows this print fills are its own, whatever other prints of this
    // or another workstation fill meanwhile.
    const report::TablasPropias propias(*ctx.conInformes);
    const PVAPI::cDuzediv servicio(ctx.appTitle);
    PVAPI::IControlInforme& c = *ctx.control;
    VentanaImpresion ventana(ctx);
    // From the fill step on, the tables are emptied on every path.
    report::GuardaImpresion guarda(c, TablasInforme::Vaciado(*ctx.conInformes, doc.vaciar));

    if (doc.deshabilitar == Deshabilitar::DuranteLlenado)
        ventana.Deshabilitar();
    llenar();

    // Example: an exhortation for which the add-in wrote no row in Documentos_Matrimonio enables
    // the window, empties the four marriage tables and prints nothing.
    if (doc.guarda == Guarda::FilaTrasLlenar && TablasInforme(*ctx.conInformes).Vacia(doc.tablaGuarda)) {
        ventana.Habilitar();
        guarda.VaciarTablas();
        return;
    }
    if (doc.deshabilitar == Deshabilitar::TrasGuarda)
        ventana.Deshabilitar();

    // Both hooks run only here, after the fill step, so they can read what it wrote.
    const QString plantilla = doc.elegirPlantilla ? doc.elegirPlantilla() : doc.plantilla;
    QString titulo = doc.titulo;
    if (const QString quien = doc.deQuien ? doc.deQuien() : QString(); !quien.isEmpty())
        titulo += QStringLiteral(" de ") + quien;
    PrepararControl(ctx, plantilla, titulo, doc.claveMargenSup, doc.claveMargenIzq, doc.defectoMargenSup,
                    doc.defectoMargenIzq);

    if (doc.guarda == Guarda::CuentaTrasPreparar) {
        // The count is taken after PrepararControl. The window is enabled before the zero check,
        // so it is enabled both on the early return and before printing.
        const long long filas = TablasInforme(*ctx.conInformes).Filas(doc.tablaGuarda);
        if (doc.deshabilitar != Deshabilitar::Nunca)
            ventana.Habilitar();
        if (filas == 0) {
            guarda.VaciarTablas();
            return;
        }
    }
    if (doc.deshabilitar != Deshabilitar::Nunca)
        ventana.Habilitar();

    c.PrintReport();
    // This branch shows the error before the tables are emptied; the other empties first and
    // reports afterwards.
    if (doc.final == Final::InformarYVaciar) {
        report::InformarErrorMotor(c, servicio);
        ui::DoEvents();
        guarda.VaciarTablas();
        return;
    }
    ui::DoEvents();
    // If emptying fails, the engine's error is still shown before the emptying error propagates.
    try {
        guarda.VaciarTablas();
    } catch (...) {
        // The engine's error is still the user's to read.
        report::InformarErrorMotor(c, servicio);
        throw;
    }
    report::InformarErrorMotor(c, servicio);
}

} // namespace impresion
