// The interface of a settings source that the readers above the settings
// file work with: the settings file implements it (settings_file.h); the
// built-in document (builtin_settings.h) offers the same calls directly.
#pragma once

#include <string>
#include <vector>

namespace tavo::text {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual void GetString(const std::wstring& section, const std::wstring& key,
                           std::wstring& out) = 0;
    // Replaces the list's contents with the section names in file order.
    virtual void GetSectionNames(std::vector<std::wstring>& list) = 0;
    [[nodiscard]] virtual bool WriteString(const std::wstring& section, const std::wstring& key,
                             const std::wstring& value) = 0;

    // Convenience form: the value, empty when the key is missing.
    std::wstring GetString(const std::wstring& section, const std::wstring& key) {
        std::wstring out;
        GetString(section, key, out);
        return out;
    }
};

}  // namespace tavo::text
