// Runtime entries written under HKEY_LOCAL_MACHINE (or HKEY_CURRENT_USER)
// for one test, in the registry view meant, and removed again on
// destruction: exactly the keys the fixture created, deepest first. Tests that use it carry "registry" in their
// file name (or live in tests/e2e) so that they never run side by side.
#pragma once

#include "base/win_handles.h"

#include <string>
#include <vector>

namespace e2e {

// The process's own registry view; KEY_WOW64_64KEY and KEY_WOW64_32KEY name
// the others. A 32-bit process on 64-bit Windows sees the 32-bit one by default.
constexpr REGSAM kOwnRegistryView = 0;

class RegistryFixture {
public:
    RegistryFixture() = default;
    ~RegistryFixture();
    RegistryFixture(const RegistryFixture&) = delete;
    RegistryFixture& operator=(const RegistryFixture&) = delete;

    // Creates vendorKey\version (vendorKey below HKEY_LOCAL_MACHINE, ending
    // in a backslash) with the string value "JavaHome".
    void AddRuntime(const std::wstring& vendorKey, const std::wstring& version,
                    const std::wstring& javaHome, REGSAM view = kOwnRegistryView);
    // The same with "JavaHome" of any type and raw data.
    void AddJavaHomeValue(const std::wstring& vendorKey, const std::wstring& version, DWORD type,
                          const std::string& data, REGSAM view = kOwnRegistryView);
    // Creates keyPath (below root) with one string value.
    void AddStringValue(const std::wstring& keyPath, const wchar_t* name, const std::wstring& text,
                        REGSAM view = kOwnRegistryView, HKEY root = HKEY_LOCAL_MACHINE);
    // Creates vendorKey\version without a "JavaHome" value.
    void AddVersionKey(const std::wstring& vendorKey, const std::wstring& version,
                       REGSAM view = kOwnRegistryView);

private:
    struct CreatedKey {
        std::wstring path;
        REGSAM view;
        HKEY root;
    };
    void AddValue(const std::wstring& keyPath, const wchar_t* name, DWORD type, const std::string& data,
                  REGSAM view, HKEY root = HKEY_LOCAL_MACHINE);
    // Creates every level of the path that is missing; fails the test when
    // the last level exists already.
    tavo::base::UniqueKey CreateNewKey(const std::wstring& path, REGSAM view, HKEY root);

    std::vector<CreatedKey> created_;
};

// The bytes of a text as the registry stores a REG_SZ, without the final NUL.
std::string RegistryText(const std::wstring& text);

}  // namespace e2e
