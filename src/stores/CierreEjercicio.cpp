/*
 * Closes or reopens an accounting year and moves the institutions' link between the year's company
 * and the next one, both inside one transaction of the accounting connection. Cerrar and Abrir
 * pass their work as a lambda to EnUnaTransaccion. It attaches the parish file, runs the lambda,
 * commits, and only then announces the link tables. PasarEnlace does the moving and fills the
 * CierreHecho both methods return.
 */
#include "stores/CierreEjercicio.h"

#include "platform/db/AttachedDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "stores/EmpresaStore.h"
#include "stores/EquivalenciasSubcuenta.h"
#include "stores/InstitucionStore.h"

#include <optional>

namespace {

const QStringList kTablasEnlace{QStringLiteral("Contab_Enlace_Institucion"), QStringLiteral("Contab_Enlace_Padron")};

} // namespace

CierreHecho CierreEjercicio::Cerrar(qint64 empresa)
{
    return EnUnaTransaccion([&](CierreHecho& hecho) {
        // CerrarEjercicio gives the next year's company, or 0 when nothing was closed; Hecho is
        // read from that value, so 0 also skips the link.
        hecho.Siguiente = EmpresaStore(m_conta).CerrarEjercicio(empresa);
        hecho.Hecho = hecho.Siguiente != 0;
        if (hecho.Hecho)
            PasarEnlace(empresa, hecho.Siguiente, hecho);
    });
}

CierreHecho CierreEjercicio::Abrir(qint64 empresa)
{
    return EnUnaTransaccion([&](CierreHecho& hecho) {
        EmpresaStore empresas(m_conta);
        // Read before AbrirEjercicio runs, so CodEmpresaSiguiente still names the company that got
        // the link at closing; the link then goes the other way, from that company back to
        // `empresa`.
        const std::optional<EjercicioEmpresa> ejercicio = empresas.Ejercicio(qint32(empresa));
        hecho.Hecho = empresas.AbrirEjercicio(empresa);
        if (hecho.Hecho && ejercicio && ejercicio->CodEmpresaSiguiente != 0)
            PasarEnlace(ejercicio->CodEmpresaSiguiente, empresa, hecho);
    });
}

// The parish tables are reached by their plain names: the accounting
// database has none called like them. Its lists hear of the link once both
// files have committed.
CierreHecho CierreEjercicio::EnUnaTransaccion(const std::function<void(CierreHecho&)>& trabajo)
{
    CierreHecho hecho;
    std::optional<db::AttachedDatabase> parroquia;
    if (m_local.isOpen())
        parroquia.emplace(m_conta, m_local, QStringLiteral("parroquia"));
    // The attach has to come first: SQLite refuses to attach a database inside an open
    // transaction.
    db::Transaction transaccion(m_conta);
    trabajo(hecho);
    transaccion.Commit();
    if (hecho.Instituciones > 0)
        m_local.Changes().Announce(kTablasEnlace);
    return hecho;
}

void CierreEjercicio::PasarEnlace(qint64 origen, qint64 destino, CierreHecho& hecho)
{
    if (!m_local.isOpen())
        return;
    InstitucionStore enlaces(m_conta);
    const QList<qint64> instituciones = enlaces.EnlazadasConEmpresa(qint32(origen), false);
    if (instituciones.isEmpty())
        return;
    EquivalenciasSubcuenta equivalencias(m_conta, qint32(destino));
    enlaces.PasarEnlaces(instituciones, qint32(destino), [&](const db::Value& id) { return equivalencias.De(id); });
    hecho.Instituciones = int(instituciones.size());
    hecho.Destino = destino;
    hecho.SubcuentasQueFaltan = equivalencias.Faltan();
}
