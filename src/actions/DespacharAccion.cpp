/*
 * Runs one record command: finds its row for the kind, checks that its owner is loaded, then calls
 * it with the pointer and window frame the row asks for.
 */
#include "actions/DespacharAccion.h"

#include "actions/PunteroEspera.h"
#include "actions/VentanaDeshabilitada.h"

#include <optional>

namespace {

// The first row of the kind decides; the kind Ninguno or a command without a call gives null.
const AccionRegistro* Buscar(const TablaAcciones& tabla, TipoNodo tipo, AccionRegistro FilaAccion::*accion)
{
    if (tipo == TipoNodo::Ninguno)
        return nullptr;
    for (const FilaAccion& fila : tabla) {
        if (fila.tipo == tipo)
            return (fila.*accion).llamar ? &(fila.*accion) : nullptr;
    }
    return nullptr;
}

} // namespace

void DespacharAccion(const TablaAcciones& tabla, TipoNodo tipo, AccionRegistro FilaAccion::*accion,
                     ArgumentosAccion& argumentos)
{
    const AccionRegistro* elegida = Buscar(tabla, tipo, accion);
    if (!elegida || !DuenoDisponible(argumentos.app, elegida->dueno))
        return;
    PunteroEspera puntero(elegida->marco == MarcoAccion::Predeterminado ? ui::vbDefault : ui::vbHourglass);
    // Declared after the pointer guard, so it is destroyed first: the window is enabled again
    // before the pointer goes back.
    std::optional<VentanaDeshabilitada> deshabilitada;
    if (elegida->marco == MarcoAccion::EsperaDeshabilitada)
        deshabilitada.emplace(argumentos.ventana);
    elegida->llamar(argumentos);
}
