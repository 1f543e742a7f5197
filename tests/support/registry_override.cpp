#include "registry_override.h"

#include "base/win_handles.h"

#include <gtest/gtest.h>

using namespace tavo::base;

namespace e2e {

RegistryOverride::RegistryOverride(HKEY root, std::wstring keyPath, std::wstring valueName, DWORD type,
                                   const std::string& data)
    : root_(root), keyPath_(std::move(keyPath)), valueName_(std::move(valueName)) {
    UniqueKey key;
    for (size_t end = keyPath_.find(L'\\');; end = keyPath_.find(L'\\', end + 1)) {
        const std::wstring level = keyPath_.substr(0, end);
        DWORD disposition = 0;
        const LSTATUS status = RegCreateKeyExW(root_, level.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               key.Put(), &disposition);
        if (status != ERROR_SUCCESS) {
            ADD_FAILURE() << "cannot create a registry key (error " << status << ")";
            return;
        }
        if (disposition == REG_CREATED_NEW_KEY) createdKeys_.push_back(level);
        if (end == std::wstring::npos) break;
    }
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), valueName_.c_str(), nullptr, &oldType_, nullptr, &size) == ERROR_SUCCESS) {
        oldData_.resize(size);
        hadValue_ = RegQueryValueExW(key.Get(), valueName_.c_str(), nullptr, &oldType_,
                                     reinterpret_cast<BYTE*>(&oldData_[0]), &size) == ERROR_SUCCESS;
        oldData_.resize(size);
    }
    const LSTATUS status = RegSetValueExW(key.Get(), valueName_.c_str(), 0, type,
                                          reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
    EXPECT_EQ(status, ERROR_SUCCESS) << "cannot set a registry value";
}

RegistryOverride::~RegistryOverride() {
    UniqueKey key;
    if (RegOpenKeyExW(root_, keyPath_.c_str(), 0, KEY_SET_VALUE, key.Put()) == ERROR_SUCCESS) {
        if (hadValue_) {
            RegSetValueExW(key.Get(), valueName_.c_str(), 0, oldType_, reinterpret_cast<const BYTE*>(oldData_.data()),
                           static_cast<DWORD>(oldData_.size()));
        } else {
            RegDeleteValueW(key.Get(), valueName_.c_str());
        }
    }
    for (auto it = createdKeys_.rbegin(); it != createdKeys_.rend(); ++it) {
        EXPECT_EQ(RegDeleteKeyW(root_, it->c_str()), ERROR_SUCCESS) << "registry key left behind";
    }
}

std::string RegistryString(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace e2e
