// The primary instance's listener thread: takes the requests of later starts
// and passes each to the application's secondaryMain on a worker thread.
#pragma once

#include <windows.h>

// Thread entry; the parameter is the LauncherApp. Ends on WM_QUIT, once its
// workers have ended or a bounded wait for them has passed. Requests still
// waiting for the hand-over are dropped then, or answered with -1 when the
// WM_QUIT carries kRefuseWaitingStarts.
DWORD WINAPI ListenerThreadMain(void* app);

// The WM_QUIT wParam of a primary that hands the start on to its pair and
// never opens the hand-over: the starts waiting for it end at once.
inline constexpr WPARAM kRefuseWaitingStarts = 1;
