// handoverstub [ARG ...]
//   A later start of the executable whose path it has (copied as Tool.exe
//   beside the console twin Tool.com, the same instance): hands its arguments
//   over with the launcher's own code and, unlike the launcher, lives on
//   after that, so that the thread that sent the request stays alive. Writes
//   <exe>.handed or <exe>.gaveup once the hand-over is done, then ends when
//   <exe>.stop exists, after 60 seconds at most.
#include "config/launcher_settings.h"
#include "instance/single_instance.h"

#include "own_program_path.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

using namespace tavo::config;
using namespace tavo::instance;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; argv && i < count; ++i) arguments.emplace_back(argv[i]);
    LauncherSettings settings;
    settings.singleInstance = true;
    settings.mainClass = L"com/example/App";
    SingleInstance instance;
    // The message queue that the launcher's entry gives its main thread.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    const std::wstring own = OwnProgramPath();
    const bool handed = instance.SetupSingleInstance(settings, own, arguments);
    HANDLE marker = CreateFileW((own + (handed ? L".handed" : L".gaveup")).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
    const std::wstring stop = own + L".stop";
    for (int i = 0; i < 3000 && GetFileAttributesW(stop.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(20);
    return 0;
}
