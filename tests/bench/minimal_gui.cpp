// Yardsticks of the start-up benchmark, built like the launcher. Without
// MINIMAL_WITH_QUEUE: a GUI program that does nothing (it loads no user32).
// With it: a GUI program that gives its thread a message queue, as every
// program with a window does, and as the launcher does first.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
#ifdef MINIMAL_WITH_QUEUE
    DefWindowProcW(nullptr, 0, 0, 0);
#endif
    return 0;
}
