#include "registry_fixture.h"

#include <gtest/gtest.h>

using namespace tavo::base;

namespace e2e {

RegistryFixture::~RegistryFixture() {
    // A child is always created after its parent, so the reverse order
    // deletes children first.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        const LSTATUS status = RegDeleteKeyExW(it->root, it->path.c_str(), it->view, 0);
        EXPECT_EQ(status, ERROR_SUCCESS) << "registry key left behind";
    }
}

UniqueKey RegistryFixture::CreateNewKey(const std::wstring& path, REGSAM view, HKEY root) {
    for (size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
        const std::wstring level = path.substr(0, end);
        HKEY created = nullptr;
        DWORD disposition = 0;
        const LSTATUS status = RegCreateKeyExW(root, level.c_str(), 0, nullptr, 0,
                                               KEY_ALL_ACCESS | view, nullptr, &created, &disposition);
        if (status != ERROR_SUCCESS) {
            ADD_FAILURE() << "cannot create a registry key (error " << status << ")";
            return UniqueKey();
        }
        UniqueKey key(created);
        const bool last = end == std::wstring::npos;
        if (disposition == REG_CREATED_NEW_KEY) {
            created_.push_back({level, view, root});
        } else if (last) {
            ADD_FAILURE() << "registry key exists already; a test left it behind";
        }
        if (last) return key;
    }
}

void RegistryFixture::AddVersionKey(const std::wstring& vendorKey, const std::wstring& version,
                                    REGSAM view) {
    CreateNewKey(vendorKey + version, view, HKEY_LOCAL_MACHINE);
}

void RegistryFixture::AddValue(const std::wstring& keyPath, const wchar_t* name, DWORD type,
                               const std::string& data, REGSAM view, HKEY root) {
    UniqueKey key = CreateNewKey(keyPath, view, root);
    if (!key) return;
    const LSTATUS status = RegSetValueExW(key.Get(), name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                          static_cast<DWORD>(data.size()));
    EXPECT_EQ(status, ERROR_SUCCESS) << "cannot write a registry value";
}

void RegistryFixture::AddJavaHomeValue(const std::wstring& vendorKey, const std::wstring& version,
                                       DWORD type, const std::string& data, REGSAM view) {
    AddValue(vendorKey + version, L"JavaHome", type, data, view);
}

void RegistryFixture::AddStringValue(const std::wstring& keyPath, const wchar_t* name, const std::wstring& text,
                                     REGSAM view, HKEY root) {
    AddValue(keyPath, name, REG_SZ, RegistryText(text) + std::string(2, '\0'), view, root);
}

void RegistryFixture::AddRuntime(const std::wstring& vendorKey, const std::wstring& version,
                                 const std::wstring& javaHome, REGSAM view) {
    AddStringValue(vendorKey + version, L"JavaHome", javaHome, view);
}

std::string RegistryText(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

}  // namespace e2e
