// One INI file, read and written through the Windows private-profile calls.
#pragma once

#include "text/settings_store.h"

class SettingsFile : public SettingsStore {
public:
    explicit SettingsFile(std::wstring path);

    const std::wstring& Path() const { return path_; }

    unsigned long ReadHeader(unsigned char (&buffer)[4]) override;
    using SettingsStore::GetString;
    void GetString(const std::wstring& section, const std::wstring& key,
                   std::wstring& out) override;
    void GetSectionNames(std::vector<std::wstring>& list) override;
    bool WriteString(const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) override;
    void DeleteSettingsFile() override;

protected:
    // The value as the file holds it, without a trace line.
    void Read(const std::wstring& section, const std::wstring& key, std::wstring& out);

private:
    std::wstring path_;
    // The name the private-profile calls get: they take fewer than MAX_PATH
    // characters, so a longer path of an existing file goes by its short
    // (8.3) form where the file system has one.
    std::wstring profilePath_;
};
