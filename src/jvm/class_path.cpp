#include "jvm/class_path.h"

#include "base/environment_text.h"
#include "base/start_trace.h"
#include "base/win_handles.h"
#include "config/application_settings.h"
#include "config/settings_paths.h"
#include "text/settings/setting_values.h"
#include "text/trace/trace_text.h"

#include <windows.h>

namespace tavo::jvm {

void ResolveClassPathEntry(const std::wstring& written, const std::wstring& entry,
                           const std::wstring& launcherFolder, std::wstring& classPath) {
    const text::ClassPathLookup lookup = text::PlanClassPathEntry(entry, launcherFolder);
    if (lookup.literal) {
        classPath.append(entry) += L';';
        return;
    }
    WIN32_FIND_DATAW match;
    base::UniqueFind search(FindFirstFileW(lookup.pattern.c_str(), &match));
    if (!search) {
        if (jni::Tracing()) {
            const bool wildcard = lookup.pattern.find_first_of(L"*?") != std::wstring::npos;
            const bool hidden = written != entry && text::NameSuggestsSecret(written);
            jni::Trace({"class path entry \"", hidden ? written : entry,
                        "\" dropped: ", wildcard ? "no file matches \"" : "absent, \"",
                        hidden ? L"***" : lookup.pattern.c_str(), "\""});
        }
        return;
    }
    do {
        classPath.append(lookup.folder).append(match.cFileName) += L';';
    } while (FindNextFileW(search.Get(), &match));
}

std::wstring ResolveClassPath(const std::wstring& value, const std::wstring& launcherFolder) {
    std::wstring classPath;
    for (const std::wstring& written : text::SplitList(value, L';')) {
        std::wstring entry = written;
        base::ExpandEnvironmentText(entry);
        // An empty entry would search the launcher's folder itself and add
        // its name to the folder a second time; it names nothing.
        if (!entry.empty()) ResolveClassPathEntry(written, entry, launcherFolder, classPath);
    }
    return classPath;
}

std::wstring AssembleClassPath(const config::ClassPathSettings& settings, const std::wstring& executable) {
    std::wstring classPath = ResolveClassPath(settings.classPath, config::ExecutableFolderNoSlash(executable));
    if (settings.embeddedJar) classPath = executable + L";" + classPath;
    return classPath;
}

}  // namespace tavo::jvm
