#include <windows.h>

#include <atomic>
#include <cwchar>
#include <memory>
#include <mutex>

#include "builtins.h"
#include "class_path.h"
#include "fatal.h"
#include "java_ops.h"
#include "log.h"
#include "module_folder.h"
#include "script.h"
#include "text.h"
#include "vm.h"
#include "watch.h"

namespace testvm {
namespace {

struct ScriptedThread {
    long milliseconds;
    unsigned number;
    HMODULE module;  // keeps this DLL loaded while the thread runs
};

DWORD WINAPI RunScriptedThread(void* parameter) {
    // Copied out, as FreeLibraryAndExitThread does not return.
    const ScriptedThread thread = *std::unique_ptr<ScriptedThread>(static_cast<ScriptedThread*>(parameter));
    Sleep(static_cast<DWORD>(thread.milliseconds));
    Record("THREAD_END").Num("thread", thread.number).Write();
    TheVm().threads.ScriptedThreadEnded();
    FreeLibraryAndExitThread(thread.module, 0);
}

// Starts a non-daemon Java thread that lives for the given time.
void StartScriptedThread(long milliseconds) {
    static std::atomic<unsigned> count{0};
    auto thread = std::make_unique<ScriptedThread>(ScriptedThread{milliseconds, ++count, nullptr});
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&RunScriptedThread),
                       &thread->module);
    Record("THREAD_START").Num("thread", thread->number).Num("ms", milliseconds).Write();
    Vm& vm = TheVm();
    vm.threads.ScriptedThreadStarted();
    HANDLE handle = CreateThread(nullptr, 0, RunScriptedThread, thread.get(), 0, nullptr);
    if (handle) {
        thread.release();  // the new thread owns it
        CloseHandle(handle);
        return;
    }
    vm.threads.ScriptedThreadEnded();
    FreeLibrary(thread->module);
}

void RecordArgs(const std::wstring& cls, const wchar_t* method, const Object* argument) {
    Record record("ARGS");
    record.Wide("class", cls).Wide("method", method);
    record.Num("localRefs", static_cast<long long>(TheVm().heap.LiveLocalRefs(GetCurrentThreadId())));
    const auto* array = dynamic_cast<const ObjectArray*>(argument);
    if (!array) {
        record.Str("count", "null").Write();
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(TheVm().heap.Mutex());
    record.Num("count", static_cast<long long>(array->elements.size()));
    for (size_t i = 0; i < array->elements.size(); ++i)
        if (const auto* string = dynamic_cast<const StringObject*>(array->elements[i]))
            record.Wide("arg" + std::to_string(i), string->Value());
    record.Write();
}

// The first element of a String[] read as a decimal number; 0 when there is
// none or it is no number.
jint FirstArgumentNumber(const Object* argument) {
    const auto* array = dynamic_cast<const ObjectArray*>(argument);
    std::lock_guard<std::recursive_mutex> lock(TheVm().heap.Mutex());
    const auto* first =
        array && !array->elements.empty() ? dynamic_cast<const StringObject*>(array->elements[0]) : nullptr;
    return first ? static_cast<jint>(std::wcstol(first->Value().c_str(), nullptr, 10)) : 0;
}

// Prints a line on System.out or System.err; false (with a pending
// NullPointerException) when the application set the stream to null.
bool PrintOn(ThreadEnv& thread, PrintStream* stream, const std::wstring& text) {
    if (!stream) {
        Throw(thread, L"java/lang/NullPointerException", L"the standard stream is null");
        return false;
    }
    stream->PrintLine(text);
    return true;
}

// Reads one line from System.in, the process's standard input, as a
// BufferedReader on it would; the record has the line without its end.
void RecordInputLine() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string line;
    bool ended = false;
    char c = 0;
    DWORD read = 0;
    while (input && input != INVALID_HANDLE_VALUE && ReadFile(input, &c, 1, &read, nullptr) && read == 1) {
        if (c == '\n') {
            ended = true;
            break;
        }
        line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Record("IN").Str("text", line).Bool("eof", !ended).Write();
}

// Runs the actions of a scripted method until one of them ends it.
Value Run(Invocation& call, const ScriptedClass& cls, const ScriptedMethod& method, const wchar_t* name) {
    Vm& vm = TheVm();
    Value result;
    for (const Action& action : method.actions) {
        switch (action.kind) {
            case Action::Kind::Args:
                RecordArgs(cls.name, name, call.args[0].object);
                break;
            case Action::Kind::Out:
            case Action::Kind::Err:
                if (!PrintOn(call.thread, action.kind == Action::Kind::Out ? vm.out.load() : vm.err.load(),
                             action.text))
                    return result;
                break;
            case Action::Kind::In:
                RecordInputLine();
                break;
            case Action::Kind::Throw:
                SetPending(call.thread, vm.heap.New<Throwable>(vm.classes.Get(action.text), action.message,
                                                               action.hasMessage, action.frames));
                return result;
            case Action::Kind::Exit:
                SystemExit(static_cast<jint>(action.number));
            case Action::Kind::Thread:
                StartScriptedThread(action.number);
                break;
            case Action::Kind::Sleep:
                Sleep(static_cast<DWORD>(action.number));
                break;
            case Action::Kind::SleepUntil:
                SleepUntilFileBeside(action.text);
                break;
            case Action::Kind::Watch:
                Watch(name);
                break;
            case Action::Kind::Return:
                result.primitive.i = static_cast<jint>(action.number);
                return result;
            case Action::Kind::ReturnArg:
                result.primitive.i = FirstArgumentNumber(call.args[0].object);
                return result;
        }
    }
    return result;
}

// A class that a scripted throw names and the VM does not know becomes an
// application exception class; with a silent trace it overrides
// printStackTrace(PrintStream) to print nothing.
void DefineThrownClass(Classes& classes, const Action& action, const ClassDef& runtimeException) {
    if (classes.Find(action.text)) {
        if (action.silentTrace) Fatal("silent-trace needs an exception class of the application");
        return;
    }
    ClassDef& cls = classes.Define(action.text, &runtimeException, Loader::Application);
    if (action.silentTrace) {
        cls.Add(L"printStackTrace", L"(Ljava/io/PrintStream;)V", MethodKind::Instance,
                [](Invocation&) { return Value{}; });
    }
}

}  // namespace

