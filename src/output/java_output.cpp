#include "output/java_output.h"

#include "config/application_settings.h"
#include "jni/stream_redirect.h"
#include "output/parent_directories.h"
#include "output/time_stamp_name.h"

#include <windows.h>

namespace {

bool HasPicture(const std::wstring& name) { return name.find(L'%') != std::wstring::npos; }

}  // namespace

void RedirectJavaStreams(JNIEnv* env, JavaOutputFiles& files) {
    if (HasPicture(files.output) || HasPicture(files.error)) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        for (std::wstring* name : {&files.output, &files.error}) {
            if (HasPicture(*name)) ExpandFileNameTimeStamp(*name, now);
        }
    }
    // No result is checked: a folder that cannot be made (its Windows error
    // is dropped) shows up as a file that cannot be opened, and a stream that
    // cannot be redirected stays as it was, its exception printed.
    if (!files.output.empty()) {
        CreateParentDirectories(files.output);
        RedirectStandardOutput(env, files.output, files.appendOutput);
    }
    if (!files.error.empty()) {
        CreateParentDirectories(files.error);
        RedirectStandardError(env, files.error, files.appendError);
    }
}
