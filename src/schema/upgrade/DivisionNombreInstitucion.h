#pragma once

#include "stores/NombreInstitucion.h"

class EjecucionTolerante;

// Splits every institution's name into InstitucionTipo and
// InstitucionNombre, one bound UPDATE per row that changes. A failing query
// or update is passed over like the other statements of the step.
void DividirNombresInstituciones(EjecucionTolerante& ejecucion);
