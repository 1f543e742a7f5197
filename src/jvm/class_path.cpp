#include "jvm/class_path.h"

#include "base/environment_text.h"
#include "base/start_trace.h"
#include "base/win_handles.h"
#include "config/application_settings.h"
#include "config/settings_paths.h"
#include "text/setting_values.h"
#include "text/trace_text.h"

#include <windows.h>

void ResolveClassPathEntry(const std::wstring& written, const std::wstring& entry,
                           const std::wstring& launcherFolder, ClassPath& classPath) {
    // Where the expansion may have put a secret in, the trace shows the
    // entry as written and "***" for what it became.
    const bool hidden = Tracing() && written != entry && NameSuggestsSecret(written);
    const auto add = [&](const std::wstring& folder, const wchar_t* name) {
        classPath.text.append(folder).append(name) += L';';
        if (!Tracing()) return;
        if (hidden) {
            classPath.traceText += L"***;";
        } else {
            classPath.traceText.append(folder).append(name) += L';';
        }
    };
    const ClassPathLookup lookup = PlanClassPathEntry(entry, launcherFolder);
    if (lookup.literal) {
        add(entry, L"");
        return;
    }
    WIN32_FIND_DATAW match;
    UniqueFind search(FindFirstFileW(lookup.pattern.c_str(), &match));
    if (!search) {
        if (Tracing()) {
            const bool wildcard = lookup.pattern.find_first_of(L"*?") != std::wstring::npos;
            Trace({"class path entry \"", hidden ? written : entry, "\" dropped: ",
                   wildcard ? "no file matches \"" : "absent, \"", hidden ? L"***" : lookup.pattern.c_str(), "\""});
        }
        return;
    }
    do {
        add(lookup.folder, match.cFileName);
    } while (FindNextFileW(search.Get(), &match));
}

ClassPath ResolveClassPath(const std::wstring& value, const std::wstring& launcherFolder) {
    ClassPath classPath;
    for (const std::wstring& written : SplitList(value, L';')) {
        std::wstring entry = written;
        ExpandEnvironmentText(entry);
        // An empty entry would search the launcher's folder itself and add
        // its name to the folder a second time; it names nothing.
        if (!entry.empty()) ResolveClassPathEntry(written, entry, launcherFolder, classPath);
    }
    return classPath;
}

ClassPath AssembleClassPath(const ClassPathSettings& settings) {
    ClassPath classPath = ResolveClassPath(settings.classPath, ExecutableFolderNoSlash());
    std::wstring launcherPath;
    if (settings.embeddedJar && ModulePath(launcherPath)) {
        classPath.text = launcherPath + L";" + classPath.text;
        if (Tracing()) classPath.traceText = launcherPath + L";" + classPath.traceText;
    }
    return classPath;
}
