// Showing a failure from code that makes no Win32 call of its own (the code
// that talks to the VM through JNIEnv): the text with that id from the string
// table, formatted with the arguments, in the launcher's error box.
#pragma once

#include "text/message_format.h"

#include <vector>

// A text without arguments is shown as it stands.
void ReportMessage(MessageId id, const std::vector<MessageArgument>& arguments = {});
