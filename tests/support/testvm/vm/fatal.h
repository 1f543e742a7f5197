// Ends the process loudly when the launcher does something this VM was not
// built for, or the test wrote a script it cannot read.
#pragma once

#include <string>

namespace testvm {

// Exit code of a process that this VM ended on purpose.
constexpr unsigned kFatalExitCode = 0x7E57;

// Logs a FATAL record, prints the message on the standard error handle and
// ends the process with kFatalExitCode.
[[noreturn]] void Fatal(const std::string& utf8Message);

}  // namespace testvm
