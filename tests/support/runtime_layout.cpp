#include "runtime_layout.h"

#include "launcher_driver.h"

namespace e2e {

namespace {
constexpr bool kX64Tree = sizeof(void*) == 8;
}

std::wstring X86Image() { return kX64Tree ? TwinBinFile(L"launcher.exe") : BinFile(L"launcher.exe"); }

std::wstring X64Image() { return kX64Tree ? BinFile(L"launcher64.exe") : TwinBinFile(L"launcher64.exe"); }

void LayOutRuntime(const std::wstring& home, const std::vector<const wchar_t*>& files,
                   const std::wstring& image) {
    for (const wchar_t* file : files) CopyFileTo(image, home + file);
}

}  // namespace e2e
