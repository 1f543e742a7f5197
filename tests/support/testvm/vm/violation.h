// Strict checking: a call that breaks the rules of JNI is logged as a
// VIOLATION record and then carried out as far as it can be.
#pragma once

#include <string>
#include <string_view>

namespace testvm {

void Violation(std::string_view function, const std::string& utf8Reason);

}  // namespace testvm
