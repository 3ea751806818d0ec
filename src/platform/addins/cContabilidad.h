#pragma once

#include "platform/addins/Complemento.h"
#include "platform/addins/TiposComplemento.h"

namespace addins {

// The accounting add-in ("NvContabilidad.cContabilidad"): companies (one per
// fiscal year), the chart of accounts and its structure, journal entries,
// budgets, groups and the year-end tools, on "Contabilidad.mdb". Its
// capabilities: IClaveContabilidad, IEmpresasContabilidad,
// IRegistrosContabilidad, ICuentasContabilidad, IEstructuraContable,
// IHerramientasContabilidad.
//
// Every member is the add-in's whole command, dialogs and messages included.
// A non-const reference is an argument the add-in may change for the caller
// (`objConfig` is the main window's record, `trvConta` its structure tree).
// `lngEmpresa` is the selected company (0: none).
class cContabilidad : public Complemento {
public:
    static constexpr const char* NombreClase = "NvContabilidad.cContabilidad";
    ~cContabilidad() override;
};

// The password of "Contabilidad.mdb" for the build's edition code; the
// start-up asks it before the accounting database is open.
class IClaveContabilidad {
public:
    virtual ~IClaveContabilidad();
    virtual QString ObtenerPasswordContabilidad(const QString& strAplicacion) = 0;
};

// Companies. `blnEliminada` true: the company was deleted. `NuevaEmpresa`
// leaves the new company's id in `lngCodNuevaEmpr` (0: none created).
class IEmpresasContabilidad {
public:
    virtual ~IEmpresasContabilidad();
    virtual void NuevaEmpresa(const cConfigContabilidad& objConfig, qint32& lngCodNuevaEmpr) = 0;
    virtual void EditaEmpresa(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EliminaEmpresa(cConfigContabilidad& objConfig, qint32 lngID, bool& blnEliminada) = 0;
};

// Records: journal entries, predefined entries, budgets and groups.
class IRegistrosContabilidad {
public:
    virtual ~IRegistrosContabilidad();
    virtual void NuevoAsiento(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void NuevoAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void NuevoPresupuesto(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void NuevoGrupo(cConfigContabilidad& objConfig) = 0;
    virtual void EditarAsiento(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EditarAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EditarPresupuesto(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EditarGrupo(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EliminarAsiento(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EliminarAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EliminarPresupuesto(cConfigContabilidad& objConfig, qint32 lngID) = 0;
    virtual void EliminarGrupo(cConfigContabilidad& objConfig, qint32 lngID) = 0;
};

// Records: accounts and sub-accounts. `blnCancelar` true: the user
// cancelled. `EliminarCuenta` also serves the structure tree, which it then
// gets last; from the accounts list `trvConta` is null.
class ICuentasContabilidad {
public:
    virtual ~ICuentasContabilidad();
    virtual void NuevaCuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& blnCancelar) = 0;
    virtual void EditarCuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngCuenta,
                              bool& blnCancelar) = 0;
    virtual void EliminarCuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngCuenta,
                                QTreeWidget* trvConta) = 0;
    virtual void NuevaSubcuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& blnCancelar) = 0;
    virtual void EditarSubcuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngSubcuenta,
                                 bool& blnCancelar) = 0;
    virtual void EliminarSubcuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngID) = 0;
};

// The structure: headings (document 1 balance sheet, 2 profit and loss;
// nature 1 to 4) and the assignment of accounts to them. The add-in updates
// `trvConta` itself.
class IEstructuraContable {
public:
    virtual ~IEstructuraContable();
    // Fills `trvConta` with the structure of one kind (1 assets, 2
    // liabilities, 3 debit, 4 credit) of the company, with pictures of
    // `imlConta`. Each node's key is in column 0 under Qt::UserRole, as in
    // the navigation tree: "e…" for a heading, "c" + `Codigo` for an account
    // assigned to it; the program reads the keys that way.
    virtual void CargarArbol(QTreeWidget& trvConta, const ListaImagenes& imlConta, qint16 intTipo,
                             qint32 lngEmpresa) = 0;
    virtual void NuevoEpigrafe(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa,
                               qint32 lngDocumento, qint32 lngNaturaleza, bool& blnCancelar) = 0;
    virtual void EditarEpigrafe(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa,
                                qint32 lngDocumento, bool& blnCancelar) = 0;
    virtual void EliminarEpigrafe(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa) = 0;
    virtual void AsignarCuenta(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa,
                               qint32 lngNaturaleza, bool& blnCancelar) = 0;
    virtual void DesasignarCuenta(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa,
                                  qint32 lngNaturaleza) = 0;
};

// Year-end tools and wizards. The three answers count only when true: the
// year was reopened, closed (its next year's company created) or the totals
// recalculated. `blnCancelar` true when the user cancelled.
class IHerramientasContabilidad {
public:
    virtual ~IHerramientasContabilidad();
    virtual bool AbrirEjercicio(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual bool CerrarEjercicio(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual bool RecalcularTotales(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void RenumerarAsientos(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void MoverSubctaDiario(cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void ConsolidarEmpresas(cConfigContabilidad& objConfig, bool& blnCancelar) = 0;
    virtual void AsistenteCopiarDatos(cConfigContabilidad& objConfig, bool& blnCancelar, qint32 lngEmpresa) = 0;
    virtual void AsistenteExportar(cConfigContabilidad& objConfig, bool& blnCancelar) = 0;
    virtual void AsistenteImportar(cConfigContabilidad& objConfig, bool& blnCancelar) = 0;
};

} // namespace addins
