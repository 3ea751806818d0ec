/*
 * Shared steps of the list reports: how a failure is told, how the engine control is set up, and
 * one full pass of a list report. PasadaLista sets the order of a pass: fill the work table, check
 * whether it is empty, print it with ImprimirLista, then empty it. ImprimirLista sets up the
 * control through PrepararLista inside a GuardaImpresion. A failure at any step goes to
 * InformarExcepcion, which copies the exception into vb::Err() and passes it to Informar.
 * VaciadoPendiente and OcultarBarra are scope guards, so the table is emptied and the bar hidden
 * even when an exception leaves the pass early.
 */
#include "reports/PasosInforme.h"

#include "platform/db/DbErrors.h"

#include "platform/db/Connection.h"
#include "platform/pvapi/IControlInforme.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/report/BaseDatosImpresion.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "core/AjustesUsuario.h"
#include "reports/BotoneraInformes.h"
#include "stores/TablasInforme.h"

#include <QProgressBar>
#include <QPointer>

#include <optional>
#include <stdexcept>

namespace informes {

namespace {

// Module and project names that the service's error report is given when an Aviso has no message
// of its own.
const QString kModulo = QStringLiteral("frmViewInforme");
const QString kProyecto = QStringLiteral("NorviaParvanta2000.vbp");

// Hides the progress bar at the end of an all-records pass, on every path.
class OcultarBarra {
public:
    // A null bar, which is what selection passes hand in, does nothing. The QPointer turns null if
    // the widget is destroyed before the guard, so the destructor never touches a deleted bar.
    explicit OcultarBarra(QProgressBar* barra) : m_barra(barra) {}
    ~OcultarBarra()
    {
        if (m_barra)
            m_barra->setVisible(false);
    }
    OcultarBarra(const OcultarBarra&) = delete;
    OcultarBarra& operator=(const OcultarBarra&) = delete;

private:
    QPointer<QProgressBar> m_barra;
};

} // namespace

void Informar(const EntornoInforme& e, const Aviso& aviso)
{
    // An empty message sends the error to the service's report under the procedure name that e
    // gives.
    if (aviso.mensaje.isEmpty()) {
        ui::ReportError(e.Procedimiento(), kModulo, kProyecto);
    } else {
        // The step's own words name what it does when it fails on the data
        // (a deletion, a listing); a full disk stops whatever step was
        // running, and its description alone says what could not be done
        // and where (a print's own database: the document prints' words).
        const bool lleno = vb::Err().Number == db::err::DiskFull;
        // Example: a disk-full error shows only its description. Any other error shows "mensaje",
        // a new line, then "Descripción: " and the description.
        ui::Beep();
        ui::MsgBox(lleno ? vb::Err().Description
                         : aviso.mensaje + QLatin1Char('\n') + QStringLiteral("Descripción: ") + vb::Err().Description,
                   ui::vbOKOnly + ui::vbExclamation, e.appTitle());
    }
    // The error is cleared on both paths, so the next step does not see a stale number, such as a
    // stale disk-full code.
    vb::Err().Clear();
}

void InformarExcepcion(const EntornoInforme& e, const Aviso& aviso)
{
    if (aviso.mensaje.isEmpty()) {
        // Here Informar is not called, so vb::Err() is cleared separately. Both paths read
        // std::current_exception, so this function may only be called from inside a catch block.
        ui::ReportException(std::current_exception(), e.Procedimiento(), kModulo, kProyecto);
        vb::Err().Clear();
        return;
    }
    // Copying the exception into vb::Err() lets Informar read its number for the disk-full test
    // and its description for the text.
    vb::Err().SetFromException(std::current_exception());
    Informar(e, aviso);
}

void AvisarSinRegistros(const EntornoInforme& e, const QString& motivo)
{
    ui::Beep();
    QString texto = QStringLiteral("¡No se ha encontrado ningún registro!");
    // The reason goes after a blank line (two CR LF pairs), below the fixed sentence.
    if (!motivo.isEmpty())
        texto += QStringLiteral("\r\n\r\n") + motivo;
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbInformation, e.appTitle());
}

qint16 Margen(const EntornoInforme& e, const QString& clave)
{
    // An empty key gives 0 without reading the settings. Certificates rely on this: they clear
    // their left-margin key to get a left margin of 0.
    if (clave.isEmpty())
        return 0;
    // The setting is read from the user's "Documentos" section with "0" as the default, so a
    // missing key also gives a margin of 0 once converted to twips.
    const AjustesUsuario ajustes{e.appTitle(), e.config().Usuario, e.config().idioma};
    return report::MargenEnTwips(
        ajustes.Leer(ajustes.Seccion(PVAPI::cCRegistry::DOCUMENTOS()), clave, QStringLiteral("0")));
}

QString FormulaPtsEur(const EntornoInforme& e)
{
    return e.config().TrabajarConPesetas ? QStringLiteral("PtsEur=0") : QStringLiteral("PtsEur=2");
}

void PrepararLista(const EntornoInforme& e, const QString& plantilla, const QString& titulo,
                   const QString& claveMargenSup, const QString& claveMargenIzq)
{
    PVAPI::IControlInforme& c = e.control();
    c.setReportFileName(e.Archivo(plantilla));
    c.setPassword(QLatin1Char('\n') + PVAPI::cCPassword::PASSWORD_INFORMES());
    c.setDataFiles(0, report::ArchivoDatos(e.conInformes()));
    c.setEngineSetting67(2);
    c.setWindowTitle(titulo);
    c.setMarginTop(Margen(e, claveMargenSup));
    c.setMarginLeft(Margen(e, claveMargenIzq));
    c.setMarginBottom(0);
    c.setMarginRight(0);
}

