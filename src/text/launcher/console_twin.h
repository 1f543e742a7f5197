// Which of the two builds of the same sources this is: the GUI launcher,
// which shows messages in boxes and dialogs, or its console twin, which
// writes them on standard error and leaves the console's standard handles to
// the Java application. The console executables are compiled with
// TAVO_CONSOLE_TWIN defined.
#pragma once

namespace tavo::text {

#ifdef TAVO_CONSOLE_TWIN
constexpr bool kConsoleTwin = true;
#else
constexpr bool kConsoleTwin = false;
#endif

}  // namespace tavo::text
