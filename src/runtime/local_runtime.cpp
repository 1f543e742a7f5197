#include "runtime/local_runtime.h"

#include "base/file_search.h"
#include "config/settings_paths.h"

namespace tavo::runtime {

namespace {
bool HoldsJavaDll(const std::wstring& home) { return base::PathExists(home + L"bin\\java.dll"); }
}  // namespace

std::wstring FindRuntimeIn(const std::wstring& folder) {
    if (HoldsJavaDll(folder)) return folder;
    const std::wstring jreFolder = folder + L"jre\\";
    return HoldsJavaDll(jreFolder) ? jreFolder : std::wstring();
}

std::wstring FindLocalRuntime(const std::wstring& executable) {
    return FindRuntimeIn(config::ExecutableFolder(executable));
}

}  // namespace tavo::runtime
