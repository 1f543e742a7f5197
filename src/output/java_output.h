// Sending the Java standard streams to the files the settings name.
#pragma once

#include <jni.h>

namespace tavo::config {
struct JavaOutputFiles;
}  // namespace tavo::config

namespace tavo::output {

// Runs on the Java thread right after the VM was created. A name with a date
// and time picture is expanded first (both names from one reading of the
// local clock) and replaces the stored one; the missing folders of each file
// are created, then System.out and System.err are redirected, output first.
// A file that cannot be opened leaves its stream alone; the exception is
// printed on the VM's error stream and nothing is shown.
void RedirectJavaStreams(JNIEnv* env, config::JavaOutputFiles& files);

}  // namespace tavo::output
