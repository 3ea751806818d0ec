// The program as its entry (src/app/main.cpp) starts it, through the same
// steps (app/Programa.h), linked with the program's libraries as its
// executable is, with the start-up probe: as the parent bench starts it,
// `bench_arranque_programa inicio carpeta-instancia` (the one-instance
// folder the bench gives, so that a program the user runs is left alone).

#include "support/CierreAlEstarLista.h"

#include "app/Programa.h"
#include "app/ServiciosPrograma.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const double inicio = std::atof(argv[1]);
    const QString instancia = QString::fromLocal8Bit(argv[2]);
    PrepararProceso();
    int argcQt = 1;
    QApplication aplicacion(argcQt, argv);
    PrepararAplicacion(aplicacion);
    CierreAlEstarLista cierre(inicio);
    ServiciosArranque servicios = ServiciosDelPrograma();
    servicios.carpetaInstanciaUnica = instancia;
    // A start that ends without the window prints no times: the parent
    // bench reports it.
    return EjecutarPrograma(std::move(servicios), [&cierre] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible())
                cierre.Vigilar(w);
    });
}