void DefineScriptedClasses(Vm& vm, const Script& script, const std::vector<std::string>& classPath) {
    Classes& classes = vm.classes;
    const ClassDef& object = classes.Get(L"java/lang/Object");
    const ClassDef& runtimeException = classes.Get(L"java/lang/RuntimeException");
    for (const ScriptedClass& scripted : script.classes) {
        const std::wstring entry = FromAnsi(FindClassFile(classPath, scripted.name));
        // A class loads only with its superclass, which the script names first.
        const ClassDef* super = scripted.superclass.empty() ? &object : classes.Find(scripted.superclass);
        Record("CLASS")
            .Wide("name", scripted.name)
            .Wide("entry", entry.empty() ? L"none" : entry)
            .Bool("loads", !entry.empty() && super)
            .Write();
        if (!entry.empty() && !super) classes.MarkUnloadable(scripted.name, scripted.superclass);
        if (entry.empty() || !super) continue;
        ClassDef& cls = classes.Define(scripted.name, super, Loader::Application);
        cls.signatureClass = scripted.signatureClass;
        if (scripted.main.exists) {
            cls.Add(L"main", scripted.mainReturnsInt ? L"([Ljava/lang/String;)I" : L"([Ljava/lang/String;)V",
                    scripted.instanceMain ? MethodKind::Instance : MethodKind::Static,
                    [&scripted](Invocation& call) { return Run(call, scripted, scripted.main, L"main"); });
        }
        if (scripted.secondaryMain.exists) {
            cls.Add(L"secondaryMain",
                    scripted.secondaryReturnsInt ? L"([Ljava/lang/String;)I" : L"([Ljava/lang/String;)V",
                    MethodKind::Static, [&scripted](Invocation& call) {
                        return Run(call, scripted, scripted.secondaryMain, L"secondaryMain");
                    });
        }
        for (const ScriptedMethod* method : {&scripted.main, &scripted.secondaryMain})
            for (const Action& action : method->actions)
                if (action.kind == Action::Kind::Throw) DefineThrownClass(classes, action, runtimeException);
    }
}

}  // namespace testvm
