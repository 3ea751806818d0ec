#pragma once

#include "startup/ServiciosArranque.h"

#include <functional>

class QApplication;

// The program's run as its executable makes it, in three steps around the
// toolkit's application object, so that the start-up bench runs the very
// same start with its probe in between.

// Before the toolkit exists: the heap for the start, the toolkit's dates in
// Spanish.
void PrepararProceso();

// The application's name and version and the toolkit's Spanish texts.
void PrepararAplicacion(QApplication& aplicacion);

// The start-up to the main window, then the event loop; `conLaVentana` runs
// once the main window is shown, before the loop. 0 when the start ended
// without the main window.
int EjecutarPrograma(ServiciosArranque servicios, const std::function<void()>& conLaVentana = {});
