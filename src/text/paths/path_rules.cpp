#include "text/paths/path_rules.h"

#include "text/settings/setting_values.h"

#include <string_view>

namespace tavo::text {

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

namespace {
// 'e' for a path that ends in ".exe", 'c' for one that ends in ".com" (any
// letter case), else 0.
wchar_t ExecutableKind(const std::wstring& path) {
    const size_t n = path.size();
    if (n < 4 || path[n - 4] != L'.') return 0;
    const std::wstring extension = LowerAscii(path.substr(n - 3));
    return extension == L"exe" ? L'e' : extension == L"com" ? L'c' : 0;
}
}  // namespace

std::wstring PairOfOwnKindPath(const std::wstring& pairProduct, const std::wstring& executablePath) {
    const wchar_t pairKind = ExecutableKind(pairProduct);
    const wchar_t ownKind = ExecutableKind(executablePath);
    if (!pairKind || !ownKind || pairKind == ownKind) return {};
    return pairProduct.substr(0, pairProduct.size() - 4) + executablePath.substr(executablePath.size() - 4);
}

bool SiblingIniPath(const std::wstring& path, std::wstring& result) {
    const size_t period = path.rfind(L'.');
    if (period == std::wstring::npos) {
        result.clear();
        return false;
    }
    result.assign(path, 0, period + 1).append(L"ini");
    return true;
}

std::wstring ProductFolderName(const std::wstring& productName) {
    std::wstring folder;
    for (wchar_t c : productName) {
        if (std::wstring_view(L"\\?\"|><:/*").find(c) == std::wstring_view::npos) folder += c;
    }
    return folder;
}

std::wstring UserSettingsPathIn(const std::wstring& appData, const std::wstring& executablePath,
                                const std::wstring& productName, const std::wstring& productCode) {
    std::wstring fileName = FileNameOf(executablePath);
    const size_t period = fileName.rfind(L'.');
    if (period != std::wstring::npos) fileName.erase(period);
    std::wstring path = appData;
    path.append(L"\\").append(ProductFolderName(productName)).append(L"\\").append(productCode);
    path.append(L"\\").append(fileName).append(L".ini");
    return path;
}

std::wstring WithTrailingBackslash(const std::wstring& folder) {
    if (folder.empty() || folder.back() == L'\\') return folder;
    return folder + L"\\";
}

bool IsAnchoredPath(const std::wstring& path) {
    if (path.size() >= 2 && path[1] == L':') return true;
    return !path.empty() && (path[0] == L'\\' || path[0] == L'/');
}

std::wstring ResolveAgainstFolder(const std::wstring& folder, const std::wstring& path) {
    return IsAnchoredPath(path) ? path : folder + path;
}

}  // namespace tavo::text
