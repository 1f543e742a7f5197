#include "reflection.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "builtins.h"
#include "java_ops.h"
#include "objects.h"
#include "vm.h"

namespace testvm {
namespace {

// The classes of the primitive types and void, by descriptor. They have no
// JNI name, so FindClass never finds them.
const ClassDef* PrimitiveClass(wchar_t descriptor) {
    static const auto classes = [] {
        std::map<wchar_t, std::unique_ptr<ClassDef>> made;
        const std::pair<wchar_t, const wchar_t*> names[] = {{L'Z', L"boolean"}, {L'B', L"byte"}, {L'C', L"char"},
                                                            {L'S', L"short"},   {L'I', L"int"},  {L'J', L"long"},
                                                            {L'F', L"float"},   {L'D', L"double"}, {L'V', L"void"}};
        for (const auto& [code, name] : names) made[code] = std::make_unique<ClassDef>(name, nullptr, Loader::Boot);
        return made;
    }();
    const auto found = classes.find(descriptor);
    return found == classes.end() ? nullptr : found->second.get();
}

// The field descriptor of a class, as a method signature writes it.
std::wstring Descriptor(const ClassDef& cls) {
    const std::wstring& name = cls.Name();
    if (name[0] == L'[') return name;
    for (wchar_t code : std::wstring(L"ZBCSIJFDV"))
        if (PrimitiveClass(code) == &cls) return std::wstring(1, code);
    return L"L" + name + L";";
}

const ClassDef* TypeClass(const std::wstring& descriptor) {
    if (descriptor.size() == 1) return PrimitiveClass(descriptor[0]);
    return TheVm().classes.FindNamed(descriptor[0] == L'L' ? descriptor.substr(1, descriptor.size() - 2) : descriptor);
}

ClassObject* Mirror(const ClassDef* cls) { return cls ? &TheVm().classes.Mirror(*cls) : nullptr; }

// Class.getName()
Value GetName(Invocation& call) {
    Vm& vm = TheVm();
    const auto& self = static_cast<const ClassObject&>(*call.self);
    return Value{{}, &vm.heap.New<StringObject>(vm.classes.Get(L"java/lang/String"), BinaryName(self.Described()))};
}

// Class.getMethod(String name, Class<?>... parameterTypes)
Value GetMethod(Invocation& call) {
    Vm& vm = TheVm();
    const auto& self = static_cast<const ClassObject&>(*call.self);
    const auto* name = NonNullArg<const StringObject>(call, 0, L"name");
    if (!name) return {};
    std::vector<std::wstring> parameters;
    std::wstring shown;
    if (const auto* types = dynamic_cast<const ObjectArray*>(call.args[1].object)) {
        std::lock_guard<std::recursive_mutex> lock(vm.heap.Mutex());
        for (const Object* type : types->elements) {
            const auto* mirror = dynamic_cast<const ClassObject*>(type);
            if (!mirror) {
                Throw(call.thread, L"java/lang/NoSuchMethodException", L"null parameter type");
                return {};
            }
            parameters.push_back(Descriptor(mirror->Described()));
            shown += (shown.empty() ? L"" : L",") + BinaryName(mirror->Described());
        }
    }
    const PublicMethod found = LookUpPublicMethod(self.Described(), name->Value(), parameters);
    if (found.missingClass) {
        Throw(call.thread, L"java/lang/NoClassDefFoundError", *found.missingClass);
        return {};
    }
    if (!found.method) {
        Throw(call.thread, L"java/lang/NoSuchMethodException",
              BinaryName(self.Described()) + L"." + name->Value() + L"(" + shown + L")");
        return {};
    }
    return Value{{}, &vm.heap.New<MethodObject>(vm.classes.Get(L"java/lang/reflect/Method"), *found.method)};
}

const MethodDef& Reflected(const Invocation& call) { return static_cast<const MethodObject&>(*call.self).Reflected(); }

}  // namespace

PublicMethod LookUpPublicMethod(const ClassDef& cls, const std::wstring& name,
                                const std::vector<std::wstring>& parameters) {
    for (const ClassDef* current = &cls; current; current = current->Super())
        if (!current->signatureClass.empty() && !TheVm().classes.Find(current->signatureClass))
            return PublicMethod{nullptr, &current->signatureClass};
    return PublicMethod{cls.FindByParameters(name, parameters), nullptr};
}

std::wstring BinaryName(const ClassDef& cls) {
    std::wstring name = cls.Name();
    std::replace(name.begin(), name.end(), L'/', L'.');
    return name;
}

void DefineReflection(Vm& vm) {
    Classes& classes = vm.classes;
    const ClassDef& object = classes.Get(L"java/lang/Object");
    ClassDef& classClass = classes.Define(L"java/lang/Class", &object);
    classClass.Add(L"getName", L"()Ljava/lang/String;", MethodKind::Instance, GetName);
    classClass.Add(L"getMethod", L"(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;",
                   MethodKind::Instance, GetMethod);
    ClassDef& method = classes.Define(L"java/lang/reflect/Method", &object);
    // Every method of this VM is public.
    method.Add(L"getModifiers", L"()I", MethodKind::Instance, [](Invocation& call) {
        constexpr jint kPublic = 0x0001, kStatic = 0x0008;
        Value result;
        result.primitive.i = kPublic | (Reflected(call).kind == MethodKind::Static ? kStatic : 0);
        return result;
    });
    method.Add(L"getReturnType", L"()Ljava/lang/Class;", MethodKind::Instance,
               [](Invocation& call) { return Value{{}, Mirror(TypeClass(Reflected(call).returns))}; });
}

}  // namespace testvm
