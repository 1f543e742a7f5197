// The phrase that says which runtime is required, for the not-found message.
#pragma once

#include "text/runtime/java_version.h"

#include <string>

std::wstring VersionRequirementText(const JavaVersion& minimum, const JavaVersion& maximum);
