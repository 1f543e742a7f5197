// Reading the runtime keys under HKEY_LOCAL_MACHINE, or HKEY_CURRENT_USER,
// in one registry view.
#pragma once

#include "base/win_handles.h"

#include <string>
#include <vector>

namespace tavo::base {

// The process's own view of the registry, or the 64-bit one (which a 32-bit
// process on 64-bit Windows does not see by default).
enum class RegistryView { Default, Bits64 };

// Where a runtime key lies: under HKEY_LOCAL_MACHINE, or under
// HKEY_CURRENT_USER, where installers that install for the current user
// alone write the same keys. Windows keeps one HKCU\Software for both views.
enum class RegistryRoot : unsigned char { Machine, User };

// Opens parent\path for reading in the view; an empty owner when it cannot.
UniqueKey OpenRegistryKey(HKEY parent, const wchar_t* path, RegistryView view);

// The names of the key's direct subkeys, in enumeration order.
std::vector<std::wstring> SubkeyNames(HKEY key);

// Opens the root's path in the view (an empty owner when it cannot) and
// names its subkeys; the start trace gets what the key held: absent, empty,
// or how many subkeys.
std::vector<std::wstring> ReadSearchedKey(RegistryRoot root, const wchar_t* path, RegistryView view, UniqueKey& key);

inline HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// "HKLM\" or "HKCU\".
inline const wchar_t* RootName(RegistryRoot root) { return root == RegistryRoot::User ? L"HKCU\\" : L"HKLM\\"; }

// A string value up to its first NUL or the end of its data, with the
// references of an expandable string (REG_EXPAND_SZ) expanded; false when it
// is missing, of another type or empty.
[[nodiscard]] bool ReadStringValue(HKEY key, const wchar_t* name, std::wstring& value);

}  // namespace tavo::base
