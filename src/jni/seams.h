// What the units of this folder call above themselves, declared once here.
// They talk to the VM through JNIEnv alone and build without Windows: the host
// tests run them natively against a real VM, so whatever needs a system call
// is out of their reach and comes through these declarations instead, defined
// by the launcher above (ui/ and base/) and by the host tests in their own
// stand-ins. No header below this floor includes one above it; these calls are
// the only way up, and the only definitions of them are those two.
#pragma once

#include "text/ui/message_format.h"
#include "text/trace/trace_text.h"

#include <atomic>
#include <initializer_list>
#include <string>

namespace tavo::jni {

// Reporting: the one way a failure is shown, from every floor. The text with
// that id from the string table, formatted with the arguments, in the
// launcher's error box or on standard error in the console twin
// (ui/error_report.cpp: it needs the string table and the message box). A
// text without arguments is shown as it stands.
void ReportMessage(resources::MessageId id, std::initializer_list<text::MessageArgument> arguments = {});

// Tracing: the start trace (base/start_trace.cpp: it needs the environment
// and a file). Callers build a line only when Tracing() holds; a line is
// written whole, in turn with other threads and launchers.
namespace trace_detail {
extern std::atomic<bool> enabled;
}  // namespace trace_detail
[[nodiscard]] inline bool Tracing() { return trace_detail::enabled.load(std::memory_order_relaxed); }
void Trace(const std::wstring& text);
// The line made of the pieces in turn.
void Trace(std::initializer_list<text::TracePiece> pieces);

// Code pages: narrow text of the thread's ANSI code page as UTF-16, the form
// in which the VM's own messages come (base/ansi_text.cpp: it needs the
// system's code page tables).
std::wstring FromThreadAnsi(const char* text);

}  // namespace tavo::jni
