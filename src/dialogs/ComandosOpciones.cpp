/*
 * Registers the options and the about commands. The options command opens the dialog only when the
 * shared configuration and `den` both exist, then refreshes the list when that command is
 * registered. Both commands run dialogs through the injected runner and window.
 */
#include "dialogs/ComandosOpciones.h"

#include "core/EstadoPrincipal.h"
#include "core/RegistroComandos.h"
#include "core/denDuzediv.h"
#include "dialogs/frmAcerca.h"
#include "platform/ui/AvisoNoDisponible.h"

void RegistrarComandosOpciones(RegistroComandos& comandos, EstadoPrincipal& estado, ServiciosOpciones servicios,
                               QWidget* ventana)
{
    // Captures the registry and the state by reference, so both must outlive the registered
    // command.
    comandos.Registrar(QStringLiteral("mnuVerOpciones"), [&comandos, &estado, servicios, ventana] {
        if (!estado.gobjInfoConfig || !estado.den) {
            ui::AvisoNoDisponible();
            return;
        }
        MostrarOpciones(ContextoOpciones {estado, *estado.gobjInfoConfig, estado.den->conLocal, estado.appTitle},
                        servicios, ventana);
        // Checked first so that a registry without the refresh command still finishes the options
        // command quietly.
        if (comandos.Contiene(QStringLiteral("mnuVerActualizarLista")))
            comandos.Ejecutar(QStringLiteral("mnuVerActualizarLista"));
    });
    comandos.Registrar(QStringLiteral("mnuAyudaAcercade"),
                       [servicios, ventana] { MostrarAcercaDe(servicios.ejecutarDialogo, ventana); });
}
