#include "app/ServiciosPrograma.h"

#include "actions/cIActionMenus.h"
#include "mainwindow/RecuperacionAlIniciar.h"

#include <memory>

ServiciosArranque ServiciosDelPrograma()
{
    ServiciosArranque servicios = ServiciosArranque::Predeterminados();
    // The set-ups of newly installed add-ins are record actions; the start-up,
    // below them, gets them from here.
    servicios.crearAccionesSetup = [](App& contexto) -> std::unique_ptr<IAccionesSetup> {
        return std::make_unique<cIActionMenus>(contexto);
    };
    // A start whose database is unusable restores a backup as the Tools
    // menu does; the maintenance lies beside the start-up.
    servicios.recuperarCopia = [](App& contexto, const QStringList& apartadas) {
        return RecuperacionAlIniciar(contexto).Ejecutar(apartadas);
    };
    return servicios;
}
