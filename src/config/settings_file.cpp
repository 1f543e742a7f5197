#include "config/settings_file.h"

#include "base/start_trace.h"
#include "base/win_handles.h"
#include "text/settings/section_lines.h"
#include "text/settings/setting_values.h"
#include "text/trace/trace_text.h"

#include <windows.h>

namespace tavo::config {

namespace {
// A private-profile read with a growing buffer: the section names without
// a section, the section's lines without a key, else the key's value. It
// grows while the result could have been cut: a cut single value gives
// size - 1, a cut list size - 2, and a quoted value that fills the buffer
// exactly may give size - 2 as well (Wine then drops its closing quote and
// one more character). One loop for the three reads keeps the code small.
std::wstring ReadGrowing(const wchar_t* section, const wchar_t* key, const wchar_t* path) {
    std::wstring buffer(256, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = !section ? GetPrivateProfileSectionNamesW(&buffer[0], size, path)
                             : !key   ? GetPrivateProfileSectionW(section, &buffer[0], size, path)
                                      : GetPrivateProfileStringW(section, key, L"", &buffer[0], size, path);
        if (length + 2 < size) {
            buffer.resize(length);
            return buffer;
        }
        buffer.assign(size * 2, L'\0');
    }
}

std::wstring ProfilePath(const std::wstring& path) {
    if (path.size() < MAX_PATH) return path;
    std::wstring shortPath(path.size() + 1, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), &shortPath[0], static_cast<DWORD>(shortPath.size()));
    if (length == 0 || length >= MAX_PATH) return path;
    shortPath.resize(length);
    return shortPath;
}
}  // namespace

SettingsFile::SettingsFile(std::wstring path) : path_(std::move(path)), profilePath_(ProfilePath(path_)) {}

unsigned long SettingsFile::ReadHeader(unsigned char (&buffer)[4]) {
    base::UniqueFile file(
        CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    DWORD read = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) return GetLastError();
    return ERROR_SUCCESS;
}

void SettingsFile::GetString(const std::wstring& section, const std::wstring& key, std::wstring& out) {
    out = FileString(section, key);
}

std::wstring SettingsFile::FileString(const wchar_t* section, const wchar_t* key) {
    return FileString(std::wstring(section), std::wstring(key));
}

std::wstring SettingsFile::FileString(const std::wstring& section, const std::wstring& key) {
    std::wstring out;
    Read(section, key, out);
    if (jni::Tracing()) {
        jni::Trace({"setting [", section, "] ", key, " = \"", text::MaskedValue(key, out), "\" from \"", path_, "\""});
    }
    return out;
}

void SettingsFile::Read(const std::wstring& section, const std::wstring& key, std::wstring& out) {
    if (text::FindSectionValue(SectionLines(section), key, out) != text::SectionLookup::Undecided) return;
    out = ReadGrowing(section.c_str(), key.c_str(), profilePath_.c_str());
}

const std::wstring& SettingsFile::SectionLines(const std::wstring& section) {
    for (const Section& known : sections_) {
        if (known.name == section) return known.lines;
    }
    std::wstring lines;
    // A section the file does not list has no lines: no read needed.
    if (!sectionNamesRead_ || text::SectionMayBeListed(sectionNames_, section)) {
        lines = ReadGrowing(section.c_str(), nullptr, profilePath_.c_str());
    }
    sections_.push_back({section, std::move(lines)});
    return sections_.back().lines;
}

void SettingsFile::ReadSectionNames() {
    sectionNames_ = ReadGrowing(nullptr, nullptr, profilePath_.c_str());
    sectionNamesRead_ = true;
}

void SettingsFile::GetSectionNames(std::vector<std::wstring>& list) {
    ReadSectionNames();
    const std::wstring& names = sectionNames_;
    list.clear();
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find(L'\0', start);
        if (end == std::wstring::npos) end = names.size();
        if (end > start) list.push_back(names.substr(start, end - start));
        start = end + 1;
    }
}

bool SettingsFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    for (auto known = sections_.begin(); known != sections_.end();) {
        known = text::EqualsIgnoringCase(known->name, section) ? sections_.erase(known) : known + 1;
    }
    // The write may add the section.
    sectionNamesRead_ = false;
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), profilePath_.c_str()) != FALSE;
}

void SettingsFile::DeleteSettingsFile() {
    sections_.clear();
    sectionNamesRead_ = false;
    DeleteFileW(path_.c_str());
}

}  // namespace tavo::config
