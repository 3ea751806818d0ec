#pragma once

#include "actions/FilaAccion.h"

// Runs the command `accion` (New, Properties or Delete) of the row of
// `tabla` for the record kind `tipo` inside its frame; the pointer is the
// default one at the end and the window enabled, on every path. No row, or
// no such command on the kind: nothing happens, nothing is said. An absent
// owner: the user is told that the function is not available.
void DespacharAccion(const TablaAcciones& tabla, TipoNodo tipo, AccionRegistro FilaAccion::*accion,
                     ArgumentosAccion& argumentos);
