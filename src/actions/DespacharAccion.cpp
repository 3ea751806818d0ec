#include "actions/DespacharAccion.h"

#include "actions/PunteroEspera.h"
#include "actions/VentanaDeshabilitada.h"

#include <optional>

namespace {

const FilaAccion* Buscar(const TablaAcciones& tabla, TipoNodo tipo)
{
    if (tipo == TipoNodo::Ninguno)
        return nullptr;
    for (const FilaAccion& fila : tabla) {
        if (fila.tipo == tipo)
            return &fila;
    }
    return nullptr;
}

} // namespace

void DespacharAccion(const TablaAcciones& tabla, TipoNodo tipo, ArgumentosAccion& argumentos)
{
    const FilaAccion* fila = Buscar(tabla, tipo);
    if (!fila || !DuenoDisponible(argumentos.app, fila->dueno))
        return;
    PunteroEspera puntero(fila->marco == MarcoAccion::Predeterminado ? ui::vbDefault : ui::vbHourglass);
    std::optional<VentanaDeshabilitada> deshabilitada;
    if (fila->marco == MarcoAccion::EsperaDeshabilitada)
        deshabilitada.emplace(argumentos.ventana);
    fila->llamar(argumentos);
}
