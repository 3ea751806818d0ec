#pragma once

#include <string_view>

namespace vb {

// The double nearest a decimal number written in ASCII ("-12.345",
// "4567e-4"), rounded once whatever its digits and whatever the C locale;
// error 13 for anything else. Every amount kept as decimal digits (a
// Currency, an Access decimal) becomes a number through it.
double DoubleDeDecimal(std::string_view texto);

} // namespace vb
