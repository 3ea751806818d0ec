#pragma once

#include "platform/pvapi/cCodificadorPassword.h"

namespace testsupport {

// Start-up passwords hashed at the lowest cost for the life of the object
// (the program's own after): tests that store and check passwords stay fast.
// The program's cost is exercised by the encoder's own test.
class CosteClaveBajo {
public:
    CosteClaveBajo() { PVAPI::cCodificadorPassword::EstablecerCoste(1); }
    ~CosteClaveBajo() { PVAPI::cCodificadorPassword::EstablecerCoste(0); }
    CosteClaveBajo(const CosteClaveBajo&) = delete;
    CosteClaveBajo& operator=(const CosteClaveBajo&) = delete;
};

} // namespace testsupport
