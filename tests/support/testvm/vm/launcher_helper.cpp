#include <algorithm>

#include "builtins.h"
#include "java_ops.h"
#include "objects.h"
#include "vm.h"

namespace testvm {
namespace {

// What the runtime's launcher helper does when it cannot hand out the class:
// prints its error on System.err and calls System.exit(1).
[[noreturn]] void Abort(const std::wstring& message) {
    if (PrintStream* err = TheVm().err) err->PrintLine(message);
    SystemExit(1);
}

// checkAndLoadMain(boolean printToStderr, int mode, String name) loads the
// class by its name, '.' or '/' between the package parts, and checks that it
// has public static void main(String[]); a main that is not static has a
// message of its own.
Value CheckAndLoadMain(Invocation& call) {
    Vm& vm = TheVm();
    const auto* name = NonNullArg<const StringObject>(call, 2, L"name");
    if (!name) return {};
    std::wstring dotted = name->Value();
    std::replace(dotted.begin(), dotted.end(), L'/', L'.');
    std::wstring internal = dotted;
    std::replace(internal.begin(), internal.end(), L'.', L'/');
    const ClassDef* cls = !internal.empty() && internal[0] != L'[' ? vm.classes.Find(internal) : nullptr;
    if (!cls) {
        Abort(L"Error: Could not find or load main class " + dotted +
              L"\r\nCaused by: java.lang.ClassNotFoundException: " + dotted);
    }
    constexpr const wchar_t* kDefineMain = L", please define the main method as:\r\n   public static void main(String[] args)";
    if (!cls->Find(L"main", L"([Ljava/lang/String;)V", true)) {
        if (cls->Find(L"main", L"([Ljava/lang/String;)V", false))
            Abort(L"Error: Main method is not static in class " + dotted + kDefineMain);
        Abort(L"Error: Main method not found in class " + dotted + kDefineMain +
              L"\r\nor a JavaFX application class must extend javafx.application.Application");
    }
    return Value{{}, &vm.classes.Mirror(*cls)};
}

}  // namespace

void DefineLauncherHelper(Vm& vm) {
    vm.classes.Define(L"sun/launcher/LauncherHelper", &vm.classes.Get(L"java/lang/Object"))
        .Add(L"checkAndLoadMain", L"(ZILjava/lang/String;)Ljava/lang/Class;", MethodKind::Static, CheckAndLoadMain);
}

}  // namespace testvm
