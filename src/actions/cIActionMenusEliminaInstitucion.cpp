/*
 * Removes an institution's donation data after a chain of refusals and a confirmation. The
 * institution store's mail-error flag comes first, and it also tells whether the institution still
 * exists. Next, the EliminacionInstitucion object is asked about data outside donations, issued
 * certificates and the counts; a hit on any of these ends with a message. A confirmed removal runs
 * through EjecutarEliminacion with the donations scope, reporting progress through
 * ProgresoServicio into the method's own service object. A runtime error from any step resets the
 * pointer and is reported.
 */
#include "actions/PunteroEspera.h"
#include "actions/cIActionMenus.h"

#include "dialogs/EjecutarEliminacion.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/Ui.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "core/App.h"
#include "stores/InstitucionStore.h"
#include "stores/ProgresoEliminacion.h"

#include <stdexcept>

namespace {

QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

int Preguntar(const QString& texto, int estilo)
{
    ui::Beep();
    return widgets::DialogoRegistroEjecutor::Mensaje(texto, estilo);
}

// The removal's progress in the shared progress window of the method's own
// service object.
class ProgresoServicio : public ProgresoEliminacion {
public:
    // The service is held by reference, so it must outlive this object. In EliminaInstitucion it
    // is declared before the progress object.
    explicit ProgresoServicio(PVAPI::cDuzediv& servicio) : m_servicio(servicio) {}

    void Iniciar(int maximo) override { m_servicio.ProgresoLoad(maximo, L("Eliminando Institución ..."), 0); }
    // The step's text is ignored; only the count moves the bar.
    void Paso(int hechos, const QString&) override { m_servicio.ProgresoRefresh(hechos); }
    void Terminar() override { m_servicio.ProgresoUnload(); }

private:
    PVAPI::cDuzediv& m_servicio;
};

QString Confirmacion(const RecuentoInstitucion& r)
{
    // A count the read left empty shows as 0 through value_or. Example: 12 donors and an empty
    // donations count give "12 donantes" and "0 donativos". Lines break with carriage returns.
    return L("ADVERTENCIA:\rVa a eliminar una Institución. Si lo hace, perderá todos los datos que tenga "
             "relacionados.\r\rEsta institución tiene:\r")
        + QString::number(r.Donantes.value_or(0)) + L(" donantes\r") + QString::number(r.Donativos.value_or(0))
        + L(" donativos\r\r¿Está seguro de querer eliminar la Institución ") + r.Nombre
        + L(" junto con todos sus datos relacionados?");
}

} // namespace

// Only the donations side of the institution goes here, then the
// institution; its books, entries, activities and census members are the
// institution removal dialog's, so an institution that has any is refused
// rather than left with data pointing at nothing.
void cIActionMenus::EliminaInstitucion(qint32 lngCodInstitucion)
{
    // Declared before the pointer and the try block, so it outlives the progress object and the
    // whole removal.
    PVAPI::cDuzediv servicio(App::Title());
    PunteroEspera puntero;
    const qint32 id = lngCodInstitucion;
    try {
        // Empty means the institution row was not found; true means pending mail operations, which
        // block the removal.
        const std::optional<bool> errorCorreo = InstitucionStore(m_app.den.conLocal).ErrorCorreo(id);
        if (!errorCorreo) {
            Preguntar(EliminacionInstitucion::TextoNoExiste(), ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        if (*errorCorreo) {
            Preguntar(L("¡No puede eliminar esta institución!\rTiene operaciones de cuentas de correo erróneas o "
                        "inacabadas.\rEjecute la opción de 'Conexión con el servidor de Trebola' para corregir "
                        "este error."),
                      ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        EliminacionInstitucion eliminacion(m_app.den.conLocal, m_app.den.conContabilidad, id);
        // This is checked before certificates and counts, so an institution with other data is
        // refused with this message first.
        if (eliminacion.TieneDatosFueraDeDonativos()) {
            Preguntar(EliminacionInstitucion::TextoFueraDeAlcance(), ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        // Any certificate listed stops the removal, and the list is passed to the message text.
        if (const QStringList certificados = eliminacion.Certificados(); !certificados.isEmpty()) {
            Preguntar(EliminacionInstitucion::TextoCertificados(certificados), ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        const RecuentoInstitucion recuento = eliminacion.LeerRecuento();
        if (recuento.ErrorDeLectura) {
            // The wait pointer is still in scope, so it is reset before the error report appears.
            ui::Current().setMousePointer(ui::vbDefault);
            // The store left the failed read in vb::Err().
            ui::ReportError(QStringLiteral("EliminaInstitucion()"), QStringLiteral("cIActionMenus"),
                            QStringLiteral("NorviaParvanta2000"));
            return;
        }
        // Only an explicit Yes goes on; the first button is the default.
        if (Preguntar(Confirmacion(recuento), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton1) != ui::vbYes)
            return;
        // The progress object exists only after the confirmation, so refused or cancelled removals
        // never create it.
        ProgresoServicio progreso(servicio);
        EjecutarEliminacion(eliminacion, EliminacionInstitucion::Alcance::Donativos, {}, progreso);
    } catch (const std::runtime_error&) {
        // The PunteroEspera declared before the try block is still alive here, so the default
        // pointer is set by hand before the report.
        ui::Current().setMousePointer(ui::vbDefault);
        ui::ReportException(std::current_exception(), QStringLiteral("EliminaInstitucion()"), QStringLiteral("cIActionMenus"),
                            QStringLiteral("NorviaParvanta2000"));
    }
}
