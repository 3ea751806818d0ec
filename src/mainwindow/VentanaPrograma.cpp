/*
 * Builds the program's main window over the App's shared objects. It copies raw pointers and paths
 * from the App into a ContextoPrincipal and moves that context into a frmPrincipal, together with
 * two callbacks that capture the App by reference.
 */
#include "mainwindow/VentanaPrograma.h"

#include "actions/cIActionMenus.h"
#include "core/App.h"
#include "mainwindow/ContextoPrincipal.h"
#include "mainwindow/frmPrincipal.h"

std::unique_ptr<IVentanaPrincipal> CrearVentanaPrograma(App& app)
{
    ContextoPrincipal contexto;
    contexto.gobjInfoConfig = app.gobjInfoConfig.get();
    contexto.den = &app.den;
    contexto.appPath = App::Path();
    contexto.appTitle = App::Title();
    contexto.helpPath = app.HelpFile;
    contexto.gobjContabilidad = app.gobjContabilidad.get();
    contexto.gobjVodidazaz = app.gobjVodidazaz.get();
    contexto.gobjDuzediv = app.gobjDuzediv.get();
    // The App is captured by reference, so it must outlive the window. frmPrincipal::Form_Unload
    // calls this after its own cIPrincipal is gone, and it resets five of the App's shared
    // objects.
    contexto.liberarObjetos = [&app] {
        app.gobjBancos.reset();
        app.gobjVodidazaz.reset();
        app.gobjGestPar.reset();
        app.gobjRegistro.reset();
        app.gobjDuzediv.reset();
    };
    contexto.crearAcciones = [&app](IVentanaAcciones& ventana) {
        return std::make_shared<cIActionMenus>(app, &ventana);
    };
    return std::make_unique<frmPrincipal>(std::move(contexto));
}
