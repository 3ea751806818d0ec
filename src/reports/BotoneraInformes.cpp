/*
 * Runs the report buttons' actions for a selected report node. EntornoInforme bundles a press's
 * context, meaning the shared state, the connections, the report control and the button index, and
 * gives the family routines access to it. EjecutarTodos first matches the node against the
 * accounting reports, which the accounting add-in prints itself. Otherwise EjecutarTodos and
 * EjecutarSeleccionar look the node up in the report table, make the press's own work tables and
 * dispatch by family. False means the button does not handle the node; true means it was handled,
 * even when it failed and the failure was already reported.
 */
#include "reports/BotoneraInformes.h"

#include "core/EstadoPrincipal.h"
#include "core/cConstante.h"
#include "core/denDuzediv.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cInformesContabilidad.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/report/BaseDatosImpresion.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/vb/VbError.h"
#include "reports/InformesFamilias_p.h"
#include "reports/PasosInforme.h"
#include "reports/TablaInformes.h"

#include <QDir>

#include <optional>
#include <stdexcept>

namespace {

// The error number Objeto raises for a null add-in object, with its matching message.
constexpr long kErrObjetoNoEstablecido = 91;

// The accounting reports: the add-in prints each whole on the window's
// report control for the selected company.
using MiembroContabilidad = void (addins::IInformesContabilidad::*)(PVAPI::IControlInforme&,
                                                                     const cConfigContabilidad&, qint32);

// The hourglass is held only for the add-in's call; a std::runtime_error is reported through
// InformarExcepcion instead of raised, while other exception types propagate.
void InformeContabilidad(const EntornoInforme& e, MiembroContabilidad miembro)
{
    try {
        const ui::HourglassGuard reloj;
        addins::IInformesContabilidad& informes = e.informesContabilidad();
        (informes.*miembro)(e.control(), e.ctx.estado->mobjConfigContab, e.ctx.estado->mlngCodEmpresaSeleccionada);
    } catch (const std::runtime_error&) {
        informes::InformarExcepcion(e, {});
    }
}

// The work tables of a press in a database of its own (filled, printed and
// emptied there, labels after certificates included), so that no other
// print, of this workstation or another, reads or empties its rows. False,
// told as the report's error, when it cannot be made.
bool TablasDeLaPulsacion(const EntornoInforme& e, std::optional<report::TablasPropias>& propias)
{
    // The tables live in the caller's optional, so they stay in place while the family routine
    // runs in the same scope and are dropped when the caller returns.
    try {
        propias.emplace(e.conInformes());
        return true;
    } catch (const std::runtime_error&) {
        informes::InformarExcepcion(e, {});
        return false;
    }
}

} // namespace

EntornoInforme::EntornoInforme(const ContextoInformes& ctx, ObjetosBotonera& objetos, QProgressBar* nvbpInformes,
                               QString nodoSeleccionado, int indice)
    : ctx(ctx), obj(objetos), nvbpInformes(nvbpInformes), nodoSeleccionado(std::move(nodoSeleccionado)),
      indice(indice)
{
}

// These accessors dereference `ctx.estado`, which must point to the window's state.
PVAPI::IControlInforme& EntornoInforme::control() const { return ctx.crptInformes(); }
PVAPI::cInfoConfiguracion& EntornoInforme::config() const { return *ctx.estado->gobjInfoConfig; }
db::Connection& EntornoInforme::conLocal() const { return ctx.estado->den->conLocal; }
db::Connection& EntornoInforme::conInformes() const { return ctx.estado->den->conInformes; }
db::Connection& EntornoInforme::conContabilidad() const { return ctx.estado->den->conContabilidad; }
const QString& EntornoInforme::appTitle() const { return ctx.estado->appTitle; }

QString EntornoInforme::Archivo(const QString& nombre) const
{
    // Resolves a name against the application folder; QDir::filePath returns an absolute name
    // unchanged.
    return QDir(ctx.appPath).filePath(nombre);
}

addins::Complemento& EntornoInforme::Objeto(addins::Complemento* objeto)
{
    // A null add-in, such as one CrearObjetosBotonera left unset, raises error 91 here instead of
    // being dereferenced.
    if (!objeto)
        throw vb::VbError(kErrObjetoNoEstablecido,
                          QStringLiteral("Variable de objeto o bloque With no establecido"));
    return *objeto;
}

QString EntornoInforme::Procedimiento() const
{
    // The name used in error reports; index 3 gives "cmdBotonera_Click(3)".
    return QStringLiteral("cmdBotonera_Click(%1)").arg(indice);
}

