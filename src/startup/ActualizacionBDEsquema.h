#pragma once

#include "platform/pvapi/cCAplicacion.h"
#include "startup/IActualizacionBD.h"

class App;
struct OpcionesActualizacion;

// The schema upgrade of the databases the splash window opened. A failed
// step tells the user and asks to end the program; that request is turned
// into TerminacionInmediata once the upgrader has returned, so the program
// entry ends the program in its one place.
class ActualizacionBDEsquema : public IActualizacionBD {
public:
    explicit ActualizacionBDEsquema(App& app, long edicion = PVAPI::cCAplicacion::EdicionDeLaCompilacion)
        : m_app(app), m_edicion(edicion)
    {
    }

    void ActualizarDuzediv() override;
    void ActualizarContabilidad() override;

private:
    OpcionesActualizacion Opciones();
    void TerminarSiSePidio() const;

    App& m_app;
    long m_edicion;
    bool m_terminar = false;
};
