/*
 * Splits the program's run into three steps: before the application object, after it, and the
 * start-up with the event loop. Any caller can then repeat the same sequence.
 */
#include "app/Programa.h"

#include "core/App.h"
#include "mainwindow/VentanaPrograma.h"
#include "platform/os/Memory.h"
#include "platform/ui/RuedaConFoco.h"
#include "platform/ui/TraduccionesToolkit.h"
#include "startup/ModMain.h"

#include <QApplication>

#include <utility>

void PrepararProceso()
{
    os::PrepareHeapForStart();
    ui::FechasToolkitEnEspanol();
}

void PrepararAplicacion(QApplication& aplicacion)
{
    QApplication::setApplicationName(QStringLiteral("Norvia Parvanta 2000"));
    QApplication::setApplicationVersion(QStringLiteral(DUZ_VERSION));
    ui::CargarTraduccionesToolkit(aplicacion);
    ui::RuedaSoloConFoco();
}

int EjecutarPrograma(ServiciosArranque servicios, const std::function<void()>& conLaVentana)
{
    // The context lives on this frame for the whole event loop and is App::Actual() until it is
    // destroyed.
    App app;
    app.crearPrincipal = CrearVentanaPrograma;
    ModMain modMain(app, std::move(servicios));
    // Any other start-up result ends the run with 0, without entering the loop.
    if (modMain.Main() != ModMain::Resultado::VentanaPrincipal)
        return 0;
    if (conLaVentana)
        conLaVentana();
    return QApplication::exec();
}
