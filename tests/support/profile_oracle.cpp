#include "profile_oracle.h"

#include <windows.h>

namespace {
constexpr DWORD kLargeBuffer = 1 << 18;

std::vector<std::wstring> SplitAtNulls(const std::wstring& text) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\0', start);
        if (end == std::wstring::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool IsPlainAscii(const std::wstring& name) {
    if (name.empty() || name[0] == L' ' || name.back() == L' ' || name[0] == L';') return false;
    for (wchar_t c : name) {
        if (c < 0x21 && c != L' ') return false;
        if (c > 0x7E) return false;
    }
    return true;
}

std::wstring Cased(std::wstring text, bool upper) {
    for (wchar_t& c : text) {
        if (upper && c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
        if (!upper && c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    }
    return text;
}
}  // namespace

std::wstring ProfileString(const std::wstring& path, const std::wstring& section, const std::wstring& key) {
    std::wstring buffer(kLargeBuffer, L'\0');
    buffer.resize(GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", &buffer[0], kLargeBuffer, path.c_str()));
    return buffer;
}

std::vector<std::wstring> ProfileSectionNames(const std::wstring& path) {
    std::wstring buffer(kLargeBuffer, L'\0');
    buffer.resize(GetPrivateProfileSectionNamesW(&buffer[0], kLargeBuffer, path.c_str()));
    return SplitAtNulls(buffer);
}

std::vector<std::wstring> ProfileKeyNames(const std::wstring& path, const std::wstring& section) {
    std::wstring buffer(kLargeBuffer, L'\0');
    buffer.resize(GetPrivateProfileStringW(section.c_str(), nullptr, L"", &buffer[0], kLargeBuffer, path.c_str()));
    return SplitAtNulls(buffer);
}

const std::vector<SettingsKey>& LauncherSettingsKeys() {
    static const std::vector<SettingsKey> keys = {
        {L"Product Information", L"Product Name"}, {L"Product Information", L"Product Code"},
        {L"Java Runtime Environment", L"Main Class"}, {L"Java Runtime Environment", L"Minimum Version"},
        {L"Java Runtime Environment", L"Maximum Version"}, {L"Java Runtime Environment", L"Preferred versions"},
        {L"Java Runtime Environment", L"JRE Path"}, {L"Java Runtime Environment", L"JVM Type"},
        {L"Java Runtime Environment", L"JVM Source"}, {L"Java Runtime Environment", L"VM Provider"},
        {L"Java Runtime Environment", L"Search Modern Runtimes"}, {L"Java Runtime Environment", L"System Path"},
        {L"Java Runtime Environment", L"Library Path"},
        {L"Java Runtime Environment", L"Virtual Machine Parameters"},
        {L"Application", L"Application Type"}, {L"Application", L"Single Instance"},
        {L"Application", L"Failure Check"}, {L"Application", L"Override WorkingDir"},
        {L"Application", L"Pair Product"}, {L"Application", L"Pair Return Code"},
        {L"Application", L"Embedded Jar"}, {L"Application", L"Output File"}, {L"Application", L"Output Append"},
        {L"Application", L"Error File"}, {L"Application", L"Error Append"}, {L"Application", L"Cmd"},
        {L"Class Path", L"Class Path"}, {L"Display", L"Splash Screen"}, {L"Display", L"Splash Screen Shadow"},
        {L"Display", L"Preffer Native Splash Screen"},
    };
    return keys;
}

std::vector<std::pair<std::wstring, std::wstring>> ProfileQuestions(const std::wstring& path) {
    std::vector<std::pair<std::wstring, std::wstring>> questions;
    for (const SettingsKey& key : LauncherSettingsKeys()) {
        questions.emplace_back(key.section, key.key);
        questions.emplace_back(std::wstring(key.section) + L"+", key.key);
    }
    for (const std::wstring& section : ProfileSectionNames(path)) {
        if (!IsPlainAscii(section)) continue;
        for (const std::wstring& key : ProfileKeyNames(path, section)) {
            if (!IsPlainAscii(key)) continue;
            for (const std::wstring& asked : {key, Cased(key, false), Cased(key, true)}) {
                questions.emplace_back(section, asked);
            }
        }
    }
    return questions;
}
