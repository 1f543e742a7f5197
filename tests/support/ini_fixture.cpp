#include "ini_fixture.h"

#include "config/launcher_settings.h"
#include "config/layered_settings.h"
#include "config/settings_paths.h"

#include <windows.h>

using namespace tavo::config;

std::wstring OwnSettingsFile::ProgramPath() {
    wchar_t path[MAX_PATH];
    return std::wstring(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
}

bool ReadOwnLauncherSettings(LauncherSettings& settings) {
    const std::wstring program = OwnSettingsFile::ProgramPath();
    std::wstring path;
    if (!MainSettingsPath(program, path)) return false;
    LayeredSettings reader(path);
    return ReadLauncherSettings(reader, program, settings);
}

OwnSettingsFile::OwnSettingsFile(const std::wstring& text) {
    const std::wstring program = ProgramPath();
    path_ = program.substr(0, program.rfind(L'.')) + L".ini";
    e2e::WriteTextFile(path_, text);
}

OwnSettingsFile::~OwnSettingsFile() { DeleteFileW(path_.c_str()); }

ScopedEnvironment::ScopedEnvironment(std::wstring name, const std::wstring& value) : name_(std::move(name)) {
    wchar_t buffer[32768];
    const DWORD length = GetEnvironmentVariableW(name_.c_str(), buffer, 32768);
    hadValue_ = length > 0 && length < 32768;
    if (hadValue_) previous_.assign(buffer, length);
    SetEnvironmentVariableW(name_.c_str(), value.c_str());
}

ScopedEnvironment::~ScopedEnvironment() {
    SetEnvironmentVariableW(name_.c_str(), hadValue_ ? previous_.c_str() : nullptr);
}
