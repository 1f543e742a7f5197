// The phrase that says which runtime is required, for the not-found message.
#pragma once

#include "text/runtime/java_version.h"

#include <string>

namespace tavo::runtime {

std::wstring VersionRequirementText(const text::JavaVersion& minimum, const text::JavaVersion& maximum);

}  // namespace tavo::runtime
