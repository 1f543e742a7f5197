// The settings file of the running test program (its path with ".ini"),
// written by a test and removed again, so that code reading the settings of
// "the executable" reads the test's text.
#pragma once

#include "launcher_driver.h"

#include <string>

namespace tavo::config {
struct LauncherSettings;
}  // namespace tavo::config

class OwnSettingsFile {
public:
    explicit OwnSettingsFile(const std::wstring& text);
    ~OwnSettingsFile();
    OwnSettingsFile(const OwnSettingsFile&) = delete;
    OwnSettingsFile& operator=(const OwnSettingsFile&) = delete;

    const std::wstring& Path() const { return path_; }
    // The running program's path.
    static std::wstring ProgramPath();

private:
    std::wstring path_;
};

// Reads the launcher's settings as a start of this program reads them: from
// its own settings file (and its per-user file), with its path as the
// executable's.
bool ReadOwnLauncherSettings(tavo::config::LauncherSettings& settings);

// Sets an environment variable of this process for the fixture's life.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::wstring name, const std::wstring& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::wstring name_;
    std::wstring previous_;
    bool hadValue_ = false;
};
