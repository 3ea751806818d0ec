/*
 * Gives the accounting mocks their out-of-line constructors and destructors. It also instantiates,
 * once for the doubles library, the mock members and both DobleContabilidad variants that the
 * header declares extern. Only the password mock gets a default action.
 */
#include "addin_doubles/MockContabilidad.h"

#include "platform/addins/ContabilidadPassword.h"

namespace dobles {

MockClaveContabilidad::MockClaveContabilidad()
{
    // Return stores the value it is given, so PasswordContabilidad() runs once as each mock is
    // built. Every later call, whatever strAplicacion, answers that same value until a test sets
    // its own action.
    ON_CALL(*this, ObtenerPasswordContabilidad).WillByDefault(::testing::Return(PasswordContabilidad()));
}

MockClaveContabilidad::~MockClaveContabilidad() = default;

MockEmpresasContabilidad::MockEmpresasContabilidad() = default;
MockEmpresasContabilidad::~MockEmpresasContabilidad() = default;

MockRegistrosContabilidad::MockRegistrosContabilidad() = default;
MockRegistrosContabilidad::~MockRegistrosContabilidad() = default;

MockCuentasContabilidad::MockCuentasContabilidad() = default;
MockCuentasContabilidad::~MockCuentasContabilidad() = default;

MockEstructuraContable::MockEstructuraContable() = default;
MockEstructuraContable::~MockEstructuraContable() = default;

MockHerramientasContabilidad::MockHerramientasContabilidad() = default;
MockHerramientasContabilidad::~MockHerramientasContabilidad() = default;

} // namespace dobles

// The empty first argument gives the definitions behind the extern declarations at the end of the
// header.
DUZ_INSTANCIAS_MOCK(, dobles::MockClaveContabilidad)
DUZ_INSTANCIAS_MOCK(, dobles::MockEmpresasContabilidad)
DUZ_INSTANCIAS_MOCK(, dobles::MockRegistrosContabilidad)
DUZ_INSTANCIAS_MOCK(, dobles::MockCuentasContabilidad)
DUZ_INSTANCIAS_MOCK(, dobles::MockEstructuraContable)
DUZ_INSTANCIAS_MOCK(, dobles::MockHerramientasContabilidad)
template class dobles::DobleContabilidad<::testing::NiceMock>;
template class dobles::DobleContabilidad<::testing::StrictMock>;
