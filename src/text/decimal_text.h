// Decimal digits of a number as UTF-16 text, without the C library's
// formatting functions.
#pragma once

#include <string>

namespace tavo::text {

std::wstring DecimalText(long long value);

}  // namespace tavo::text
