#include <string>

#include "builtins.h"
#include "class_data_sharing.h"
#include "class_path.h"
#include "entry_points.h"
#include "invoke_functions.h"
#include "jni/jdk11_init_args.h"
#include "log.h"
#include "module_folder.h"
#include "objects.h"
#include "script.h"
#include "stack_reserve.h"
#include "text.h"
#include "violation.h"
#include "watch.h"
#include "vm.h"

using namespace tavo::jni;

namespace testvm {
namespace {

struct Options {
    bool rejected = false;
    ExitHook exitHook = nullptr;
    bool abortHook = false;
    std::string classPath;  // the value of -Djava.class.path, in the ANSI code page
    std::vector<std::wstring> all;  // every option, decoded
};

// Logs each option and finds the hooks and the options that the script rejects.
Options ReadOptions(const JavaVMInitArgs& args, const Script& script) {
    Options options;
    for (jint i = 0; i < args.nOptions; ++i) {
        const JavaVMOption& option = args.options[i];
        const std::string text = option.optionString ? option.optionString : "";
        const std::wstring decoded = FromAnsi(text);
        Record("OPTION")
            .Num("index", i)
            .Wide("string", decoded)
            .Str("extraInfo", option.extraInfo ? "set" : "null")
            .Write();
        options.all.push_back(decoded);
        if (!option.optionString) Violation("JNI_CreateJavaVM", "optionString " + std::to_string(i) + " is null");
        static const std::string kClassPath = "-Djava.class.path=";
        if (text.compare(0, kClassPath.size(), kClassPath) == 0) options.classPath = text.substr(kClassPath.size());
        if (text == "exit") {
            options.exitHook = reinterpret_cast<ExitHook>(option.extraInfo);
        } else if (text == "abort") {
            options.abortHook = option.extraInfo != nullptr;
        } else if (script.Rejects(decoded)) {
            Record("REJECTED").Wide("string", decoded).Bool("ignored", args.ignoreUnrecognized != JNI_FALSE).Write();
            options.rejected = options.rejected || args.ignoreUnrecognized == JNI_FALSE;
        }
    }
    return options;
}

BOOL WINAPI ConsoleEvent(DWORD event) {
    Record("CONSOLE_EVENT").Num("event", event).Write();
    // SIGINT for Ctrl+C, SIGBREAK (21) for Ctrl+Break, SIGTERM (15) else.
    SystemExit(128 + (event == CTRL_C_EVENT ? 2 : event == CTRL_BREAK_EVENT ? 21 : 15));
}

void StartVm(Vm& vm, const Script& script, const std::string& classPath) {
    DefineLangClasses(vm);
    DefineReflection(vm);
    DefineIoClasses(vm);
    if (script.launcherHelper) DefineLauncherHelper(vm);
    DefineScriptedClasses(vm, script, SplitClassPath(classPath));
    const ClassDef& printStream = vm.classes.Get(L"java/io/PrintStream");
    const ClassDef& outputStream = vm.classes.Get(L"java/io/OutputStream");
    vm.out = &vm.heap.New<PrintStream>(printStream,
                                       vm.heap.New<ConsoleStream>(outputStream, "OUT", STD_OUTPUT_HANDLE));
    vm.consoleErr = &vm.heap.New<PrintStream>(printStream,
                                              vm.heap.New<ConsoleStream>(outputStream, "ERR", STD_ERROR_HANDLE));
    // As HotSpot does at its start: Ctrl+C, Ctrl+Break and closing the
    // console end the VM through System.exit with 128 + the signal number.
    SetConsoleCtrlHandler(ConsoleEvent, TRUE);
    vm.err = vm.consoleErr;
    vm.javaVm.functions = InvokeTable();
    vm.state = VmState::Created;
}

}  // namespace

jint CreateJavaVm(JavaVM** pvm, void** penv, void* args) {
    const Script& script = TheScript();
    Vm& vm = TheVm();
    Record record("JNI_CreateJavaVM");
    record.Num("stackReserved", static_cast<long long>(ReservedStackSize()));
    const auto* initArgs = static_cast<const JavaVMInitArgs*>(args);
    if (!pvm || !penv || !initArgs) {
        Violation("JNI_CreateJavaVM", "a pointer argument is null");
        record.Num("result", JNI_ERR).Write();
        return JNI_ERR;
    }
    record.Hex("version", static_cast<unsigned long>(initArgs->version))
        .Num("nOptions", initArgs->nOptions)
        .Bool("ignoreUnrecognized", initArgs->ignoreUnrecognized != JNI_FALSE);
    const Options options = ReadOptions(*initArgs, script);

    jint result = JNI_OK;
    if (vm.state != VmState::None) {
        result = vm.state == VmState::Created ? JNI_EEXIST : JNI_ERR;
    } else if (!IsSupportedVersion(initArgs->version)) {
        result = JNI_EVERSION;
    } else if (options.rejected) {
        result = script.rejectResult;
    } else {
        result = script.createResult;
    }
    record.Bool("exitHook", options.exitHook != nullptr).Bool("abortHook", options.abortHook);

    // A VM that takes its time to start, for what happens meanwhile.
    if (result == JNI_OK && script.createDelay > 0) Sleep(static_cast<DWORD>(script.createDelay));
    // One that takes until the test has seen what should happen meanwhile.
    if (!script.createUntil.empty()) SleepUntilFileBeside(script.createUntil);
    if (script.watchAtCreate) Watch(L"JNI_CreateJavaVM");
    if (result == JNI_OK) {
        std::vector<std::wstring> entries;
        for (const std::string& entry : SplitClassPath(options.classPath)) entries.push_back(FromAnsi(entry));
        StartSharing(options.all, entries);
        vm.exitHook = options.exitHook;
        StartVm(vm, script, options.classPath);
        *pvm = &vm.javaVm;
        *penv = &vm.threads.Attach(EnvTable(), false, L"main").jni;
    } else {
        *pvm = nullptr;
        *penv = nullptr;
    }
    record.Num("result", result).Write();
    return result;
}

// With JNI_VERSION_1_1 the argument is a JDK1_1InitArgs whose javaStackSize
// receives the default stack size; like the current runtimes, this VM then
// answers JNI_ERR, as it does not support JNI 1.1 itself, and sets the
// version to JNI_VERSION_1_2.
jint GetDefaultJavaVmInitArgs(void* args) {
    const Script& script = TheScript();
    Record record("JNI_GetDefaultJavaVMInitArgs");
    if (!args) {
        Violation("JNI_GetDefaultJavaVMInitArgs", "args is null");
        record.Num("result", JNI_ERR).Write();
        return JNI_ERR;
    }
    const jint version = *static_cast<const jint*>(args);
    record.Hex("version", static_cast<unsigned long>(version));
    const jint result = IsSupportedVersion(version) ? JNI_OK : JNI_ERR;
    if (version == JNI_VERSION_1_1) {
        auto* old = static_cast<JDK1_1InitArgs*>(args);
        old->version = JNI_VERSION_1_2;
        old->javaStackSize = script.defaultStackSize;
        record.Num("javaStackSize", old->javaStackSize);
    }
    record.Num("result", result).Write();
    return result;
}

}  // namespace testvm
