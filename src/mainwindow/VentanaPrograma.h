#pragma once

#include "core/IVentanaPrincipal.h"

#include <memory>

class App;

// The program's main window over the shared objects of `app`, as start-up
// asks for it when it first needs it (possibly before it is shown, to
// relabel the selected company). At unload the window lets the shared
// service and add-in objects go, as the old main window did before the
// program ended.
std::unique_ptr<IVentanaPrincipal> CrearVentanaPrograma(App& app);
