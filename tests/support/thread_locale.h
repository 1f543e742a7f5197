// The calling thread's locale switched for one scope.
#pragma once

#include <windows.h>

namespace e2e {

// Switches the thread to a locale whose ANSI code page is 1252.
class WesternThreadLocale {
public:
    WesternThreadLocale() : old_(GetThreadLocale()) {
        SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    }
    ~WesternThreadLocale() { SetThreadLocale(old_); }
    WesternThreadLocale(const WesternThreadLocale&) = delete;
    WesternThreadLocale& operator=(const WesternThreadLocale&) = delete;

private:
    LCID old_;
};

}  // namespace e2e
