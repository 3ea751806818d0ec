/*
 * Composes the not-available text, adding an optional detail after a blank line, and shows it in
 * an exclamation message box through the current Ui.
 */
#include "platform/ui/AvisoNoDisponible.h"

#include "platform/ui/Ui.h"

namespace ui {

QString TextoNoDisponible()
{
    return QStringLiteral("¡Esta función no está disponible en esta instalación!");
}

void AvisoNoDisponible(const QString& detalle)
{
    QString texto = TextoNoDisponible();
    // An empty detail adds nothing, not even the blank line.
    if (!detalle.isEmpty())
        texto += QStringLiteral("\r\n\r\n") + detalle;
    MostrarAvisoNoDisponible(texto);
}

void MostrarAvisoNoDisponible(const QString& texto)
{
    Ui& ui = Current();
    const MousePointer anterior = ui.mousePointer();
    ui.setMousePointer(vbDefault);
    MsgBox(texto, vbOKOnly + vbExclamation);
    ui.setMousePointer(anterior);
}

} // namespace ui
