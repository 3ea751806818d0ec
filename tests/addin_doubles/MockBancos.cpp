/*
 * Defines the bank mock's constructor and destructor, and instantiates its NiceMock and StrictMock
 * wrappers and doubles once.
 */
#include "addin_doubles/MockBancos.h"

namespace dobles {

MockRegistrosBancos::MockRegistrosBancos() = default;
MockRegistrosBancos::~MockRegistrosBancos() = default;

} // namespace dobles

DUZ_INSTANCIAS_MOCK(, dobles::MockRegistrosBancos)
template class dobles::DobleBancos<::testing::NiceMock>;
template class dobles::DobleBancos<::testing::StrictMock>;
