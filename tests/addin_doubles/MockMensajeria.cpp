/*
 * Defines the messaging mocks' constructors and destructors and instantiates them and both
 * DobleMensajeria variants once. Neither mock gets a default action.
 */
#include "addin_doubles/MockMensajeria.h"

namespace dobles {

MockRegistrosMensajes::MockRegistrosMensajes() = default;
MockRegistrosMensajes::~MockRegistrosMensajes() = default;

MockIntercambioMensajes::MockIntercambioMensajes() = default;
MockIntercambioMensajes::~MockIntercambioMensajes() = default;

} // namespace dobles

DUZ_INSTANCIAS_MOCK(, dobles::MockRegistrosMensajes)
DUZ_INSTANCIAS_MOCK(, dobles::MockIntercambioMensajes)
template class dobles::DobleMensajeria<::testing::NiceMock>;
template class dobles::DobleMensajeria<::testing::StrictMock>;
