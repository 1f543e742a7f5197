// The Java thread: creates the VM, runs the main class and lets go of the VM.
#pragma once

#include <jni.h>

#include <cstdint>

class LauncherApp;

// Runs the Java thread and waits for it; 0 on success, 1 on failure.
int RunJavaThread(LauncherApp& app);

// The stack size the VM library reports for Java threads; 0 when none.
std::uint32_t DefaultJavaStackSize(const LauncherApp& app);

// Finds the main class, calls main with the arguments and deals with what it
// leaves behind. Shows its own messages; false on any failure.
bool RunMainClass(LauncherApp& app);
