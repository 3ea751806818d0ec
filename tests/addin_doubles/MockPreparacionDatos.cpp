/*
 * Defines MockPreparacionDatos, whose only default action makes DatosSetup return true, and
 * instantiates it once.
 */
#include "addin_doubles/MockPreparacionDatos.h"

namespace dobles {

MockPreparacionDatos::MockPreparacionDatos()
{
    ON_CALL(*this, DatosSetup).WillByDefault(::testing::Return(true));
}

MockPreparacionDatos::~MockPreparacionDatos() = default;

} // namespace dobles

DUZ_INSTANCIAS_MOCK(, dobles::MockPreparacionDatos)
