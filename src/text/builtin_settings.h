// An in-memory settings document parsed from INI text; lookups are exact and
// take the first match.
#pragma once

#include "text/settings_store.h"

#include <utility>

class BuiltInSettings : public SettingsStore {
public:
    // Replaces the document with the sections and keys of an INI text whose
    // lines end in "\r\n".
    void Parse(const std::wstring& text);

    unsigned long ReadHeader(unsigned char (&buffer)[4]) override;
    using SettingsStore::GetString;
    void GetString(const std::wstring& section, const std::wstring& key,
                   std::wstring& out) override;
    void GetSectionNames(std::vector<std::wstring>& list) override;
    [[nodiscard]] bool WriteString(const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) override;
    void DeleteSettingsFile() override {}

private:
    struct Section {
        std::wstring name;
        std::vector<std::pair<std::wstring, std::wstring>> values;
    };
    Section* FindSection(const std::wstring& name);

    std::vector<Section> sections_;
};
