// The message texts of the executable's string table.
#pragma once

#include "text/ui/message_format.h"

#include <string>

namespace tavo::ui {

// The text with that id from the executable's string table; empty when missing.
std::wstring LoadMessageText(unsigned id);

}  // namespace tavo::ui
