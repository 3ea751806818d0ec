/*
 * Database menu actions: the import wizard and two add-in setups. ImportarTablas hands a lock
 * holder, the local connection and a callback to ImportarTablasConAccesoExclusivo; the callback
 * fills an import context from m_app's shared objects and opens the wizard over the active window.
 * The setup actions create an add-in and return what its data-preparation capability reports.
 */
#include "platform/locks/AccesoExclusivoBloqueos.h"
#include "actions/ImportacionTablas.h"
#include "actions/cIActionMenus.h"

#include "import/AbrirAsistenteImportar.h"
#include "platform/addins/HostComplementos.h"
#include "core/App.h"

#include <QApplication>

// The import wizard, inside the exclusive access.
void cIActionMenus::ImportarTablas()
{
    // The lock holder is a local, so it lives until ImportarTablas returns and spans the whole
    // call below.
    AccesoExclusivoBloqueos acceso;
    ImportarTablasConAccesoExclusivo(acceso, m_app.den.conLocal, [this] {
        ContextoImportar contexto;
        contexto.conLocal = &m_app.den.conLocal;
        contexto.objInfoConfig = m_app.gobjInfoConfig.get();
        contexto.objVodidazaz = m_app.gobjVodidazaz.get();
        contexto.objGestPar = m_app.gobjGestPar.get();
        contexto.strAppPath = App::Path();
        contexto.strHelpFile = m_app.HelpFile;
        // The context is moved into the wizard; its pointers still refer to objects held by m_app.
        AbrirAsistenteImportar(std::move(contexto), QApplication::activeWindow());
    });
}

bool cIActionMenus::SetupVodidazaz()
{
    // The add-in comes from CrearComplemento, not from the m_app.gobjVodidazaz object that the
    // import context uses. The result is whatever DatosSetup reports.
    const auto objVodidazaz = m_app.CrearComplemento<addins::cVodidazaz>();
    return objVodidazaz->Capacidad<addins::IPreparacionDatos>().DatosSetup();
}

bool cIActionMenus::SetupGestionParroquial()
{
    const auto objGestPar = m_app.CrearComplemento<addins::cGestPar>();
    return objGestPar->Capacidad<addins::IPreparacionDatos>().DatosSetup();
}
