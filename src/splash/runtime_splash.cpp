#include "splash/runtime_splash.h"

#include "base/ansi_path.h"
#include "base/start_trace.h"
#include "base/system_library.h"

#include <windows.h>

namespace tavo::splash {

namespace {

// The library's entry points use the C calling convention: the caller
// removes the arguments.
using SplashInitFunction = void(__cdecl*)();
using SplashLoadFileFunction = int(__cdecl*)(const char* file);
using SplashSetFileJarNameFunction = void(__cdecl*)(const char* file, const char* jarName);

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
    // The library takes the picture's path in the ANSI code page; one that
    // cannot go there is shown by the launcher's own window, which takes any.
    const base::AnsiPaths picture = base::PathsToThreadAnsi(picturePath);
    if (!picture.unpassable.empty()) {
        if (jni::Tracing())
            jni::Trace({"splash picture: \"", picture.unpassable, "\" has no short name for the runtime's library"});
        return false;
    }
    // Never freed: the library's windows and threads run until the process ends.
    // It sits in the runtime's bin folder, where its dependencies are too.
    HMODULE library = base::LoadRuntimeLibrary(libraryPath, libraryPath.substr(0, libraryPath.rfind(L'\\')));
    if (!library) return false;
    const auto init = base::EntryPoint<SplashInitFunction>(library, "SplashInit");
    const auto loadFile = base::EntryPoint<SplashLoadFileFunction>(library, "SplashLoadFile");
    const auto setFileJarName = base::EntryPoint<SplashSetFileJarNameFunction>(library, "SplashSetFileJarName");
    holder.Hold(base::EntryPoint<RuntimeSplashClose::Function>(library, "SplashClose"));
    if (!init || !loadFile || !setFileJarName) return false;
    init();
    const int loaded = loadFile(picture.text.c_str());
    if (jni::Tracing())
        jni::Trace({loaded ? "splash picture loaded by the runtime's splash library"
                           : "splash picture not loaded: the runtime's splash library cannot read it"});
    setFileJarName(picture.text.c_str(), "");
    return true;
}

}  // namespace tavo::splash