void CrearObjetosBotonera(const addins::ContextoComplemento& contexto, ObjetosBotonera& objetos)
{
    const PVAPI::cInfoConfiguracion& config = contexto.objInfoConfig;
    // Each add-in is created only when its configuration flag is set; otherwise its member is left
    // as it was.
    if (config.ContabilidadDLL)
        objetos.contabilidad = addins::CrearObjeto<addins::cInformesContabilidad>(contexto);
    if (config.VodidazazDLL)
        objetos.vodidazaz = addins::CrearObjeto<addins::cVodidazaz>(contexto);
    if (config.GestionParroquialDLL)
        objetos.gestPar = addins::CrearObjeto<addins::cGestPar>(contexto);
}

bool EjecutarTodos(const EntornoInforme& e, const QString& nodo)
{
    const cConstante constantes(e.ctx.edicion);
    const CcNodos& n = constantes.nodo();
    // The captions come from the constants of the current edition, so the matches follow the
    // edition.
    const QList<QPair<QString, MiembroContabilidad>> contabilidad = {
        {n.BALANCESUMASYSALDOS(), &addins::IInformesContabilidad::ImprimirBalanceSumasySaldos},
        {n.BALANCESITUACION(), &addins::IInformesContabilidad::ImprimirBalanceSituacion},
        {n.BALANCESITUACIONCOMP(), &addins::IInformesContabilidad::ImprimirBalanceSituacionComp},
        {n.BALANCEPYG(), &addins::IInformesContabilidad::ImprimirBalancePYG},
        {n.BALANCEPYGCOMP(), &addins::IInformesContabilidad::ImprimirBalancePYGComp},
        {n.LIBRODIARIO(), &addins::IInformesContabilidad::ImprimirLibroDiario},
        {n.LIBROMAYOR(), &addins::IInformesContabilidad::ImprimirLibroMayor},
        {n.LISTADOSUBCUENTAS(), &addins::IInformesContabilidad::ImprimirSubcuentas},
        {n.LISTADOEPIGRAFES(), &addins::IInformesContabilidad::ImprimirEpigrafes},
        {n.LISTADOPRESUPUESTOANUAL(), &addins::IInformesContabilidad::ImprimirPresupuestoAnual},
        {n.LISTADOPRESUPUESTO(), &addins::IInformesContabilidad::ImprimirPresupuesto},
        {n.IVAFACTURAEMITIDA(), &addins::IInformesContabilidad::ImprimirFacturasEmitidas},
        {n.IVAFACTURARECIBIDA(), &addins::IInformesContabilidad::ImprimirFacturasRecibidas},
    };
    // The first matching caption is printed; accounting reports need neither the report table nor
    // work tables.
    for (const auto& [caption, miembro] : contabilidad) {
        if (nodo == caption) {
            InformeContabilidad(e, miembro);
            return true;
        }
    }
    // The table outlives the row found in it.
    const QList<informes::FilaInforme> tabla = informes::TablaInformes(n);
    const informes::FilaInforme* fila = informes::BuscarFila(tabla, nodo);
    // A row whose `lugarTodos` is 0 counts as a missing one and gives false.
    if (!fila || fila->lugarTodos == 0)
        return false;
    std::optional<report::TablasPropias> propias;
    // When the tables cannot be made, the failure is already reported, and the node still counts
    // as handled.
    if (!TablasDeLaPulsacion(e, propias))
        return true;
    switch (fila->familia) {
    case informes::Familia::Donativos:
        informes_p::DonativosTodos(e, n, nodo);
        return true;
    case informes::Familia::Duplicadas:
        informes_p::Duplicadas(e, n, nodo);
        return true;
    case informes::Familia::Plantilla:
        informes_p::Plantilla(e, n, nodo);
        return true;
    case informes::Familia::ListaParroquia:
        // True marks the whole run; EjecutarSeleccionar passes false for the same routine.
        informes_p::ListaParroquia(e, n, nodo, true);
        return true;
    // Families other than these four give false; the tables just made are dropped on return.
    default:
        return false;
    }
}

bool EjecutarSeleccionar(const EntornoInforme& e, const QString& nodo)
{
    const cConstante constantes(e.ctx.edicion);
    const CcNodos& n = constantes.nodo();
    // The table outlives the row found in it.
    const QList<informes::FilaInforme> tabla = informes::TablaInformes(n);
    const informes::FilaInforme* fila = informes::BuscarFila(tabla, nodo);
    // A row whose `lugarSeleccionar` is 0 counts as a missing one and gives false.
    if (!fila || fila->lugarSeleccionar == 0)
        return false;
    std::optional<report::TablasPropias> propias;
    if (!TablasDeLaPulsacion(e, propias))
        return true;
    // Every family other than Donativos goes to ListaParroquia with false.
    if (fila->familia == informes::Familia::Donativos)
        informes_p::DonativosSeleccion(e, n, nodo);
    else
        informes_p::ListaParroquia(e, n, nodo, false);
    return true;
}
