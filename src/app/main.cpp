#include "app/ServiciosPrograma.h"

#include "mainwindow/VentanaPrograma.h"
#include "core/App.h"
#include "startup/ModMain.h"
#include "platform/os/Memory.h"
#include "platform/ui/TraduccionesToolkit.h"

#include <QApplication>

int main(int argc, char** argv)
{
    os::PrepareHeapForStart();
    ui::FechasToolkitEnEspanol();
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvia Parvanta 2000"));
    QApplication::setApplicationVersion(QStringLiteral(DUZ_VERSION));
    ui::CargarTraduccionesToolkit(aplicacion);

    App app;
    app.crearPrincipal = CrearVentanaPrograma;
    ModMain modMain(app, ServiciosDelPrograma());
    if (modMain.Main() != ModMain::Resultado::VentanaPrincipal)
        return 0;
    return QApplication::exec();
}
