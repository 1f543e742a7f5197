// The start trace for support: when the environment variable
// TAVO_LAUNCHER_TRACE names a file, each decision of this start is appended
// to it as one UTF-8 line with the milliseconds since the process started;
// "-" names standard error in the console twin and nothing in the GUI
// launcher.
// Without the variable, or when the file cannot be opened or written,
// nothing is traced and nothing else changes.
#pragma once

#include "jni/seams.h"

namespace tavo::base {

// Reads the variable (one environment lookup) and opens the file for
// appending. Called once, first thing, on the main thread.
void OpenStartTrace();

// Tracing(), and Trace() with one whole line or its pieces, are declared with
// the calls the JNIEnv units make up (jni/seams.h) and defined in
// start_trace.cpp: each line is appended with a single write, in turn with
// other launchers tracing into the same file, so that lines never mix. Any
// thread.

}  // namespace tavo::base
