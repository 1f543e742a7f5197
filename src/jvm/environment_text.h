// Expansion of %NAME% environment references by the Windows rules.
#pragma once

#include <string>

// Replaces the text by its expansion; undefined variables stay as written,
// and a failing expansion leaves the text unchanged.
void ExpandEnvironmentText(std::wstring& text);
