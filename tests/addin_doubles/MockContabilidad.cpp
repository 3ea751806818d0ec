#include "addin_doubles/MockContabilidad.h"

#include "platform/addins/ContabilidadPassword.h"

namespace dobles {

MockClaveContabilidad::MockClaveContabilidad()
{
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
