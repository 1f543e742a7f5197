// Classes and methods of this VM. A jmethodID is the address of a MethodDef.
#pragma once

#include <jni.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testvm {

class ClassObject;
class Object;
struct ThreadEnv;

// An argument or result: the primitive value, or the object for 'L' and '['.
struct Value {
    jvalue primitive{};
    Object* object = nullptr;
};

struct Invocation {
    ThreadEnv& thread;
    Object* self;  // null for static methods and constructors
    std::vector<Value> args;
};

enum class MethodKind { Static, Instance, Constructor };

// Who defines a class: the boot loader (the Java library of this VM) or the
// application class loader (the scripted classes).
enum class Loader { Boot, Application };

// A constructor's Native returns the new object; an exception it leaves
// pending on the thread counts as thrown.
using Native = std::function<Value(Invocation&)>;

class ClassDef;

struct MethodDef {
    const ClassDef* owner;
    std::wstring name;
    std::wstring signature;
    MethodKind kind;
    std::vector<std::wstring> parameters;  // field descriptors: "I", "Z", "[C", "Ljava/lang/String;"
    std::wstring returns;                  // a field descriptor or "V"
    Native native;
};

class ClassDef {
public:
    ClassDef(std::wstring name, const ClassDef* super, Loader loader)
        : name_(std::move(name)), super_(super), loader_(loader) {}

    const std::wstring& Name() const { return name_; }
    const ClassDef* Super() const { return super_; }
    Loader DefiningLoader() const { return loader_; }
    bool IsA(const ClassDef& other) const;
    // Whether a superclass, or the class itself, has that name.
    bool IsNamed(const std::wstring& name) const;

    MethodDef& Add(std::wstring name, std::wstring signature, MethodKind kind, Native native);
    // Static and instance methods are looked up in the superclasses too.
    const MethodDef* Find(const std::wstring& name, const std::wstring& signature, bool isStatic) const;
    // A method, static or not, with these parameters and any result, in the
    // class or its superclasses, as Class.getMethod finds public ones.
    const MethodDef* FindByParameters(const std::wstring& name, const std::vector<std::wstring>& parameters) const;
    bool Owns(const MethodDef* method) const;

    // A class that a signature of the class's methods names; empty: none
    // beyond the ones its methods are written with.
    std::wstring signatureClass;

private:
    const std::wstring name_;
    const ClassDef* const super_;
    const Loader loader_;
    std::deque<MethodDef> methods_;
};

class Classes {
public:
    ClassDef& Define(const std::wstring& name, const ClassDef* super, Loader loader = Loader::Boot);
    const ClassDef* Find(const std::wstring& name) const;
    // The class of a field descriptor of an object type ("Ljava/lang/String;", "[C").
    const ClassDef* FindByDescriptor(const std::wstring& descriptor) const;
    // A class that this VM defines itself; ends the process when it is missing.
    const ClassDef& Get(const std::wstring& name) const;
    const ClassDef& ArrayOf(const ClassDef& element);
    // A class by its JNI name, array classes ("[Ljava/lang/String;") made on
    // first use as a real VM loads them; null when it or its element type is
    // missing.
    const ClassDef* FindNamed(const std::wstring& name);
    // A class whose file is there but whose superclass is not: it does not
    // load, and a try fails with NoClassDefFoundError naming the superclass.
    void MarkUnloadable(const std::wstring& name, const std::wstring& missingSuperclass);
    // The missing superclass of such a class, else null.
    const std::wstring* MissingSuperclass(const std::wstring& name) const;
    const MethodDef* Method(jmethodID id) const;
    // The java.lang.Class object of a class, made on first use.
    ClassObject& Mirror(const ClassDef& cls);

private:
    mutable std::recursive_mutex mutex_;
    std::map<std::wstring, std::unique_ptr<ClassDef>> classes_;
    std::map<const ClassDef*, ClassObject*> mirrors_;
    std::map<std::wstring, std::wstring> missingSuperclasses_;
};

// Splits a method signature into the descriptors of its parameters and of its
// result; false when it is malformed.
bool ParseSignature(const std::wstring& signature, std::vector<std::wstring>& parameters, std::wstring& returns);

// Whether a descriptor is that of an object or array type.
inline bool IsReference(const std::wstring& descriptor) {
    return !descriptor.empty() && (descriptor[0] == L'L' || descriptor[0] == L'[');
}

}  // namespace testvm
