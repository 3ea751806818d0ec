/*
 * Declares the accounting-reports add-in as a Complemento with its class name, and its single
 * capability: one print command per report, all sharing one signature. The caller passes each
 * command the report control, the accounting configuration and the company id. The add-in then
 * does the whole print and returns nothing.
 */
#pragma once

#include "platform/addins/Complemento.h"
#include "platform/addins/TiposComplemento.h"

namespace addins {

// The accounting-reports add-in ("NvContabilidadInf.cInformes"). Its
// capability: IInformesContabilidad.
class cInformesContabilidad : public Complemento {
public:
    // The add-in's class name as a compile-time constant, usable without an instance.
    static constexpr const char* NombreClase = "NvContabilidadInf.cInformes";
    // Overrides Complemento's virtual destructor; the defaulted body is in the .cpp.
    ~cInformesContabilidad() override;
};

// Reports: each member prints one report of the company `lngEmpresa` on the
// program's report control: template, data, engine settings and the report
// of engine errors are all the add-in's. Nothing is handed back.
class IInformesContabilidad {
public:
    // Virtual, so deleting an implementation through an IInformesContabilidad pointer runs the
    // implementation's own destructor.
    virtual ~IInformesContabilidad();
    // Every member takes these three arguments. The control is a non-const reference because the
    // add-in drives it, and the configuration is const, so the add-in only reads it.
    virtual void ImprimirBalanceSumasySaldos(PVAPI::IControlInforme& crptInformes,
                                             const cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void ImprimirBalanceSituacion(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                          qint32 lngEmpresa) = 0;
    virtual void ImprimirBalanceSituacionComp(PVAPI::IControlInforme& crptInformes,
                                              const cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
    virtual void ImprimirBalancePYG(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                    qint32 lngEmpresa) = 0;
    virtual void ImprimirBalancePYGComp(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                        qint32 lngEmpresa) = 0;
    virtual void ImprimirLibroDiario(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                     qint32 lngEmpresa) = 0;
    virtual void ImprimirLibroMayor(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                    qint32 lngEmpresa) = 0;
    virtual void ImprimirSubcuentas(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                    qint32 lngEmpresa) = 0;
    virtual void ImprimirEpigrafes(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                   qint32 lngEmpresa) = 0;
    virtual void ImprimirPresupuestoAnual(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                          qint32 lngEmpresa) = 0;
    // The budget plan ("Plan presupuestario").
    virtual void ImprimirPresupuesto(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                     qint32 lngEmpresa) = 0;
    // Issued and received invoices are two separate commands with identical arguments.
    virtual void ImprimirFacturasEmitidas(PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig,
                                          qint32 lngEmpresa) = 0;
    virtual void ImprimirFacturasRecibidas(PVAPI::IControlInforme& crptInformes,
                                           const cConfigContabilidad& objConfig, qint32 lngEmpresa) = 0;
};

} // namespace addins
