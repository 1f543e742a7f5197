// Floor of the launcher's start: a GUI program that owns a message queue,
// loads the VM library, creates the VM and calls the static main of the
// application's class, which nothing that starts Java in-process can skip.
// The VM library comes from TAVO_FLOOR_VM. With TAVO_FLOOR_WALK set (a key
// below HKLM), it first walks that key's version subkeys with the calls a
// registry search needs for each: enumeration, open, one value query and
// one file probe. With TAVO_FLOOR_THREAD set, the VM is created and main
// called on a thread of its own, as a launcher that chooses the Java
// thread's stack size must do.
#include <jni.h>
#include <windows.h>

#include <string>

namespace {

std::wstring Variable(const wchar_t* name) {
    wchar_t value[1024];
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

void WalkVersionKeys(const std::wstring& path) {
    HKEY vendor = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &vendor) != ERROR_SUCCESS) return;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = 256;
        if (RegEnumKeyExW(vendor, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        HKEY version = nullptr;
        if (RegOpenKeyExW(vendor, name, 0, KEY_READ, &version) != ERROR_SUCCESS) continue;
        wchar_t home[MAX_PATH];
        DWORD bytes = sizeof home;
        DWORD type = 0;
        if (RegQueryValueExW(version, L"JavaHome", nullptr, &type, reinterpret_cast<BYTE*>(home), &bytes) ==
            ERROR_SUCCESS) {
            home[bytes / sizeof(wchar_t) < MAX_PATH ? bytes / sizeof(wchar_t) : MAX_PATH - 1] = L'\0';
            GetFileAttributesW((std::wstring(home) + L"\\bin").c_str());
        }
        RegCloseKey(version);
    }
    RegCloseKey(vendor);
}

using Create = jint(JNICALL*)(JavaVM**, void**, void*);

DWORD RunMain(Create create) {
    char classPath[] = "-Djava.class.path=app.jar";
    JavaVMOption options[] = {{classPath, nullptr}};
    JavaVMInitArgs arguments = {JNI_VERSION_1_8, 1, options, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) return 3;
    const jclass mainClass = env->FindClass("com/example/App");
    const jmethodID main = mainClass ? env->GetStaticMethodID(mainClass, "main", "([Ljava/lang/String;)V") : nullptr;
    if (!main) return 4;
    const jobjectArray args = env->NewObjectArray(0, env->FindClass("java/lang/String"), nullptr);
    env->CallStaticVoidMethod(mainClass, main, args);
    const int result = env->ExceptionCheck() ? 5 : 0;
    vm->DestroyJavaVM();
    return result;
}

DWORD WINAPI RunMainThread(void* create) { return RunMain(*static_cast<Create*>(create)); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    DefWindowProcW(nullptr, 0, 0, 0);
    const std::wstring walk = Variable(L"TAVO_FLOOR_WALK");
    if (!walk.empty()) WalkVersionKeys(walk);
    const HMODULE library = LoadLibraryW(Variable(L"TAVO_FLOOR_VM").c_str());
    if (!library) return 1;
    Create create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
    if (!create) return 2;
    if (Variable(L"TAVO_FLOOR_THREAD").empty()) return static_cast<int>(RunMain(create));
    const HANDLE thread = CreateThread(nullptr, 0, RunMainThread, &create, 0, nullptr);
    if (!thread) return 6;
    WaitForSingleObject(thread, INFINITE);
    DWORD result = 7;
    GetExitCodeThread(thread, &result);
    CloseHandle(thread);
    return static_cast<int>(result);
}
