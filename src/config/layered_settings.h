// The reader for almost every key: a built-in document, overridden by the
// settings file, whose "<section>+" sections extend a value.
#pragma once

#include "config/settings_file.h"
#include "text/settings/builtin_settings.h"

namespace tavo::config {

class LayeredSettings : public SettingsFile, public text::BuiltInSettings {
public:
    // The launcher's reader: the executable carries no built-in text, so
    // the built-in layer is empty and every value comes from the files.
    explicit LayeredSettings(std::wstring path);
    // A reader whose built-in layer is parsed from an INI text.
    LayeredSettings(std::wstring path, const wchar_t* builtInText);

    void GetString(const std::wstring& section, const std::wstring& key,
                   std::wstring& out) override;
    std::wstring GetString(const std::wstring& section, const std::wstring& key) {
        std::wstring out;
        GetString(section, key, out);
        return out;
    }
    // The same for names written as literals: their strings are made here,
    // not at every caller.
    std::wstring GetString(const wchar_t* section, const wchar_t* key);

    // Everything but the lookup is the settings file's: the built-in
    // document is only read.
    void GetSectionNames(std::vector<std::wstring>& list) override { SettingsFile::GetSectionNames(list); }
    [[nodiscard]] bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override {
        return SettingsFile::WriteString(section, key, value);
    }

private:
    void Lookup(const std::wstring& section, const std::wstring& key, std::wstring& out);
};

}  // namespace tavo::config
