#include "config/layered_settings.h"

// The launcher carries no built-in settings: every value comes from the files.
const wchar_t* const kBuiltInSettingsText = L"";

LayeredSettings::LayeredSettings(std::wstring path, const std::wstring& builtInText)
    : SettingsFile(std::move(path)) {
    BuiltInSettings::Parse(builtInText);
}

void LayeredSettings::GetString(const std::wstring& section, const std::wstring& key, std::wstring& out) {
    out.clear();
    BuiltInSettings::GetString(section, key, out);
    std::wstring value;
    SettingsFile::GetString(section, key, value);
    if (!value.empty()) {
        out = value;
        return;
    }
    std::wstring extra;
    SettingsFile::GetString(section + L"+", key, extra);
    if (extra.empty()) return;
    if (extra[0] != L' ') out += L' ';
    out += extra;
}
