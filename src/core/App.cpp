/*
 * Keeps the current App context in one static pointer: each new App becomes current and, when
 * destroyed, gives the slot back to the context made before it.
 */
#include "core/App.h"

#include "platform/os/Paths.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "core/IVentanaPrincipal.h"

namespace {

App*& Instalada()
{
    static App* actual = nullptr;
    return actual;
}

} // namespace

App::App()
    : m_anterior(Instalada())
{
    Instalada() = this;
}

App::~App()
{
    // The window goes first: it may still use everything below.
    principal = nullptr;
    m_principalPropio.reset();
    // Objects made by add-in libraries go before the connections they may
    // still hold references to.
    gobjContabilidad.reset();
    gobjMensajeria.reset();
    gobjGestPar.reset();
    gobjBancos.reset();
    gobjVodidazaz.reset();
    // Only the current context hands the slot back; a context that is not current leaves it alone.
    if (Instalada() == this)
        Instalada() = m_anterior;
}

App* App::Actual()
{
    return Instalada();
}

IVentanaPrincipal* App::Principal()
{
    // The window is made once, on the first call; later calls return the same one.
    if (!principal && crearPrincipal) {
        m_principalPropio = crearPrincipal(*this);
        principal = m_principalPropio.get();
    }
    return principal;
}

addins::ContextoComplemento App::ContextoComplementos()
{
    // With no configuration object there is no context to give, so this raises VB error 91.
    if (!gobjInfoConfig)
        throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    return {den.conLocal, den.conInformes, den.conContabilidad, *gobjInfoConfig};
}

cConstante& App::gobjConstante()
{
    // Made on the first call and kept for later ones.
    if (!m_constante)
        m_constante = std::make_unique<cConstante>();
    return *m_constante;
}

QString App::Path()
{
    return os::AppPath();
}

QString App::Title()
{
    return ui::AppTitle();
}
