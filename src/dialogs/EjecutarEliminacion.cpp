/*
 * Runs an institution removal under an hourglass. The caller's progress is wrapped, so that any
 * linked accounting company is announced to the user while every progress call passes straight
 * through. After the removal, a certified result shows the certificates' text and any other result
 * but Eliminada shows its own text. The result is returned in every case.
 */
#include "dialogs/EjecutarEliminacion.h"

#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/ProgresoEliminacion.h"

namespace {

// Beeps first, then shows a box with only an OK button and the given icon.
void Avisar(const QString& texto, int icono)
{
    ui::Beep();
    widgets::DialogoRegistroEjecutor::Mensaje(texto, ui::vbOKOnly + icono);
}

// The caller's progress, and the linked company told to the user.
class ProgresoConAviso : public ProgresoEliminacion {
public:
    // Holds a reference only, so the caller's progress must outlive this wrapper.
    explicit ProgresoConAviso(ProgresoEliminacion& progreso) : m_progreso(progreso) {}

    void EmpresaEnlazada(const QString& empresa) override
    {
        // Informative only: the removal goes on after the box is closed.
        Avisar(QStringLiteral("La Institución que pretende eliminar, tiene asociada la empresa ") + empresa
                   + QStringLiteral(", del módulo de contabilidad. Si elimina la Institución, los datos "
                                    "correspondientes al módulo de contabilidad quedarán incompletos."),
               ui::vbInformation);
    }
    void Iniciar(int maximo) override { m_progreso.Iniciar(maximo); }
    void Paso(int hechos, const QString& paso) override { m_progreso.Paso(hechos, paso); }
    void Terminar() override { m_progreso.Terminar(); }

private:
    ProgresoEliminacion& m_progreso;
};

} // namespace

EliminacionInstitucion::Resultado EjecutarEliminacion(EliminacionInstitucion& eliminacion,
                                                      EliminacionInstitucion::Alcance alcance,
                                                      const EliminacionInstitucion::Opciones& opciones,
                                                      ProgresoEliminacion& progreso)
{
    // Held until return, so the hourglass also ends when Eliminar throws, through the destructor
    // during unwinding.
    const ui::HourglassGuard reloj;
    ProgresoConAviso conAviso(progreso);
    const EliminacionInstitucion::Resultado resultado = eliminacion.Eliminar(alcance, opciones, conAviso);
    // Certificada shows the list of certificates, while any other non-Eliminada result shows its
    // own fixed text. Eliminada shows nothing.
    if (resultado == EliminacionInstitucion::Resultado::Certificada)
        Avisar(EliminacionInstitucion::TextoCertificados(eliminacion.Certificados()), ui::vbExclamation);
    else if (resultado != EliminacionInstitucion::Resultado::Eliminada)
        Avisar(EliminacionInstitucion::Texto(resultado), ui::vbExclamation);
    return resultado;
}
