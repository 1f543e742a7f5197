// The values read when this process hosts the VM, after the runtime was
// chosen: the splash picture of section "Display", and the Java output files
// and "Cmd" tokens of section "Application".
#pragma once

#include <string>
#include <vector>

class LayeredSettings;

struct SplashSettings {
    std::wstring image;  // "Splash Screen"; empty for none
    bool shadow = false;  // "Splash Screen Shadow" is exactly "true"
    bool preferRuntimeLibrary = false;  // "Preffer Native Splash Screen" is "yes" in any case
};

// From the settings file beside the executable (no built-in values, no "+"
// sections). False only when that file's path cannot be formed.
bool ReadSplashSettings(SplashSettings& splash);

// The files System.out and System.err go to; empty names leave a stream alone.
struct JavaOutputFiles {
    std::wstring output, error;  // environment references expanded
    bool appendOutput = false, appendError = false;  // only for exactly "yes"
};

JavaOutputFiles ReadJavaOutputFiles(LayeredSettings& reader);

// The "Cmd" tokens, which go after the arguments of the command line:
// environment references expanded, split as a command line, empty ones dropped.
std::vector<std::wstring> ReadCommandTokens(LayeredSettings& reader);
