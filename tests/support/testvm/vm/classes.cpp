#include "classes.h"

#include "fatal.h"
#include "objects.h"
#include "text.h"
#include "vm.h"

namespace testvm {
namespace {

// Skips one field type starting at i; false when there is none.
bool SkipFieldType(const std::wstring& signature, size_t& i) {
    while (i < signature.size() && signature[i] == L'[') ++i;
    if (i >= signature.size()) return false;
    if (signature[i] == L'L') {
        const size_t end = signature.find(L';', i);
        if (end == std::wstring::npos || end == i + 1) return false;
        i = end + 1;
        return true;
    }
    if (std::wstring(L"ZBCSIJFD").find(signature[i]) == std::wstring::npos) return false;
    ++i;
    return true;
}

}  // namespace

bool ParseSignature(const std::wstring& signature, std::vector<std::wstring>& parameters, std::wstring& returns) {
    if (signature.empty() || signature[0] != L'(') return false;
    size_t i = 1;
    parameters.clear();
    while (i < signature.size() && signature[i] != L')') {
        const size_t start = i;
        if (!SkipFieldType(signature, i)) return false;
        parameters.push_back(signature.substr(start, i - start));
    }
    if (i >= signature.size()) return false;
    returns = signature.substr(i + 1);
    if (returns == L"V") return true;
    size_t end = 0;
    return SkipFieldType(returns, end) && end == returns.size();
}

bool ClassDef::IsA(const ClassDef& other) const {
    for (const ClassDef* cls = this; cls; cls = cls->super_)
        if (cls == &other) return true;
    return false;
}

bool ClassDef::IsNamed(const std::wstring& name) const {
    for (const ClassDef* cls = this; cls; cls = cls->super_)
        if (cls->name_ == name) return true;
    return false;
}

const MethodDef* ClassDef::FindByParameters(const std::wstring& name,
                                            const std::vector<std::wstring>& parameters) const {
    for (const ClassDef* cls = this; cls; cls = cls->super_)
        for (const MethodDef& method : cls->methods_)
            if (method.kind != MethodKind::Constructor && method.name == name && method.parameters == parameters)
                return &method;
    return nullptr;
}

MethodDef& ClassDef::Add(std::wstring name, std::wstring signature, MethodKind kind, Native native) {
    MethodDef method{this, std::move(name), std::move(signature), kind, {}, {}, std::move(native)};
    if (!ParseSignature(method.signature, method.parameters, method.returns))
        Fatal("bad built-in signature " + ToUtf8(method.signature));
    return methods_.emplace_back(std::move(method));
}

bool ClassDef::Owns(const MethodDef* method) const {
    for (const MethodDef& own : methods_)
        if (&own == method) return true;
    return false;
}

const MethodDef* ClassDef::Find(const std::wstring& name, const std::wstring& signature, bool isStatic) const {
    const bool constructor = name == L"<init>";
    for (const ClassDef* cls = this; cls; cls = constructor ? nullptr : cls->super_) {
        for (const MethodDef& method : cls->methods_) {
            if (method.name != name || method.signature != signature) continue;
            return (method.kind == MethodKind::Static) == isStatic ? &method : nullptr;
        }
    }
    return nullptr;
}

ClassDef& Classes::Define(const std::wstring& name, const ClassDef* super, Loader loader) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto& slot = classes_[name];
    if (!slot) slot = std::make_unique<ClassDef>(name, super, loader);
    return *slot;
}

const ClassDef* Classes::FindByDescriptor(const std::wstring& descriptor) const {
    if (descriptor.size() > 2 && descriptor[0] == L'L') return Find(descriptor.substr(1, descriptor.size() - 2));
    return Find(descriptor);
}

const ClassDef* Classes::Find(const std::wstring& name) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second.get();
}

const ClassDef& Classes::Get(const std::wstring& name) const {
    const ClassDef* cls = Find(name);
    if (!cls) Fatal("built-in class missing: " + ToUtf8(name));
    return *cls;
}

const ClassDef& Classes::ArrayOf(const ClassDef& element) {
    const std::wstring& name = element.Name();
    return Define(name[0] == L'[' ? L"[" + name : L"[L" + name + L";", &Get(L"java/lang/Object"),
                  element.DefiningLoader());
}

const ClassDef* Classes::FindNamed(const std::wstring& name) {
    if (const ClassDef* found = Find(name)) return found;
    if (name.size() < 2 || name[0] != L'[') return nullptr;
    const std::wstring element = name.substr(1);
    const ClassDef* elementClass = element[0] == L'[' ? FindNamed(element)
                                   : element.size() > 2 && element[0] == L'L' && element.back() == L';'
                                       ? Find(element.substr(1, element.size() - 2))
                                       : nullptr;
    return elementClass ? &ArrayOf(*elementClass) : nullptr;
}

void Classes::MarkUnloadable(const std::wstring& name, const std::wstring& missingSuperclass) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    missingSuperclasses_[name] = missingSuperclass;
}

const std::wstring* Classes::MissingSuperclass(const std::wstring& name) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto found = missingSuperclasses_.find(name);
    return found == missingSuperclasses_.end() ? nullptr : &found->second;
}

const MethodDef* Classes::Method(jmethodID id) const {
    const auto* method = reinterpret_cast<const MethodDef*>(id);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const auto& entry : classes_)
        if (entry.second->Owns(method)) return method;
    return nullptr;
}

ClassObject& Classes::Mirror(const ClassDef& cls) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ClassObject*& mirror = mirrors_[&cls];
    if (!mirror) mirror = &TheVm().heap.New<ClassObject>(Get(L"java/lang/Class"), cls);
    return *mirror;
}

}  // namespace testvm
