#include "config/layered_settings.h"

#include "base/start_trace.h"
#include "text/settings/setting_values.h"
#include "text/trace/trace_text.h"

namespace tavo::config {

LayeredSettings::LayeredSettings(std::wstring path, const wchar_t* builtInText)
    : LayeredSettings(std::move(path)) {
    text::BuiltInSettings::Parse(builtInText);
}

LayeredSettings::LayeredSettings(std::wstring path) : SettingsFile(std::move(path)) {
    // Known names let every lookup skip the sections the file lacks, most
    // often the "+" ones.
    ReadSectionNames();
}

void LayeredSettings::GetString(const std::wstring& section, const std::wstring& key, std::wstring& out) {
    Lookup(section, key, out);
    if (jni::Tracing()) jni::Trace({"setting [", section, "] ", key, " = \"", text::MaskedValue(key, out), "\""});
}

std::wstring LayeredSettings::GetString(const wchar_t* section, const wchar_t* key) {
    return GetString(std::wstring(section), std::wstring(key));
}

void LayeredSettings::Lookup(const std::wstring& section, const std::wstring& key, std::wstring& out) {
    out.clear();
    text::BuiltInSettings::GetString(section, key, out);
    std::wstring value;
    SettingsFile::Read(section, key, value);
    if (!value.empty()) {
        out = value;
        return;
    }
    std::wstring extra;
    SettingsFile::Read(section + L"+", key, extra);
    if (extra.empty()) return;
    if (extra[0] != L' ') out += L' ';
    out += extra;
}

}  // namespace tavo::config
