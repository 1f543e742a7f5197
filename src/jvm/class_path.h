// The text of the java.class.path property: the ";"-separated "Class Path"
// entries resolved against the disk, each followed by ";".
#pragma once

#include <string>

class LayeredSettings;

// "Class Path" of section "Class Path", relative entries resolved against the
// launcher's folder, with the launcher itself first when "Embedded Jar" is
// "Yes" (any case). Empty when nothing resolved and there is no embedded jar.
std::wstring AssembleClassPath(LayeredSettings& reader);

// The resolved entries of a "Class Path" value for a launcher in
// launcherFolder (no trailing backslash). Environment references are
// expanded; an entry that is then empty is dropped, an absolute entry without
// "*" is kept without looking at the disk, and every other entry goes through
// ResolveClassPathEntry.
std::wstring ResolveClassPath(const std::wstring& value, const std::wstring& launcherFolder);

// Appends every match of a relative or wildcard entry, in the order of the
// directory search, each with its folder and a ";". A relative entry is
// appended to launcherFolder with nothing in between, so it starts with "\"
// or ".\".
void ResolveClassPathEntry(const std::wstring& entry, const std::wstring& launcherFolder,
                           std::wstring& classPath);

// At least two characters, and a drive colon second or "\\" first.
bool IsAbsoluteClassPathEntry(const std::wstring& entry);

// The launcher's folder without its trailing backslash.
std::wstring ExecutableFolderNoSlash();
