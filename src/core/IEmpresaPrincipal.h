#pragma once

#include "core/NodoEmpresa.h"

#include <QtGlobal>

// What restoring the settings needs of the main window to show the selected
// accounting company: the nodes of its navigation tree and its two company
// members. The main window implements it; reaching the tree may load the
// window.
class IEmpresaPrincipal : public INodosPrincipal {
public:

    // Sets `mlngCodEmpresaSeleccionada` and `mblnEjercicioCerrado`.
    virtual void EstablecerEmpresaSeleccionada(qint32 codEmpresa, bool ejercicioCerrado) = 0;
};
