// The stack trace of a Java exception as text.
#pragma once

#include <jni.h>

#include <string>

namespace tavo::jni {

// What throwable.printStackTrace(PrintStream) prints, decoded to UTF-16;
// empty when a step fails. Call it with no exception pending. An exception of
// printStackTrace or of reading the text back is printed on System.err and
// cleared; when an earlier step fails, its exception stays pending.
std::wstring GetStackTraceText(JNIEnv* env, jthrowable throwable);

// For the exception that main left pending: clears it, takes its stack trace
// text, then raises it again and prints it on System.err. Afterwards no
// exception is pending and the exception has been printed once, as the VM
// would have printed it when the thread let go of it.
std::wstring TakeUncaughtStackTrace(JNIEnv* env, jthrowable throwable);

}  // namespace tavo::jni
