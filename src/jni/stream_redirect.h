// Sends System.out or System.err of the VM to a file.
#pragma once

#include <jni.h>

#include <string>

namespace tavo::jni {

// Installs a PrintStream on a FileOutputStream of the named file (truncated,
// or appended to) as System.out or System.err. True when it was installed;
// otherwise the stream stays as it was, and a Java exception of the attempt
// (a file that cannot be opened throws FileNotFoundException) has been
// printed on the VM's current error stream and cleared.
[[nodiscard]] bool RedirectStandardOutput(JNIEnv* env, const std::wstring& fileName, bool append);
[[nodiscard]] bool RedirectStandardError(JNIEnv* env, const std::wstring& fileName, bool append);

}  // namespace tavo::jni
