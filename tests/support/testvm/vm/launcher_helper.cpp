#include <algorithm>

#include "builtins.h"
#include "java_ops.h"
#include "vm.h"

namespace testvm {
namespace {

// checkAndLoadMain(boolean printToStderr, int mode, String name) loads a
// class by its binary name, with '.' between the package parts; a missing
// class leaves NoClassDefFoundError pending.
Value CheckAndLoadMain(Invocation& call) {
    Vm& vm = TheVm();
    const auto* name = NonNullArg<const StringObject>(call, 2, L"name");
    if (!name) return {};
    std::wstring internal = name->Value();
    const bool binaryName = !internal.empty() && internal.find(L'/') == std::wstring::npos && internal[0] != L'[';
    std::replace(internal.begin(), internal.end(), L'.', L'/');
    const ClassDef* cls = binaryName ? vm.classes.Find(internal) : nullptr;
    if (!cls) {
        Throw(call.thread, L"java/lang/NoClassDefFoundError", name->Value());
        return {};
    }
    return Value{{}, &vm.classes.Mirror(*cls)};
}

}  // namespace

void DefineLauncherHelper(Vm& vm) {
    vm.classes.Define(L"sun/launcher/LauncherHelper", &vm.classes.Get(L"java/lang/Object"))
        .Add(L"checkAndLoadMain", L"(ZILjava/lang/String;)Ljava/lang/Class;", MethodKind::Static, CheckAndLoadMain);
}

}  // namespace testvm
