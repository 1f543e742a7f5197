#include "host_vm.h"

#include "jni/vm_init_args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace tavo::jni;

extern "C" jclass JNICALL JVM_FindClassFromBootLoader(JNIEnv* env, const char* name);

namespace host {
namespace {

void JNICALL PrintingExitHook(jint code) {
    std::fprintf(stderr, "exit hook: %d\n", static_cast<int>(code));
    std::fflush(stderr);
    VmExitHook(code);
}

void JNICALL PrintingAbortHook() {
    std::fprintf(stderr, "abort hook\n");
    std::fflush(stderr);
    VmAbortHook();
}

// Swaps the launcher's hook for the printing one; false when the option does
// not carry the launcher's hook.
template <typename Hook>
bool WrapHook(JavaVMOption& option, Hook launcherHook, Hook printingHook) {
    if (option.extraInfo != reinterpret_cast<void*>(launcherHook)) return false;
    option.extraInfo = reinterpret_cast<void*>(printingHook);
    return true;
}

JavaVM* sharedVm = nullptr;
JNIEnv* sharedEnv = nullptr;

void CreateSharedVm() {
    if (sharedVm) return;
    const jint result = CreateVm(BaseOptions(), &sharedVm, &sharedEnv);
    if (result != JNI_OK) {
        std::fprintf(stderr, "the shared VM could not be created: %d\n", static_cast<int>(result));
        std::abort();
    }
}

std::string ResultPath(const std::string& name) { return OutputPath(name + ".txt"); }

}  // namespace

std::vector<std::string> BaseOptions() {
    return {"-Xcheck:jni", "-Djava.class.path=" TAVO_HOST_CLASSES, "-Dtavo.host.output=" TAVO_HOST_OUTPUT,
            "-Dfile.encoding=UTF-8"};
}

jint CreateVm(const std::vector<std::string>& options, JavaVM** vm, JNIEnv** env) {
    VmInitArguments arguments(options);
    JavaVMInitArgs* init = arguments.Get();
    const jint count = init->nOptions;
    if (count < 2 || std::strcmp(init->options[count - 2].optionString, "abort") != 0 ||
        std::strcmp(init->options[count - 1].optionString, "exit") != 0 ||
        !WrapHook(init->options[count - 2], &VmAbortHook, &PrintingAbortHook) ||
        !WrapHook(init->options[count - 1], &VmExitHook, &PrintingExitHook)) {
        std::fprintf(stderr, "the init arguments do not end with the launcher's abort and exit hooks\n");
        return JNI_ERR;
    }
    return JNI_CreateJavaVM(vm, reinterpret_cast<void**>(env), init);
}

JavaVM* SharedVm() {
    CreateSharedVm();
    return sharedVm;
}

JNIEnv* SharedEnv() {
    CreateSharedVm();
    return sharedEnv;
}

void DestroySharedVm() {
    if (!sharedVm) return;
    sharedVm->DestroyJavaVM();
    sharedVm = nullptr;
    sharedEnv = nullptr;
}

FindClassFromBootLoaderFunction BootLoader() { return &JVM_FindClassFromBootLoader; }

void ForgetResult(const std::string& name) { std::remove(ResultPath(name).c_str()); }

std::string OutputPath(const std::string& fileName) { return std::string(TAVO_HOST_OUTPUT) + "/" + fileName; }

std::string ReadResult(const std::string& name) { return ReadFile(ResultPath(name)); }

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string Utf8(const std::wstring& units) {
    std::string bytes;
    for (std::size_t i = 0; i < units.size(); ++i) {
        unsigned long c = static_cast<unsigned long>(units[i]) & 0xFFFF;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            const unsigned long low = static_cast<unsigned long>(units[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

std::string DescribedArguments(const std::vector<std::wstring>& arguments) {
    std::string text = std::to_string(arguments.size()) + "\n";
    for (const std::wstring& argument : arguments) text += Utf8(argument) + '\0';
    return text;
}

}  // namespace host
