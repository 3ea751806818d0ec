#include "addin_doubles/MockBancos.h"

namespace dobles {

MockRegistrosBancos::MockRegistrosBancos() = default;
MockRegistrosBancos::~MockRegistrosBancos() = default;

} // namespace dobles
