// Assembly of the VM option list from the settings file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LauncherApp;

// Adds the class path option and the "Virtual Machine Parameters", reads the
// output and error file settings and appends the "Cmd" arguments. False when
// the settings file cannot be named or the class path is empty (message shown).
bool AssembleVmOptions(LauncherApp& app);

// Appends one option, its environment references expanded, in the thread's
// ANSI code page; while tracing, also the text the trace shows for it.
void AddVmOption(LauncherApp& app, const std::wstring& written);

// Removes the quotes of one VM parameter, rewrites the fraction form of the
// size options, captures an -Xss stack size into stackSize, and appends the
// parameter to list, unless it is empty.
void AddVmParameter(std::wstring token, std::vector<std::wstring>& list,
                    std::uint32_t& stackSize);
