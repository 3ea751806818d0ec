/*
 * Defines the report mock's constructor and destructor and instantiates it and both
 * DobleInformesContabilidad variants once, for the doubles library.
 */
#include "addin_doubles/MockInformesContabilidad.h"

namespace dobles {

MockInformesContabilidad::MockInformesContabilidad() = default;
MockInformesContabilidad::~MockInformesContabilidad() = default;

} // namespace dobles

DUZ_INSTANCIAS_MOCK(, dobles::MockInformesContabilidad)
template class dobles::DobleInformesContabilidad<::testing::NiceMock>;
template class dobles::DobleInformesContabilidad<::testing::StrictMock>;
