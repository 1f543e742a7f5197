#include <algorithm>
#include <mutex>

#include "builtins.h"
#include "java_ops.h"
#include "vm.h"

namespace testvm {
namespace {

// The exception classes that this VM throws itself, each after its superclass.
constexpr const wchar_t* kThrowables[][2] = {
    {L"java/lang/Error", L"java/lang/Throwable"},
    {L"java/lang/LinkageError", L"java/lang/Error"},
    {L"java/lang/NoClassDefFoundError", L"java/lang/LinkageError"},
    {L"java/lang/IncompatibleClassChangeError", L"java/lang/LinkageError"},
    {L"java/lang/NoSuchMethodError", L"java/lang/IncompatibleClassChangeError"},
    {L"java/lang/Exception", L"java/lang/Throwable"},
    {L"java/lang/ReflectiveOperationException", L"java/lang/Exception"},
    {L"java/lang/ClassNotFoundException", L"java/lang/ReflectiveOperationException"},
    {L"java/lang/NoSuchMethodException", L"java/lang/ReflectiveOperationException"},
    {L"java/lang/RuntimeException", L"java/lang/Exception"},
    {L"java/lang/NullPointerException", L"java/lang/RuntimeException"},
    {L"java/lang/ArrayStoreException", L"java/lang/RuntimeException"},
    {L"java/lang/NegativeArraySizeException", L"java/lang/RuntimeException"},
    {L"java/lang/IndexOutOfBoundsException", L"java/lang/RuntimeException"},
    {L"java/lang/ArrayIndexOutOfBoundsException", L"java/lang/IndexOutOfBoundsException"},
};

Value NewString(Invocation& call) {
    Vm& vm = TheVm();
    const auto* chars = NonNullArg<const CharArray>(call, 0, L"value");
    if (!chars) return {};
    std::wstring text;
    {
        std::lock_guard<std::recursive_mutex> lock(vm.heap.Mutex());
        text = chars->chars;
    }
    return Value{{}, &vm.heap.New<StringObject>(vm.classes.Get(L"java/lang/String"), std::move(text))};
}

Native SetStream(std::atomic<PrintStream*> Vm::*stream) {
    return [stream](Invocation& call) {
        TheVm().*stream = dynamic_cast<PrintStream*>(call.args[0].object);
        return Value{};
    };
}

Value PrintStackTrace(Invocation& call) {
    auto* stream = NonNullArg<PrintStream>(call, 0, L"s");
    if (!stream) return {};
    if (const auto* self = dynamic_cast<const Throwable*>(call.self)) stream->Print(self->StackTrace());
    return {};
}

// Class.forName(String name, boolean initialize, ClassLoader loader): the
// dotted binary name of a class of this VM or of the application (this VM
// initialises nothing); ClassNotFoundException for any other name, slash
// forms included.
Value ForName(Invocation& call) {
    Vm& vm = TheVm();
    const auto* name = NonNullArg<const StringObject>(call, 0, L"name");
    if (!name) return {};
    const std::wstring& dotted = name->Value();
    std::wstring internal = dotted;
    std::replace(internal.begin(), internal.end(), L'.', L'/');
    const ClassDef* cls = dotted.find(L'/') == std::wstring::npos && !dotted.empty() && dotted[0] != L'['
                              ? vm.classes.Find(internal)
                              : nullptr;
    if (!cls) {
        if (const std::wstring* missingSuperclass = vm.classes.MissingSuperclass(internal))
            Throw(call.thread, L"java/lang/NoClassDefFoundError", *missingSuperclass);
        else
            Throw(call.thread, L"java/lang/ClassNotFoundException", dotted);
        return {};
    }
    return Value{{}, &vm.classes.Mirror(*cls)};
}

}  // namespace

void DefineLangClasses(Vm& vm) {
    Classes& classes = vm.classes;
    const ClassDef& object = classes.Define(L"java/lang/Object", nullptr);
    ClassDef& classLoader = classes.Define(L"java/lang/ClassLoader", &object);
    // One application class loader, made on first use.
    classLoader.Add(L"getSystemClassLoader", L"()Ljava/lang/ClassLoader;", MethodKind::Static, [](Invocation&) {
        static Object& loader = TheVm().heap.New<Object>(TheVm().classes.Get(L"java/lang/ClassLoader"));
        return Value{{}, &loader};
    });
    classes.Define(L"java/lang/Class", &object)
        .Add(L"forName", L"(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;", MethodKind::Static, ForName);
    classes.Define(L"java/lang/String", &object).Add(L"<init>", L"([C)V", MethodKind::Constructor, NewString);

    ClassDef& system = classes.Define(L"java/lang/System", &object);
    system.Add(L"exit", L"(I)V", MethodKind::Static,
               [](Invocation& call) -> Value { SystemExit(call.args[0].primitive.i); });
    system.Add(L"setOut", L"(Ljava/io/PrintStream;)V", MethodKind::Static, SetStream(&Vm::out));
    system.Add(L"setErr", L"(Ljava/io/PrintStream;)V", MethodKind::Static, SetStream(&Vm::err));

    classes.Define(L"java/lang/Throwable", &object)
        .Add(L"printStackTrace", L"(Ljava/io/PrintStream;)V", MethodKind::Instance, PrintStackTrace);
    for (const auto& [name, super] : kThrowables) classes.Define(name, &classes.Get(super));
}

}  // namespace testvm
