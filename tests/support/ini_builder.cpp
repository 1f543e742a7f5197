#include "ini_builder.h"

namespace e2e {

std::wstring& Ini::SectionLines(const std::wstring& section) {
    for (auto& [name, lines] : sections_) {
        if (name == section) return lines;
    }
    sections_.emplace_back(section, std::wstring());
    return sections_.back().second;
}

Ini& Ini::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    SectionLines(section).append(key).append(L"=").append(value).append(L"\r\n");
    return *this;
}

Ini& Ini::Lines(const std::wstring& section, const std::wstring& lines) {
    SectionLines(section).append(lines);
    return *this;
}

Ini& Ini::Append(const std::wstring& text) {
    tail_ += text;
    return *this;
}

std::wstring Ini::Text() const {
    std::wstring text;
    for (const auto& [name, lines] : sections_) text.append(L"[").append(name).append(L"]\r\n").append(lines);
    return text + tail_;
}

}  // namespace e2e
