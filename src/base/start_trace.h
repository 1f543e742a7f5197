// The start trace for support: when the environment variable
// TAVO_LAUNCHER_TRACE names a file, each decision of this start is appended
// to it as one UTF-8 line with the milliseconds since the process started;
// "-" names standard error in the console twin and nothing in the GUI
// launcher.
// Without the variable, or when the file cannot be opened or written,
// nothing is traced and nothing else changes.
#pragma once

#include "text/trace_text.h"

#include <atomic>
#include <initializer_list>
#include <string>

namespace trace_detail {
extern std::atomic<bool> enabled;
}  // namespace trace_detail

// Reads the variable (one environment lookup) and opens the file for
// appending. Called once, first thing, on the main thread.
void OpenStartTrace();

// Whether lines are written: callers build a line only when this holds.
inline bool Tracing() { return trace_detail::enabled.load(std::memory_order_relaxed); }

// Appends one whole line with a single write, in turn with other launchers
// tracing into the same file, so that lines never mix. Any thread.
void Trace(const std::wstring& text);

// The line made of the pieces in turn, as Trace above.
void Trace(std::initializer_list<TracePiece> pieces);
