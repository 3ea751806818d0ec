#pragma once

#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace db {
class Connection;
}

// What closing or reopening a year did.
struct CierreHecho {
    bool Hecho = false;   // the year was closed (reopened); false: it was already, or its row is gone
    qint64 Siguiente = 0; // closing: the next year's company
    // The institutions' link that followed the year: how many institutions,
    // the company that got it, and the codes of sub-accounts that company
    // lacks (those links were left empty).
    int Instituciones = 0;
    qint64 Destino = 0;
    QStringList SubcuentasQueFaltan;
};

// Closing and reopening an accounting year together with the institutions'
// link with the accounting, which follows the year (it lives in the parish
// database: `Contab_Enlace_Institucion`, `Contab_Enlace_Padron`). Both
// databases change in one transaction of the accounting connection, the
// parish file attached to it for the work: SQLite commits the two files
// together, so a crash or a failure at any step leaves the year and its
// link both as before or both as after, never a closed year whose link
// stayed behind. Without a parish connection open only the year changes.
class CierreEjercicio {
public:
    CierreEjercicio(db::Connection& conContabilidad, db::Connection& conLocal)
        : m_conta(conContabilidad), m_local(conLocal)
    {
    }

    // Closes year `empresa` (EmpresaStore::CerrarEjercicio) and hands the
    // link of the institutions linked to it to the next year's company.
    CierreHecho Cerrar(qint64 empresa);
    // Reopens it, and the link its next year's company holds comes back.
    CierreHecho Abrir(qint64 empresa);

private:
    CierreHecho EnUnaTransaccion(const std::function<void(CierreHecho&)>& trabajo);
    void PasarEnlace(qint64 origen, qint64 destino, CierreHecho& hecho);

    db::Connection& m_conta;
    db::Connection& m_local;
};
