/*
 * Declares one gmock mock per interface of the accounting add-in, plus DobleContabilidad, which
 * inherits addins::cContabilidad and every mock so a test hands the program one object that
 * answers all of them. The Modo parameter wraps each mock base, so the whole double is either
 * NiceMock, which accepts unplanned calls quietly, or StrictMock, which fails the test on them.
 * Where a test sets no action, gmock defaults apply: false for bool, an empty QString, and
 * reference out-parameters left as the caller passed them. Constructors, destructors and both
 * template variants are defined in the .cpp file, which the extern declarations at the end rely
 * on.
 */
#pragma once

#include "addin_doubles/DobleComplemento.h"
#include "platform/addins/cContabilidad.h"

#include <QIcon>

#include <gmock/gmock.h>

namespace dobles {

// gmock mock of addins::IClaveContabilidad. Unless a test says otherwise,
// the password is the accounting database's, as the add-in answers.
class MockClaveContabilidad : public addins::IClaveContabilidad {
public:
    // Defined in the .cpp file along with the other constructors and destructors, so their code is
    // emitted once there.
    MockClaveContabilidad();
    ~MockClaveContabilidad() override;

    // The constructor's default action ignores strAplicacion. A test that needs a different answer
    // per application matches on it in its own ON_CALL or EXPECT_CALL.
    MOCK_METHOD(QString, ObtenerPasswordContabilidad, (const QString& strAplicacion), (override));
};

// gmock mock of addins::IEmpresasContabilidad.
class MockEmpresasContabilidad : public addins::IEmpresasContabilidad {
public:
    MockEmpresasContabilidad();
    ~MockEmpresasContabilidad() override;

    // lngCodNuevaEmpr is written only by an action the test gives. For example,
    // SetArgReferee<1>(7) makes the caller see company code 7; otherwise it keeps the caller's
    // value.
    MOCK_METHOD(void, NuevaEmpresa, (const cConfigContabilidad& objConfig, qint32& lngCodNuevaEmpr), (override));
    MOCK_METHOD(void, EditaEmpresa, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    // blnEliminada, like the other bool& flags in these mocks, stays unchanged unless the test's
    // action sets it. Code under test therefore reads whatever it initialised the flag to.
    MOCK_METHOD(void, EliminaEmpresa, (cConfigContabilidad& objConfig, qint32 lngID, bool& blnEliminada), (override));
};

// gmock mock of addins::IRegistrosContabilidad.
class MockRegistrosContabilidad : public addins::IRegistrosContabilidad {
public:
    MockRegistrosContabilidad();
    ~MockRegistrosContabilidad() override;