void PrepararFormulario(const EntornoInforme& e, const QString& plantilla, const QString& titulo)
{
    PVAPI::IControlInforme& c = e.control();
    c.setReportFileName(e.Archivo(plantilla));
    c.setPassword(QLatin1Char('\n') + PVAPI::cCPassword::PASSWORD_INFORMES());
    c.setEngineSetting24(0);
    c.setDataFiles(0, report::ArchivoDatos(e.conInformes()));
    c.setEngineSetting67(2);
    c.setWindowTitle(titulo);
    c.setEngineSetting124(false);
    c.setMarginTop(Margen(e, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP()));
    c.setMarginLeft(Margen(e, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ()));
    c.setEngineSetting122(true);
}

// The order of steps is: the control set-up, the currency formula, the sort entry, setting 24, the
// output notice, the print, LimpiarControl, and then the engine-error check. The result is true
// only when InformarErrorMotor reports no error.
bool ImprimirLista(const EntornoInforme& e, const DefinicionLista& def)
{
    PVAPI::IControlInforme& c = e.control();
    report::GuardaImpresion guarda(c);
    PrepararLista(e, def.plantilla, def.titulo, def.margenSup, def.margenIzq);
    if (def.ptsEur)
        guarda.AnadirFormula(FormulaPtsEur(e));
    if (!def.orden.isEmpty())
        guarda.PonerOrden(0, def.orden);
    if (def.ajuste24)
        c.setEngineSetting24(0);
    if (def.entrega) {
        // entrega is asked for its notice only now, just before the print. If it returns an empty
        // function, no notice is added.
        if (std::function<void()> aviso = def.entrega())
            guarda.AvisarSalida(std::move(aviso));
    }
    c.PrintReport();
    guarda.LimpiarControl();
    return !report::InformarErrorMotor(c, e.obj.servicio);
}

namespace {

// A reason that cannot be read leaves the plain message.
QString MotivoSinRegistros(const DefinicionLista& def)
{
    // Only std::runtime_error is turned into an empty reason; any other exception still propagates
    // to the caller.
    try {
        return def.motivoSinRegistros ? def.motivoSinRegistros() : QString();
    } catch (const std::runtime_error&) {
        return {};
    }
}

} // namespace

bool PasadaLista(const EntornoInforme& e, const DefinicionLista& def, bool todos,
                 const std::function<void()>& llenar, const std::function<void()>& vaciar)
{
    // In an all-records pass the hourglass appears before the fill. In a selection pass it waits
    // until the fill returns, so the add-in's dialog shows the normal pointer.
    std::optional<ui::HourglassGuard> reloj;
    if (todos)
        reloj.emplace();
    const OcultarBarra barra(todos ? e.nvbpInformes : nullptr);
    // The emptying guard is built before the fill. If an exception that is not a runtime_error
    // leaves the fill, the table is still emptied while the stack unwinds.
    VaciadoPendiente vaciado(vaciar);
    // When avisoLectura is null, a failed fill or read is told with avisoVaciado instead.
    const Aviso& avisoLectura = def.avisoLectura ? *def.avisoLectura : def.avisoVaciado;

    bool impreso = false;
    bool leido = false;
    // vacia is read only when leido is true, that is, after Vacia has actually answered; its
    // initial value never decides anything.
    bool vacia = true;
    try {
        llenar();
        if (!reloj)
            reloj.emplace();
        vacia = TablasInforme(e.conInformes()).Vacia(def.tabla);
        leido = true;
    } catch (const std::runtime_error&) {
        // Whether the fill succeeds or fails, the rest of the pass, including the error message,
        // runs with the hourglass up.
        if (!reloj)
            reloj.emplace();
        InformarExcepcion(e, avisoLectura);
    }
    if (leido) {
        if (vacia) {
            // Only an all-records pass announces an empty table. A selection pass ends silently,
            // with nothing printed.
            if (todos)
                AvisarSinRegistros(e, MotivoSinRegistros(def));
        } else {
            try {
                impreso = ImprimirLista(e, def);
            } catch (const std::runtime_error&) {
                // A failure during the print is told with avisoVaciado, not with avisoLectura.
                InformarExcepcion(e, def.avisoVaciado);
            }
        }
    }
    try {
        // Ejecutar marks the guard done before it empties the table. A failure here is told once
        // and is not retried by the destructor.
        vaciado.Ejecutar();
    } catch (const std::runtime_error&) {
        InformarExcepcion(e, def.avisoVaciado);
    }
    // The result is false for an empty table, a failed fill, a thrown print or an engine error.
    return impreso;
}

VaciadoPendiente::~VaciadoPendiente()
{
    // m_hecho is set even when Ejecutar's call threw, so a failed explicit emptying is not
    // repeated here.
    if (m_hecho || !m_vaciar)
        return;
    try {
        m_vaciar();
    } catch (...) { // a destructor: nothing may leave it
    }
}

void VaciadoPendiente::Ejecutar()
{
    m_hecho = true;
    if (m_vaciar)
        m_vaciar();
}

std::function<void()> VaciarTabla(const EntornoInforme& e, const QString& tabla)
{
    // e is captured by reference and the table name by copy, so the returned function must not
    // outlive the EntornoInforme it was made from.
    return [&e, tabla] { TablasInforme(e.conInformes()).Vaciar(tabla); };
}

} // namespace informes
