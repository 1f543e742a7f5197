// The values read when this process hosts the VM, after the runtime was
// chosen: the splash picture of section "Display", the class path and the VM
// parameters, and the Java output files and "Cmd" tokens of section
// "Application".
#pragma once

#include <string>
#include <vector>

namespace tavo::config {

class LayeredSettings;
class SettingsFile;

struct SplashSettings {
    std::wstring image;  // "Splash Screen"; empty for none
    bool shadow = false;  // "Splash Screen Shadow" is exactly "true"
    bool preferRuntimeLibrary = false;  // "Preffer Native Splash Screen" is "yes" in any case
};

// As the file holds them: no built-in values, no "+" sections.
SplashSettings ReadSplashSettings(SettingsFile& file);

// "Class Path" of section "Class Path", and whether "Embedded Jar" is "Yes"
// (any case): the launcher itself then goes first.
struct ClassPathSettings {
    std::wstring classPath;
    bool embeddedJar = false;
};

ClassPathSettings ReadClassPathSettings(LayeredSettings& reader);

// "Virtual Machine Parameters" as written.
std::wstring ReadVmParameters(LayeredSettings& reader);

// The files System.out and System.err go to; empty names leave a stream alone.
struct JavaOutputFiles {
    std::wstring output, error;  // environment references expanded
    bool appendOutput = false, appendError = false;  // only for exactly "yes"
};

JavaOutputFiles ReadJavaOutputFiles(LayeredSettings& reader);

// The "Cmd" tokens, which go after the arguments of the command line:
// environment references expanded, split as a command line, empty ones dropped.
std::vector<std::wstring> ReadCommandTokens(LayeredSettings& reader);

}  // namespace tavo::config
