/*
 * Declares the class that answers the program's accounting interfaces: cContabilidad, and six
 * others for the password, companies, records, accounts, the structure tree and tools. The public
 * overrides are the commands the program calls. The private helpers are shared by the fiscal-year
 * commands. Among the tools, RenumerarAsientos and MoverSubctaDiario do real work. Only
 * ConsolidarEmpresas and the three Asistente methods give the "not available" notice.
 */
#pragma once

#include "platform/addins/cContabilidad.h"

// Used only by reference in the private helpers, so a forward declaration is enough here.
struct CierreHecho;
struct EmpresaContable;

namespace addins {

// Stand-in of the accounting add-in: the password of the accounting database,
// the structure tree, companies and groups, the closing and reopening of a
// fiscal year and the recalculation of totals, the chart (headings, accounts,
// sub-accounts), journal and predefined entries and budgets, each through the
// shared record dialog. The renumbering, the sub-account replacement, the
// consolidation and the three wizards answer with the "not available"
// message and do nothing (cancel flags come back set).
class ContabilidadSustituto : public cContabilidad,
                              public IClaveContabilidad,
                              public IEmpresasContabilidad,
                              public IRegistrosContabilidad,
                              public ICuentasContabilidad,
                              public IEstructuraContable,
                              public IHerramientasContabilidad {
public:
    // The argument is ignored. Every call returns the same password.
    QString ObtenerPasswordContabilidad(const QString& strAplicacion) override;

    // The new company's id is returned through lngCodNuevaEmpr. It is 0 when the dialog is not
    // saved.
    void NuevaEmpresa(const cConfigContabilidad& objConfig, qint32& lngCodNuevaEmpr) override;
    void EditaEmpresa(cConfigContabilidad& objConfig, qint32 lngID) override;
    // blnEliminada is true only when the company was actually removed.
    void EliminaEmpresa(cConfigContabilidad& objConfig, qint32 lngID, bool& blnEliminada) override;

    void NuevoAsiento(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    void NuevoAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    void NuevoPresupuesto(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    void NuevoGrupo(cConfigContabilidad& objConfig) override;
    void EditarAsiento(cConfigContabilidad& objConfig, qint32 lngID) override;
    void EditarAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngID) override;
    void EditarPresupuesto(cConfigContabilidad& objConfig, qint32 lngID) override;
    void EditarGrupo(cConfigContabilidad& objConfig, qint32 lngID) override;
    void EliminarAsiento(cConfigContabilidad& objConfig, qint32 lngID) override;
    void EliminarAsientoPredefinido(cConfigContabilidad& objConfig, qint32 lngID) override;
    void EliminarPresupuesto(cConfigContabilidad& objConfig, qint32 lngID) override;
    void EliminarGrupo(cConfigContabilidad& objConfig, qint32 lngID) override;

    // In these methods, blnCancelar comes back true unless the record dialog saved.
    void NuevaCuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& blnCancelar) override;
    void EditarCuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngCuenta,
                      bool& blnCancelar) override;
    // trvConta may be null. When a tree is given, it is reloaded after a removal.
    void EliminarCuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngCuenta,
                        QTreeWidget* trvConta) override;
    void NuevaSubcuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& blnCancelar) override;
    void EditarSubcuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngSubcuenta,
                         bool& blnCancelar) override;
    void EliminarSubcuenta(cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngID) override;

    void CargarArbol(QTreeWidget& trvConta, const ListaImagenes& imlConta, qint16 intTipo, qint32 lngEmpresa) override;
    void NuevoEpigrafe(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa, qint32 lngDocumento,
                       qint32 lngNaturaleza, bool& blnCancelar) override;
    void EditarEpigrafe(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa, qint32 lngDocumento,
                        bool& blnCancelar) override;
    void EliminarEpigrafe(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa) override;
    void AsignarCuenta(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa, qint32 lngNaturaleza,
                       bool& blnCancelar) override;
    void DesasignarCuenta(cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa,
                          qint32 lngNaturaleza) override;

    // These three return true only when the work was done. A refusal, a declined question or
    // another station's change gives false.
    bool AbrirEjercicio(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    bool CerrarEjercicio(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    bool RecalcularTotales(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    void RenumerarAsientos(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    void MoverSubctaDiario(cConfigContabilidad& objConfig, qint32 lngEmpresa) override;
    // These four give the notice and set blnCancelar to true.
    void ConsolidarEmpresas(cConfigContabilidad& objConfig, bool& blnCancelar) override;
    void AsistenteCopiarDatos(cConfigContabilidad& objConfig, bool& blnCancelar, qint32 lngEmpresa) override;
    void AsistenteExportar(cConfigContabilidad& objConfig, bool& blnCancelar) override;
    void AsistenteImportar(cConfigContabilidad& objConfig, bool& blnCancelar) override;

private:
    // Static, because it needs only the method's name and no object state.
    static void NoDisponible(const char* funcion);
    // Passes on the sub-accounts that had no match after a close or reopening.
    void AvisarEnlacesVacios(const CierreHecho& hecho);
    // Returns true, after showing why, when the next year is closed and so blocks the command.
    bool SiguienteCerrado(const EmpresaContable& empresa);
};

} // namespace addins
