// One INI file, read and written through the Windows private-profile calls.
// Each section is read once, whole, and every key of it answered from that
// text; a write drops the section's text so that the next read sees it. Once
// the section names were read, a section that is not among them is not read.
#pragma once

#include "text/settings/settings_store.h"

namespace tavo::config {

class SettingsFile : public text::SettingsStore {
public:
    explicit SettingsFile(std::wstring path);

    const std::wstring& Path() const { return path_; }

    // Fills four bytes from the start of the file; 0 or a Windows error code.
    unsigned long ReadHeader(unsigned char (&buffer)[4]);
    using text::SettingsStore::GetString;
    void GetString(const std::wstring& section, const std::wstring& key,
                   std::wstring& out) override;
    // The file's own value with its trace line, also where a derived reader
    // layers other sources over the file.
    std::wstring FileString(const std::wstring& section, const std::wstring& key);
    // The same for names written as literals: their strings are made here,
    // not at every caller.
    std::wstring FileString(const wchar_t* section, const wchar_t* key);
    // Also kept: a later read of a section the list cannot hold asks no more.
    void GetSectionNames(std::vector<std::wstring>& list) override;
    [[nodiscard]] bool WriteString(const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) override;
    void DeleteSettingsFile();

protected:
    // Reads and keeps only the section names: a later read of a section
    // they cannot hold asks the file no more.
    void ReadSectionNames();
    // The value as the file holds it, without a trace line.
    void Read(const std::wstring& section, const std::wstring& key, std::wstring& out);

private:
    struct Section {
        std::wstring name;
        // The section's lines as GetPrivateProfileSectionW gives them.
        std::wstring lines;
    };
    const std::wstring& SectionLines(const std::wstring& section);

    std::wstring path_;
    // The name the private-profile calls get: they take fewer than MAX_PATH
    // characters, so a longer path of an existing file goes by its short
    // (8.3) form where the file system has one.
    std::wstring profilePath_;
    std::vector<Section> sections_;
    // The file's section names as the names read gives them, each ending in
    // a null character, until a write may change them.
    std::wstring sectionNames_;
    bool sectionNamesRead_ = false;
};

}  // namespace tavo::config
