// The Java runtime's own splash library, "splashscreen.dll", which shows the
// picture instead of the launcher's window when the settings prefer it.
#pragma once

#include <string>

namespace tavo::splash {

// The library's "SplashClose", called at most once: by Close, or by the
// destructor when nobody closed it.
class RuntimeSplashClose {
public:
    using Function = void(__cdecl*)();

    RuntimeSplashClose() = default;
    ~RuntimeSplashClose() { Close(); }
    RuntimeSplashClose(const RuntimeSplashClose&) = delete;
    RuntimeSplashClose& operator=(const RuntimeSplashClose&) = delete;

    // Holds the entry point of a library just loaded. A different one than
    // the one held closes that first; null is held too.
    void Hold(Function close);
    // Calls the held entry point, if any, and lets go of it.
    void Close();

private:
    Function close_ = nullptr;
};

// Loads the library (it stays loaded for good) and hands it the picture;
// false when the library or one of its entry points is missing, or when the
// picture's path cannot be given in the ANSI code page, so that the
// launcher's own window shows the picture.
[[nodiscard]] bool StartRuntimeSplash(RuntimeSplashClose& holder, const std::wstring& libraryPath,
                        const std::wstring& picturePath);

}  // namespace tavo::splash
