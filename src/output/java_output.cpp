#include "output/java_output.h"

#include "config/launcher_settings.h"
#include "output/parent_directories.h"
#include "jni/stream_redirect.h"
#include "output/time_stamp_name.h"

#include <windows.h>

namespace {

bool HasPicture(const std::wstring& name) { return name.find(L'%') != std::wstring::npos; }

}  // namespace

void RedirectJavaStreams(JNIEnv* env, LauncherSettings& settings) {
    if (HasPicture(settings.outputFile) || HasPicture(settings.errorFile)) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        for (std::wstring* name : {&settings.outputFile, &settings.errorFile}) {
            if (HasPicture(*name)) ExpandFileNameTimeStamp(*name, now);
        }
    }
    // A folder that cannot be made shows up as a file that cannot be opened.
    if (!settings.outputFile.empty()) {
        CreateParentDirectories(settings.outputFile);
        RedirectStandardOutput(env, settings.outputFile, settings.outputAppend);
    }
    if (!settings.errorFile.empty()) {
        CreateParentDirectories(settings.errorFile);
        RedirectStandardError(env, settings.errorFile, settings.errorAppend);
    }
}
