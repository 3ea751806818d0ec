#include "platform/ui/Cancelacion.h"

namespace ui {

namespace {

// The main thread's only: tasks and the input that cancels them run there.
int g_tareas = 0;
bool g_pedida = false;

} // namespace

TareaCancelable::TareaCancelable()
{
    ++g_tareas;
    g_pedida = false;
}

TareaCancelable::~TareaCancelable()
{
    --g_tareas;
    g_pedida = false;
}

bool TareaCancelableEnCurso()
{
    return g_tareas > 0;
}

void PedirCancelacion()
{
    if (g_tareas > 0)
        g_pedida = true;
}

bool CancelacionPedida()
{
    return g_pedida;
}

} // namespace ui
