#include "output/java_output.h"

#include "config/application_settings.h"
#include "jni/stream_redirect.h"
#include "output/parent_directories.h"
#include "output/time_stamp_name.h"

#include <windows.h>

namespace tavo::output {

namespace {

bool HasPicture(const std::wstring& name) { return name.find(L'%') != std::wstring::npos; }

}  // namespace

void RedirectJavaStreams(JNIEnv* env, config::JavaOutputFiles& files) {
    if (HasPicture(files.output) || HasPicture(files.error)) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        for (std::wstring* name : {&files.output, &files.error}) {
            if (HasPicture(*name)) ExpandFileNameTimeStamp(*name, now);
        }
    }
    // A folder that cannot be made (its Windows error is dropped) shows up as
    // a file that cannot be opened, and a stream that cannot be redirected
    // stays as it was, with the exception of the attempt printed on it: the
    // application runs on, and that exception is what the user sees.
    if (!files.output.empty()) {
        CreateParentDirectories(files.output);
        static_cast<void>(jni::RedirectStandardOutput(env, files.output, files.appendOutput));
    }
    if (!files.error.empty()) {
        CreateParentDirectories(files.error);
        static_cast<void>(jni::RedirectStandardError(env, files.error, files.appendError));
    }
}

}  // namespace tavo::output
