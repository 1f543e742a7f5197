#include "text/runtime/runtime_paths.h"

namespace tavo::text {

namespace {

// The text before its last backslash; empty when it has none.
std::wstring BeforeLastBackslash(const std::wstring& text) {
    std::size_t slash = text.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : text.substr(0, slash);
}

}  // namespace

std::wstring StripPathLevels(const std::wstring& path, int levels) {
    std::wstring result = path;
    for (int i = 0; i < levels && result.find(L'\\') != std::wstring::npos; ++i) {
        result = BeforeLastBackslash(result);
    }
    return result;
}

std::wstring RuntimeHomeFolder(const std::wstring& vmLibraryPath) {
    std::wstring binFolder = BeforeLastBackslash(BeforeLastBackslash(vmLibraryPath));
    // Up to and including the last backslash; npos + 1 is 0 and gives the
    // empty text when there is none.
    return binFolder.substr(0, binFolder.rfind(L'\\') + 1);
}

std::wstring LibraryPathText(const std::wstring& libraryPath, const std::wstring& executableFolder,
                             const std::wstring& vmLibraryPath) {
    // Unlike the pieces before it, the lib folder would otherwise run straight
    // into the last entry of the expanded Path, so it gets its own ";".
    std::wstring text = libraryPath;
    text.append(executableFolder).append(L";.;%Path%;").append(RuntimeHomeFolder(vmLibraryPath)).append(L"lib");
    return text;
}

std::wstring ProcessPathText(const std::wstring& systemPath, const std::wstring& vmLibraryPath) {
    std::wstring path = systemPath;
    if (!path.empty() && path.back() != L';') path += L';';
    path.append(L"%Path%;").append(StripPathLevels(vmLibraryPath, 2));
    return path;
}

}  // namespace tavo::text