    // None of the twelve registry methods returns or writes back anything. Tests check only which
    // were called and with what objConfig and id.
    MOCK_METHOD(void, NuevoAsiento, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(void, NuevoAsientoPredefinido, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(void, NuevoPresupuesto, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(void, NuevoGrupo, (cConfigContabilidad& objConfig), (override));
    MOCK_METHOD(void, EditarAsiento, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    MOCK_METHOD(void, EditarAsientoPredefinido, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    MOCK_METHOD(void, EditarPresupuesto, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    MOCK_METHOD(void, EditarGrupo, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    MOCK_METHOD(void, EliminarAsiento, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    MOCK_METHOD(void, EliminarAsientoPredefinido, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    MOCK_METHOD(void, EliminarPresupuesto, (cConfigContabilidad& objConfig, qint32 lngID), (override));
    MOCK_METHOD(void, EliminarGrupo, (cConfigContabilidad& objConfig, qint32 lngID), (override));
};

// gmock mock of addins::ICuentasContabilidad.
class MockCuentasContabilidad : public addins::ICuentasContabilidad {
public:
    MockCuentasContabilidad();
    ~MockCuentasContabilidad() override;

    MOCK_METHOD(void, NuevaCuenta, (cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& blnCancelar),
                (override));
    MOCK_METHOD(void, EditarCuenta,
                (cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngCuenta, bool& blnCancelar),
                (override));
    // Unlike its siblings, it takes the tree widget as a pointer and has no cancel flag; a matcher
    // can compare the pointer with Eq.
    MOCK_METHOD(void, EliminarCuenta,
                (cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngCuenta, QTreeWidget* trvConta),
                (override));
    MOCK_METHOD(void, NuevaSubcuenta, (cConfigContabilidad& objConfig, qint32 lngEmpresa, bool& blnCancelar),
                (override));
    MOCK_METHOD(void, EditarSubcuenta,
                (cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngSubcuenta, bool& blnCancelar),
                (override));
    MOCK_METHOD(void, EliminarSubcuenta, (cConfigContabilidad& objConfig, qint32 lngEmpresa, qint32 lngID),
                (override));
};

// gmock mock of addins::IEstructuraContable.
class MockEstructuraContable : public addins::IEstructuraContable {
public:
    MockEstructuraContable();
    ~MockEstructuraContable() override;

    // imlConta is a const reference, so a test can check identity with Ref(lista) instead of
    // comparing image lists.
    MOCK_METHOD(void, CargarArbol,
                (QTreeWidget& trvConta, const addins::ListaImagenes& imlConta, qint16 intTipo, qint32 lngEmpresa),
                (override));
    // blnCancelar is argument index 5 here, so an action that cancels is SetArgReferee<5>(true).
    // In AsignarCuenta the same flag is index 4.
    MOCK_METHOD(void, NuevoEpigrafe,
                (cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa, qint32 lngDocumento,
                 qint32 lngNaturaleza, bool& blnCancelar),
                (override));
    MOCK_METHOD(void, EditarEpigrafe,
                (cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa, qint32 lngDocumento,
                 bool& blnCancelar),
                (override));
    MOCK_METHOD(void, EliminarEpigrafe, (cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, AsignarCuenta,
                (cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa, qint32 lngNaturaleza,
                 bool& blnCancelar),
                (override));
    MOCK_METHOD(void, DesasignarCuenta,
                (cConfigContabilidad& objConfig, QTreeWidget& trvConta, qint32 lngEmpresa, qint32 lngNaturaleza),
                (override));
};

// gmock mock of addins::IHerramientasContabilidad.
class MockHerramientasContabilidad : public addins::IHerramientasContabilidad {
public:
    MockHerramientasContabilidad();
    ~MockHerramientasContabilidad() override;

    // With no action these bool methods return false under either Modo. A test that needs a
    // successful opening, closing or recalculation must say so with Return(true).
    MOCK_METHOD(bool, AbrirEjercicio, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(bool, CerrarEjercicio, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(bool, RecalcularTotales, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(void, RenumerarAsientos, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(void, MoverSubctaDiario, (cConfigContabilidad& objConfig, qint32 lngEmpresa), (override));
    MOCK_METHOD(void, ConsolidarEmpresas, (cConfigContabilidad& objConfig, bool& blnCancelar), (override));
    // blnCancelar comes before lngEmpresa here, so it is index 1 for SetArgReferee.
    MOCK_METHOD(void, AsistenteCopiarDatos, (cConfigContabilidad& objConfig, bool& blnCancelar, qint32 lngEmpresa),
                (override));
    MOCK_METHOD(void, AsistenteExportar, (cConfigContabilidad& objConfig, bool& blnCancelar), (override));
    MOCK_METHOD(void, AsistenteImportar, (cConfigContabilidad& objConfig, bool& blnCancelar), (override));
};

// The accounting add-in as the program gets it, with every capability, each
// mock wrapped in Modo (NiceMock unless the test says otherwise).
template <template <class> class Modo = ::testing::NiceMock>
class DobleContabilidad : public addins::cContabilidad,
                          public Modo<MockClaveContabilidad>,
                          public Modo<MockEmpresasContabilidad>,
                          public Modo<MockRegistrosContabilidad>,
                          public Modo<MockCuentasContabilidad>,
                          public Modo<MockEstructuraContable>,
                          public Modo<MockHerramientasContabilidad> {
};

} // namespace dobles

// Instantiated once, in the doubles library: a test that uses the doubles
// compiles none of their mock members again.
DUZ_INSTANCIAS_MOCK(extern, dobles::MockClaveContabilidad)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockEmpresasContabilidad)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockRegistrosContabilidad)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockCuentasContabilidad)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockEstructuraContable)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockHerramientasContabilidad)
extern template class dobles::DobleContabilidad<::testing::NiceMock>;
// Only these two wrappers are instantiated in the library; a test using another one, such as
// NaggyMock, instantiates it itself.
extern template class dobles::DobleContabilidad<::testing::StrictMock>;
