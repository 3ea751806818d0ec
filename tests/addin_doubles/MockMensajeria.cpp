#include "addin_doubles/MockMensajeria.h"

namespace dobles {

MockRegistrosMensajes::MockRegistrosMensajes() = default;
MockRegistrosMensajes::~MockRegistrosMensajes() = default;

MockIntercambioMensajes::MockIntercambioMensajes() = default;
MockIntercambioMensajes::~MockIntercambioMensajes() = default;

} // namespace dobles
