#include "actions/cIActionMenus.h"
#include "mainwindow/RecuperacionAlIniciar.h"
#include "mainwindow/VentanaPrograma.h"
#include "core/App.h"
#include "startup/ModMain.h"
#include "platform/ui/TraduccionesToolkit.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    ui::FechasToolkitEnEspanol();
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvia Parvanta 2000"));
    QApplication::setApplicationVersion(QStringLiteral(DUZ_VERSION));
    ui::CargarTraduccionesToolkit(aplicacion);

    App app;
    app.crearPrincipal = CrearVentanaPrograma;

    ServiciosArranque servicios = ServiciosArranque::Predeterminados();
    // The set-ups of newly installed add-ins are record actions; the start-up,
    // below them, gets them from here.
    servicios.crearAccionesSetup = [](App& contexto) -> std::unique_ptr<IAccionesSetup> {
        return std::make_unique<cIActionMenus>(contexto);
    };
    // A start whose database is unusable restores a backup as the Tools
    // menu does; the maintenance lies beside the start-up.
    servicios.recuperarCopia = [](App& contexto) { return RecuperacionAlIniciar(contexto).Ejecutar(); };
    ModMain modMain(app, std::move(servicios));
    if (modMain.Main() != ModMain::Resultado::VentanaPrincipal)
        return 0;
    return QApplication::exec();
}
