/*
 * Runs the record dialogs and message boxes with the arrow pointer set while they wait. A
 * function-local static holds the installed runner. Ejecutar calls that runner instead of exec()
 * when it is not empty, and Establecer swaps it and hands back the old one.
 */
#include "recorddialogs/DialogoRegistroEjecutor.h"

#include "platform/ui/Ui.h"

#include <QDialog>

namespace widgets {

namespace {

// A function-local static is built on first use, so the runner exists whatever order other statics
// start in.
DialogoRegistroEjecutor::Funcion& Instalada()
{
    static DialogoRegistroEjecutor::Funcion funcion;
    return funcion;
}

// The arrow while the user is asked, the caller's pointer afterwards (also
// when the dialog ends with an exception).
class PunteroNormal {
public:
    PunteroNormal() : m_ui(ui::Current()), m_anterior(m_ui.mousePointer()) { m_ui.setMousePointer(ui::vbDefault); }
    ~PunteroNormal() { m_ui.setMousePointer(m_anterior); }
    PunteroNormal(const PunteroNormal&) = delete;
    PunteroNormal& operator=(const PunteroNormal&) = delete;

private:
    ui::Ui& m_ui;
    ui::MousePointer m_anterior;
};

} // namespace

int DialogoRegistroEjecutor::Ejecutar(QDialog& dialogo)
{
    PunteroNormal puntero;
    // Copied before the call, so a runner that calls Establecer while it runs does not destroy the
    // function being executed.
    const Funcion funcion = Instalada();
    return funcion ? funcion(dialogo) : dialogo.exec();
}

int DialogoRegistroEjecutor::Mensaje(const QString& texto, int estilo)
{
    PunteroNormal puntero;
    return ui::MsgBox(texto, estilo);
}

DialogoRegistroEjecutor::Funcion DialogoRegistroEjecutor::Establecer(Funcion funcion)
{
    Funcion anterior = std::move(Instalada());
    Instalada() = std::move(funcion);
    return anterior;
}

} // namespace widgets
