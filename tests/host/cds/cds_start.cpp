// One start of the generated application as the launcher hosts it, against
// the real VM: JNI_CreateJavaVM with the launcher's init arguments and its
// class archive option, the main class through the launcher's lookup and
// call, DestroyJavaVM, then the made archive moved into place.
// Usage: cds_start <jar> off|make|use <archive> [extra VM option ...]
// Prints "main_ms=<ms from before JNI_CreateJavaVM to the end of main>" and
// "end_ms=<... to the return of DestroyJavaVM>"; exit code 0, or the VM's.
#include "jni/main_class.h"
#include "jni/vm_init_args.h"
#include "text/jvm/class_data_sharing.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tavo::text;
using namespace tavo::jni;

namespace {

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

extern "C" jclass JNICALL JVM_FindClassFromBootLoader(JNIEnv* env, const char* name);

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: cds_start <jar> off|make|use <archive> [option ...]\n");
        return 2;
    }
    const std::string mode = argv[2];
    const std::wstring archive = Wide(argv[3]);
    const std::wstring made = ArchiveDumpPath(archive, static_cast<unsigned long>(getpid()));
    std::vector<std::string> options{std::string("-Djava.class.path=") + argv[1], "-Djava.awt.headless=true"};
    std::vector<std::wstring> parameters;
    for (int i = 4; i < argc; ++i) {
        options.push_back(argv[i]);
        parameters.push_back(Wide(argv[i]));
    }
    if (mode != "off") {
        const bool use = mode == "use";
        options.push_back(Narrow(ArchiveOption(use, use ? archive : made)));
        if (!ParametersConfigureLogging(parameters)) options.push_back(Narrow(kArchiveLoggingOff));
    }
    const auto start = std::chrono::steady_clock::now();
    VmInitArguments arguments(options);
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint created = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), arguments.Get());
    if (created != JNI_OK) {
        std::fprintf(stderr, "JNI_CreateJavaVM: %d\n", static_cast<int>(created));
        return 3;
    }
    MainCall call;
    if (!PrepareMainCall(env, &JVM_FindClassFromBootLoader, L"cdsapp.App", {}, call)) return 4;
    CallMain(env, call);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        return 5;
    }
    std::printf("main_ms=%.1f\n", Since(start));
    vm->DetachCurrentThread();
    vm->DestroyJavaVM();
    std::printf("end_ms=%.1f\n", Since(start));
    // The VM wrote the archive during DestroyJavaVM: it goes into place as
    // the launcher puts it, in one rename.
    if (mode == "make" && std::rename(Narrow(made).c_str(), Narrow(archive).c_str()) != 0) {
        std::fprintf(stderr, "no archive made\n");
        return 6;
    }
    return 0;
}
