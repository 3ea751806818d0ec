/*
 * Brings the stored add-in flags into line with the add-ins found at start-up. Ejecutar reads the
 * saved flags once and handles each add-in in turn. For donations and parish management it hands
 * off to ActivarConSetup, which may run that add-in's set-up before storing True. The donations
 * step must come first, because its set-up can fill in data that parish management's check then
 * reads.
 */
#include "startup/ReconciliacionComplementos.h"

#include "core/IAccionesSetup.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "stores/InstitucionStore.h"

#include <utility>

ReconciliacionComplementos::ReconciliacionComplementos(db::Connection& conLocal,
                                                       const PVAPI::cInfoConfiguracion& infoConfig,
                                                       std::function<IAccionesSetup&()> acciones,
                                                       std::function<void()> trasSetup)
    : m_conLocal(conLocal),
      m_infoConfig(infoConfig),
      m_acciones(std::move(acciones)),
      m_trasSetup(std::move(trasSetup))
{
}

bool ReconciliacionComplementos::Ejecutar()
{
    using C = InformacionStore::Complemento;
    InformacionStore informacion(m_conLocal);
    const InstitucionStore instituciones(m_conLocal);
    // Every comparison below uses this one snapshot. A Null flag equals neither false nor true, so
    // it matches no branch.
    const ComplementosInformacion guardados = informacion.Complementos();

    if (guardados.Vodidazaz == false && m_infoConfig.VodidazazDLL) {
        // When the set-up answers False, the flag is not stored and the later add-ins are not
        // touched.
        if (!ActivarConSetup(instituciones.HaySinDatosVodidazaz(), &IAccionesSetup::SetupVodidazaz, C::Vodidazaz))
            return false;
    } else if (guardados.Vodidazaz == true && !m_infoConfig.VodidazazDLL) {
        informacion.GuardarComplemento(C::Vodidazaz, false);
    }

    // Asked only now: the donations' set-up may have filled it in.
    if (guardados.GestionParroquial == false && m_infoConfig.GestionParroquialDLL) {
        if (!ActivarConSetup(instituciones.HaySinDatosGestionParroquial(), &IAccionesSetup::SetupGestionParroquial,
                             C::GestionParroquial))
            return false;
    } else if (guardados.GestionParroquial == true && !m_infoConfig.GestionParroquialDLL) {
        informacion.GuardarComplemento(C::GestionParroquial, false);
    }

    // Accounting has no set-up, so its flag just follows the add-in's presence.
    if (guardados.Contabilidad == false && m_infoConfig.ContabilidadDLL)
        informacion.GuardarComplemento(C::Contabilidad, true);
    else if (guardados.Contabilidad == true && !m_infoConfig.ContabilidadDLL)
        informacion.GuardarComplemento(C::Contabilidad, false);
    return true;
}

bool ReconciliacionComplementos::ActivarConSetup(bool faltanDatos, bool (IAccionesSetup::*setup)(),
                                                 InformacionStore::Complemento complemento)
{
    if (faltanDatos) {
        // m_acciones is called only here, so the set-up actions are made only when some data is
        // missing.
        if (!(m_acciones().*setup)())
            return false;
    }
    // Stored only once the set-up succeeded, or when none was needed.
    InformacionStore(m_conLocal).GuardarComplemento(complemento, true);
    // Runs only after a set-up actually ran, never when the data was already there.
    if (faltanDatos && m_trasSetup)
        m_trasSetup();
    return true;
}
