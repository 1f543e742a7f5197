#include "violation.h"

#include "log.h"

namespace testvm {

void Violation(std::string_view function, const std::string& utf8Reason) {
    Record("VIOLATION").Str("function", function).Str("reason", utf8Reason).Write();
}

}  // namespace testvm
