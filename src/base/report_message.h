// The one way a failure is shown, from every floor: the text with that id
// from the string table, formatted with the arguments, in the launcher's
// error box (ui/error_report.cpp). Free of Windows declarations, so that the
// code that talks to the VM through JNIEnv reports through it too.
#pragma once

#include "text/message_format.h"

#include <initializer_list>

// A text without arguments is shown as it stands.
void ReportMessage(MessageId id, std::initializer_list<MessageArgument> arguments = {});
