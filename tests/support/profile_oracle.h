// What the Windows INI functions themselves answer for a file, with buffers
// larger than any value: the reference the settings reader must match.
#pragma once

#include <string>
#include <vector>

std::wstring ProfileString(const std::wstring& path, const std::wstring& section, const std::wstring& key);
// Section names in file order, and the names of a section's keys that have a "=".
std::vector<std::wstring> ProfileSectionNames(const std::wstring& path);
std::vector<std::wstring> ProfileKeyNames(const std::wstring& path, const std::wstring& section);

// Every key the launcher reads, with its section.
struct SettingsKey {
    const wchar_t* section;
    const wchar_t* key;
};
const std::vector<SettingsKey>& LauncherSettingsKeys();

// The (section, key) pairs worth asking of a file: every key the launcher
// reads, in its section and its "+" section, and every key the file holds
// whose section and key names are ASCII without blanks at either end, as
// written and in lower and upper case.
std::vector<std::pair<std::wstring, std::wstring>> ProfileQuestions(const std::wstring& path);
