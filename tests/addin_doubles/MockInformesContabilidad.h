/*
 * Declares a gmock mock of the accounting-reports interface, plus DobleInformesContabilidad, which
 * joins it with addins::cInformesContabilidad under a NiceMock or StrictMock wrapper. All thirteen
 * print methods share one shape: a report control, the accounting configuration by const
 * reference, and a company id. None returns a value, so tests verify which report was requested
 * and with what arguments, not any output.
 */
#pragma once

#include "addin_doubles/DobleComplemento.h"
#include "platform/addins/cInformesContabilidad.h"

#include <gmock/gmock.h>

namespace dobles {

// gmock mock of addins::IInformesContabilidad.
class MockInformesContabilidad : public addins::IInformesContabilidad {
public:
    MockInformesContabilidad();
    ~MockInformesContabilidad() override;

    // crptInformes is a reference, so Ref(control) checks that the program passed its own control.
    // lngEmpresa compares by value: ImprimirBalanceSumasySaldos(Ref(control), _, 3) expects
    // company 3.
    MOCK_METHOD(void, ImprimirBalanceSumasySaldos,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirBalanceSituacion,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirBalanceSituacionComp,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    // The Comp variants take the same arguments as their plain counterparts, so only the method
    // name tells the comparative report from the other in an expectation.
    MOCK_METHOD(void, ImprimirBalancePYG,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirBalancePYGComp,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    // With no action a call does nothing. Under NiceMock, a report the program prints but the test
    // ignores leaves no trace; under StrictMock it fails the test.
    MOCK_METHOD(void, ImprimirLibroDiario,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirLibroMayor,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirSubcuentas,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirEpigrafes,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirPresupuestoAnual,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirPresupuesto,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirFacturasEmitidas,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, ImprimirFacturasRecibidas,
                (PVAPI::IControlInforme& crptInformes, const cConfigContabilidad& objConfig, qint32 lngEmpresa),
                (override));
};

// The accounting-reports add-in as the program gets it, with every capability, each
// mock wrapped in Modo (NiceMock unless the test says otherwise).
template <template <class> class Modo = ::testing::NiceMock>
class DobleInformesContabilidad : public addins::cInformesContabilidad, public Modo<MockInformesContabilidad> {};

} // namespace dobles

// Instantiated once, in the doubles library: a test that uses the doubles
// compiles none of their mock members again.
DUZ_INSTANCIAS_MOCK(extern, dobles::MockInformesContabilidad)
extern template class dobles::DobleInformesContabilidad<::testing::NiceMock>;
// As with the other doubles, only the two wrappers shown are instantiated in the library.
extern template class dobles::DobleInformesContabilidad<::testing::StrictMock>;
