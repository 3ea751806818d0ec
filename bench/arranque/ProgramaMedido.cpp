// The program as its entry (src/app/main.cpp) starts it, linked with the
// program's libraries as its executable is, with the start-up probe: as the
// parent bench starts it, `bench_arranque_programa inicio carpeta-instancia`
// (the one-instance folder the bench gives, so that a program the user runs
// is left alone).

#include "support/CierreAlEstarLista.h"

#include "app/ServiciosPrograma.h"
#include "mainwindow/VentanaPrograma.h"
#include "core/App.h"
#include "startup/ModMain.h"
#include "platform/os/Memory.h"
#include "platform/ui/TraduccionesToolkit.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const double inicio = std::atof(argv[1]);
    const QString instancia = QString::fromLocal8Bit(argv[2]);
    os::PrepareHeapForStart();
    ui::FechasToolkitEnEspanol();
    int argcQt = 1;
    QApplication aplicacion(argcQt, argv);
    QApplication::setApplicationName(QStringLiteral("Norvia Parvanta 2000"));
    QApplication::setApplicationVersion(QStringLiteral(DUZ_VERSION));
    ui::CargarTraduccionesToolkit(aplicacion);
    CierreAlEstarLista cierre(inicio);
    App app;
    app.crearPrincipal = CrearVentanaPrograma;
    ServiciosArranque servicios = ServiciosDelPrograma();
    servicios.carpetaInstanciaUnica = instancia;
    ModMain modMain(app, std::move(servicios));
    if (modMain.Main() != ModMain::Resultado::VentanaPrincipal)
        return 1;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            cierre.Vigilar(w);
    return QApplication::exec();
}
