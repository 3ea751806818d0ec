#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace PVAPI {
class IControlInforme;
}

namespace report {

// Holds what one print puts on the shared report control and into the work
// tables, and takes it away again on every path, an exception included: the
// formula and sort entries set through it go back to "", and the work
// tables are emptied by `vaciar` (the report work tables' store empties
// them: TablasInforme::Vaciado). Call VaciarTablas where the print's own
// order empties them, so that a failure there is reported; the destructor
// only repeats what was not done, and passes over failures, as nothing can
// be reported from it.
class GuardaImpresion {
public:
    explicit GuardaImpresion(PVAPI::IControlInforme& control, std::function<void()> vaciar = {});
    ~GuardaImpresion();
    GuardaImpresion(const GuardaImpresion&) = delete;
    GuardaImpresion& operator=(const GuardaImpresion&) = delete;

    // A formula in a given entry, or in the first free one from 1 to 75
    // (returned).
    void PonerFormula(int indice, const QString& formula);
    int AnadirFormula(const QString& formula);
    void PonerOrden(int indice, const QString& campo);
    // What to tell when the print's output really happens (the control's
    // setAvisoSalida); a print that never runs leaves no notice behind.
    void AvisarSalida(std::function<void()> aviso);

    // Empties the work tables now; a failure raises.
    void VaciarTablas();
    // Clears the formulas, sort fields and output notice set so far.
    void LimpiarControl();

private:
    PVAPI::IControlInforme& m_control;
    std::function<void()> m_vaciar;
    bool m_vaciadas = false;
    QList<int> m_formulas;
    QList<int> m_orden;
    bool m_aviso = false;
};

} // namespace report
