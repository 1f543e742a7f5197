#include "splash/runtime_splash.h"

#include "base/library_loading.h"
#include "jvm/ansi_text.h"

#include <windows.h>

namespace {

// The library's entry points use the C calling convention: the caller
// removes the arguments.
using SplashInitFunction = void(__cdecl*)();
using SplashLoadFileFunction = int(__cdecl*)(const char* file);
using SplashSetFileJarNameFunction = void(__cdecl*)(const char* file, const char* jarName);

template <typename Function>
Function EntryPoint(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

void RuntimeSplashClose::Hold(Function close) {
    if (close == close_) return;
    Close();
    close_ = close;
}

void RuntimeSplashClose::Close() {
    if (Function close = close_) {
        close_ = nullptr;
        close();
    }
}

bool StartRuntimeSplash(RuntimeSplashClose& holder, const std::wstring& libraryPath,
                        const std::wstring& picturePath) {
    // Never freed: the library's windows and threads run until the process ends.
    // It sits in the runtime's bin folder, where its dependencies are too.
    HMODULE library = LoadRuntimeLibrary(libraryPath, libraryPath.substr(0, libraryPath.rfind(L'\\')));
    if (!library) return false;
    const auto init = EntryPoint<SplashInitFunction>(library, "SplashInit");
    const auto loadFile = EntryPoint<SplashLoadFileFunction>(library, "SplashLoadFile");
    const auto setFileJarName = EntryPoint<SplashSetFileJarNameFunction>(library, "SplashSetFileJarName");
    holder.Hold(EntryPoint<RuntimeSplashClose::Function>(library, "SplashClose"));
    if (!init || !loadFile || !setFileJarName) return false;
    init();
    const std::string picture = ToThreadAnsi(picturePath);
    loadFile(picture.c_str());
    setFileJarName(picture.c_str(), "");
    return true;
}
