// Java runtime folders for tests: real folders whose VM libraries are copies
// of built program images.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// Built program images for each processor: the launcher of the x86 tree and
// that of the x86-64 tree, whichever of the two trees this test belongs to.
std::wstring X86Image();
std::wstring X64Image();

// Copies image to home + each relative path (home ends in a backslash),
// for example {L"bin\\client\\jvm.dll", L"bin\\java.dll"}.
void LayOutRuntime(const std::wstring& home, const std::vector<const wchar_t*>& files,
                   const std::wstring& image = X86Image());

}  // namespace e2e
