/*
 * Tracks each formula index, sort index and output notice it places on the shared report control,
 * so LimpiarControl can blank exactly those entries. The destructor runs that cleanup, then the
 * table-emptying callback unless VaciarTablas already ran it, and swallows any failure of either.
 */
#include "platform/report/GuardaImpresion.h"

#include "platform/pvapi/IControlInforme.h"
#include "platform/report/SecuenciaImpresion.h"

#include <utility>

namespace report {

GuardaImpresion::GuardaImpresion(PVAPI::IControlInforme& control, std::function<void()> vaciar)
    : m_control(control), m_vaciar(std::move(vaciar))
{
}

GuardaImpresion::~GuardaImpresion()
{
    try {
        LimpiarControl();
    } catch (...) { // a destructor: nothing may leave it
    }
    if (m_vaciadas || !m_vaciar)
        return;
    try {
        m_vaciar();
    } catch (...) { // a destructor: nothing may leave it
    }
}

void GuardaImpresion::PonerFormula(int indice, const QString& formula)
{
    m_control.setFormulas(indice, formula);
    m_formulas.append(indice);
}

int GuardaImpresion::AnadirFormula(const QString& formula)
{
    const int indice = report::AnadirFormula(m_control, formula);
    m_formulas.append(indice);
    return indice;
}

void GuardaImpresion::PonerOrden(int indice, const QString& campo)
{
    m_control.setSortFields(indice, campo);
    m_orden.append(indice);
}

void GuardaImpresion::AvisarSalida(std::function<void()> aviso)
{
    m_control.setAvisoSalida(std::move(aviso));
    m_aviso = true;
}

void GuardaImpresion::VaciarTablas()
{
    // Set before the call, so a vaciar that throws is not run a second time by the destructor.
    m_vaciadas = true;
    if (m_vaciar)
        m_vaciar();
}

void GuardaImpresion::LimpiarControl()
{
    for (int i : std::as_const(m_formulas))
        m_control.setFormulas(i, QString());
    for (int i : std::as_const(m_orden))
        m_control.setSortFields(i, QString());
    // Emptied lists make a later call, such as the destructor's after an explicit LimpiarControl,
    // touch nothing.
    m_formulas.clear();
    m_orden.clear();
    // std::exchange reads and resets the flag together, so the notice is cleared once per
    // AvisarSalida.
    if (std::exchange(m_aviso, false))
        m_control.setAvisoSalida({});
}

} // namespace report
