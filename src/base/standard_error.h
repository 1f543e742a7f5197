// Text on the process's standard error, for the console twin: on a console
// as UTF-16 (right in any code page), redirected to a file or pipe as UTF-8.
#pragma once

#include <string>

namespace tavo::base {

// Writes one line, given in UTF-8 with its line end, whole with one call.
// Without a standard error handle nothing is written; false when the write
// failed.
[[nodiscard]] bool WriteStandardError(const std::string& utf8Line);

}  // namespace tavo::base
