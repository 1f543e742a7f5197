#include "text/settings/builtin_settings.h"

#include "text/launcher/command_line.h"

namespace tavo::text {

namespace {
bool IsAboveBlank(wchar_t c) { return c > L' '; }

std::vector<std::wstring> SplitLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A line whose first and last characters above blank are the brackets.
bool IsSectionHeader(const std::wstring& line) {
    size_t first = 0;
    while (first < line.size() && !IsAboveBlank(line[first])) ++first;
    size_t last = line.size();
    while (last > first && !IsAboveBlank(line[last - 1])) --last;
    return first < last && line[first] == L'[' && line[last - 1] == L']' && last - first >= 2;
}
}  // namespace

void BuiltInSettings::Parse(const std::wstring& text) {
    sections_.clear();
    std::vector<std::wstring> lines = SplitLines(text);
    if (!lines.empty() && !lines[0].empty() && lines[0][0] == L'\xFEFF') lines[0].erase(0, 1);
    Section* current = nullptr;
    for (const std::wstring& line : lines) {
        if (line.empty()) continue;
        if (IsSectionHeader(line)) {
            const size_t open = line.find(L'[');
            const size_t close = line.rfind(L']');
            sections_.push_back({line.substr(open + 1, close - open - 1), {}});
            current = &sections_.back();
            continue;
        }
        const size_t equals = line.find(L'=');
        if (!current || equals == std::wstring::npos) continue;
        current->values.emplace_back(TrimWhiteSpace(line.substr(0, equals)), TrimWhiteSpace(line.substr(equals + 1)));
    }
}

BuiltInSettings::Section* BuiltInSettings::FindSection(const std::wstring& name) {
    for (Section& section : sections_) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

unsigned long BuiltInSettings::ReadHeader(unsigned char (&buffer)[4]) {
    for (unsigned char& byte : buffer) byte = 0;
    return 1;
}

void BuiltInSettings::GetString(const std::wstring& section, const std::wstring& key, std::wstring& out) {
    const Section* found = FindSection(section);
    if (!found) return;
    for (const auto& [name, value] : found->values) {
        if (name == key) {
            out = value;
            return;
        }
    }
}

void BuiltInSettings::GetSectionNames(std::vector<std::wstring>& list) {
    list.clear();
    for (const Section& section : sections_) list.push_back(section.name);
}

bool BuiltInSettings::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    Section* found = FindSection(section);
    if (!found) {
        sections_.push_back({section, {}});
        found = &sections_.back();
    }
    found->values.emplace_back(key, value);
    return true;
}

}  // namespace tavo::text
