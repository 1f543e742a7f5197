// What Windows shows of an executable's resources: its version strings and
// the colour of its icon.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// The executable's version resource as GetFileVersionInfoW reads it; empty
// when it has none.
std::string VersionBlock(const std::wstring& path);

// A string of the version block's German string table ("(none)" when the
// block lacks it).
std::wstring VersionString(const std::string& block, const std::wstring& name);

// The colour in the middle of an icon drawn at the given size on white.
COLORREF IconCentre(HICON icon, int size);

}  // namespace e2e
