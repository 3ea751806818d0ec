/*
 * Program entry: prepares the process, makes and sets up the application, then runs.
 */
#include "app/Programa.h"
#include "app/ServiciosPrograma.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepararProceso();
    QApplication aplicacion(argc, argv);
    PrepararAplicacion(aplicacion);
    return EjecutarPrograma(ServiciosDelPrograma());
}
