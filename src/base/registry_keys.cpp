#include "base/registry_keys.h"

#include "text/decimal_text.h"
#include "base/environment_text.h"
#include "base/start_trace.h"

namespace tavo::base {

namespace {
// Registry key names hold at most 255 characters.
constexpr DWORD kMaxKeyNameLength = 255;
}  // namespace

UniqueKey OpenRegistryKey(HKEY parent, const wchar_t* path, RegistryView view) {
    const REGSAM access = KEY_READ | (view == RegistryView::Bits64 ? KEY_WOW64_64KEY : 0);
    UniqueKey key;
    if (::RegOpenKeyExW(parent, path, 0, access, key.Put()) != ERROR_SUCCESS) return UniqueKey();
    return key;
}

std::vector<std::wstring> SubkeyNames(HKEY key) {
    std::vector<std::wstring> names;
    wchar_t name[kMaxKeyNameLength + 1];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = kMaxKeyNameLength + 1;
        if (::RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            return names;
        }
        names.push_back(std::wstring(name, nameLength));
    }
}

std::vector<std::wstring> ReadSearchedKey(RegistryRoot root, const wchar_t* path, RegistryView view, UniqueKey& key) {
    key = OpenRegistryKey(RootKey(root), path, view);
    std::vector<std::wstring> names;
    if (key) names = SubkeyNames(key.Get());
    if (jni::Tracing()) {
        const std::wstring count = text::DecimalText(static_cast<long>(names.size()));
        jni::Trace({"registry key ", RootName(root), path,
                    view == RegistryView::Bits64 ? " (64-bit view): " : " (own view): ",
                    !key            ? text::TracePiece("absent")
                    : names.empty() ? text::TracePiece("empty")
                                    : text::TracePiece(count),
                    !key || names.empty() ? ""
                    : names.size() == 1   ? " subkey"
                                          : " subkeys"});
    }
    return names;
}

bool ReadStringValue(HKEY key, const wchar_t* name, std::wstring& value) {
    // One query for a value of common length; a longer one asks again with
    // the size the first query reported.
    DWORD type = 0;
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    LONG status = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &bytes);
    if (status == ERROR_MORE_DATA) {
        buffer.assign(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &bytes);
    }
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    buffer.resize(bytes / sizeof(wchar_t));
    value = buffer.c_str();  // up to the first NUL
    if (type == REG_EXPAND_SZ) ExpandEnvironmentText(value);
    return !value.empty();
}

}  // namespace tavo::base
