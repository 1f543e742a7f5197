// An in-memory settings document parsed from INI text; lookups are exact and
// take the first match.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavo::text {

// The same calls as a SettingsStore, but not through it: the launcher's
// reader has no built-in text, and virtual calls would keep the writer and
// the other unused calls in the executable.
class BuiltInSettings {
public:
    // Replaces the document with the sections and keys of an INI text whose
    // lines end in "\r\n".
    void Parse(const std::wstring& text);

    unsigned long ReadHeader(unsigned char (&buffer)[4]);
    // Leaves out as it was when the key is missing.
    void GetString(const std::wstring& section, const std::wstring& key, std::wstring& out);
    // The value, empty when the key is missing.
    std::wstring GetString(const std::wstring& section, const std::wstring& key) {
        std::wstring out;
        GetString(section, key, out);
        return out;
    }
    void GetSectionNames(std::vector<std::wstring>& list);
    [[nodiscard]] bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);

private:
    struct Section {
        std::wstring name;
        std::vector<std::pair<std::wstring, std::wstring>> values;
    };
    Section* FindSection(const std::wstring& name);

    std::vector<Section> sections_;
};

}  // namespace tavo::text
