#pragma once

#include "startup/ServiciosArranque.h"

// The start-up's services as the program's executable gives them: the
// defaults, with what lies above the start-up (the add-ins' set-up actions,
// the restore of a backup at start).
ServiciosArranque ServiciosDelPrograma();
