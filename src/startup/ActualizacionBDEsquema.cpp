/*
 * Each upgrader gets options from Opciones, whose end-program callback only sets m_terminar;
 * TerminarSiSePidio runs after the upgrader returns and throws exit code 1. The flag is never
 * cleared, so a request from one upgrade also ends any later call.
 */
#include "startup/ActualizacionBDEsquema.h"

#include "schema/upgrade/cActBDContab.h"
#include "schema/upgrade/cActBDDuzediv.h"
#include "core/App.h"
#include "schema/Estructura.h"
#include "startup/TerminacionInmediata.h"

namespace {
constexpr int kCodigoFalloActualizacion = 1;
}

OpcionesActualizacion ActualizacionBDEsquema::Opciones()
{
    OpcionesActualizacion opciones;
    opciones.edicion = m_edicion;
    opciones.servicio = m_app.gobjDuzediv.get();
    // Only records the request, because ending here would interrupt the upgrader mid-step.
    opciones.terminarPrograma = [this] { m_terminar = true; };
    return opciones;
}

void ActualizacionBDEsquema::TerminarSiSePidio() const
{
    if (m_terminar)
        throw TerminacionInmediata(kCodigoFalloActualizacion);
}

void ActualizacionBDEsquema::ActualizarDuzediv()
{
    // The accounting connection is passed only when the configuration enables ContabilidadDLL;
    // otherwise the upgrader receives null.
    db::Connection* contabilidad = m_app.gobjInfoConfig->ContabilidadDLL ? &m_app.den.conContabilidad : nullptr;
    cActBDDuzediv(m_app.den.conLocal, contabilidad, Opciones()).ComprobarVersionBD();
    TerminarSiSePidio();
    // A report database of an earlier build lacks the work-table columns
    // later documents print; without them the print would fail.
    if (m_app.den.conInformes.isOpen())
        CompletarTablasInformes(m_app.den.conInformes);
}

void ActualizacionBDEsquema::ActualizarContabilidad()
{
    cActBDContab(m_app.den.conContabilidad, Opciones()).ComprobarVersionBD();
    TerminarSiSePidio();
}
