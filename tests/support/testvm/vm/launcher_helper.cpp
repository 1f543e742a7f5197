#include <algorithm>

#include "builtins.h"
#include "java_ops.h"
#include "objects.h"
#include "reflection.h"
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
// class by its name, '.' or '/' between the package parts, and then, in the
// helper's order: refuses a JavaFX application (this runtime has no JavaFX),
// looks for main as Class.getMethod does (which fails when a type in a
// method signature does not load), and checks that main is static and
// returns void. Each refusal has the runtime's own message.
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
        const std::wstring* missingSuperclass = vm.classes.MissingSuperclass(internal);
        Abort(L"Error: Could not find or load main class " + dotted + L"\r\nCaused by: java.lang." +
              (missingSuperclass ? L"NoClassDefFoundError: " + *missingSuperclass : L"ClassNotFoundException: " + dotted));
    }
    if (cls->Super() && cls->Super()->IsNamed(L"javafx/application/Application"))
        Abort(L"Error: JavaFX runtime components are missing, and are required to run this application");
    const PublicMethod main = LookUpPublicMethod(*cls, L"main", {L"[Ljava/lang/String;"});
    if (main.missingClass) {
        Abort(L"Error: Unable to initialize main class " + dotted +
              L"\r\nCaused by: java.lang.NoClassDefFoundError: " + *main.missingClass);
    }
    constexpr const wchar_t* kDefineMain = L", please define the main method as:\r\n   public static void main(String[] args)";
    if (!main.method) {
        Abort(L"Error: Main method not found in class " + dotted + kDefineMain +
              L"\r\nor a JavaFX application class must extend javafx.application.Application");
    }
    if (main.method->kind != MethodKind::Static)
        Abort(L"Error: Main method is not static in class " + dotted + kDefineMain);
    if (main.method->returns != L"V") {
        Abort(L"Error: Main method must return a value of type void in class " + dotted +
              L", please \r\ndefine the main method as:\r\n   public static void main(String[] args)");
    }
    return Value{{}, &vm.classes.Mirror(*cls)};
}

}  // namespace

void DefineLauncherHelper(Vm& vm) {
    vm.classes.Define(L"sun/launcher/LauncherHelper", &vm.classes.Get(L"java/lang/Object"))
        .Add(L"checkAndLoadMain", L"(ZILjava/lang/String;)Ljava/lang/Class;", MethodKind::Static, CheckAndLoadMain);
}

}  // namespace testvm
