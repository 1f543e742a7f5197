// The Java objects this VM knows. They live until the DLL is unloaded; JNI
// references to them are handed out by the Heap.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/win_handles.h"

namespace testvm {

class ClassDef;

class Object {
public:
    explicit Object(const ClassDef& cls);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const ClassDef& Class() const { return class_; }
    unsigned Id() const { return id_; }

private:
    const ClassDef& class_;
    const unsigned id_;
};

class StringObject : public Object {
public:
    StringObject(const ClassDef& cls, std::wstring value) : Object(cls), value_(std::move(value)) {}
    const std::wstring& Value() const { return value_; }

private:
    const std::wstring value_;
};

// The element access of both array kinds is guarded by the Heap's mutex.
class CharArray : public Object {
public:
    CharArray(const ClassDef& cls, size_t length) : Object(cls), chars(length, L'\0') {}
    std::wstring chars;
};

class ObjectArray : public Object {
public:
    ObjectArray(const ClassDef& cls, const ClassDef& element, size_t length, Object* initial)
        : Object(cls), elementClass(element), elements(length, initial) {}
    const ClassDef& elementClass;
    std::vector<Object*> elements;
};

// A java.lang.Class object.
class ClassObject : public Object {
public:
    ClassObject(const ClassDef& classClass, const ClassDef& described) : Object(classClass), described_(described) {}
    const ClassDef& Described() const { return described_; }

private:
    const ClassDef& described_;
};

struct MethodDef;

// A java.lang.reflect.Method object.
class MethodObject : public Object {
public:
    MethodObject(const ClassDef& methodClass, const MethodDef& method) : Object(methodClass), method_(method) {}
    const MethodDef& Reflected() const { return method_; }

private:
    const MethodDef& method_;
};

class Throwable : public Object {
public:
    Throwable(const ClassDef& cls, std::wstring message, bool hasMessage, std::vector<std::wstring> frames)
        : Object(cls), message_(std::move(message)), hasMessage_(hasMessage), frames_(std::move(frames)) {}
    // What printStackTrace prints: "class: message" and a "\tat frame" line for
    // each frame, each line ended by CR LF.
    std::wstring StackTrace() const;
    std::wstring Summary() const;

private:
    const std::wstring message_;
    const bool hasMessage_;
    const std::vector<std::wstring> frames_;
};

// java.io.OutputStream: takes bytes.
class OutputStream : public Object {
public:
    using Object::Object;
    virtual void Write(std::string_view bytes) = 0;
};

// java.io.FileOutputStream on an open file.
class FileStream : public OutputStream {
public:
    FileStream(const ClassDef& cls, HANDLE file) : OutputStream(cls), file_(file) {}
    void Write(std::string_view bytes) override;

private:
    tavo::base::UniqueFile file_;
};

// java.io.ByteArrayOutputStream.
class ByteStream : public OutputStream {
public:
    using OutputStream::OutputStream;
    void Write(std::string_view bytes) override;
    std::string Bytes() const;

private:
    mutable std::mutex mutex_;
    std::string bytes_;
};

// The VM's own standard output or error: every completed line becomes a log
// record of the given event.
class ConsoleStream : public OutputStream {
public:
    // handle: STD_OUTPUT_HANDLE or STD_ERROR_HANDLE, where the bytes go as
    // well, as a real VM writes them on the process's standard handles.
    ConsoleStream(const ClassDef& cls, const char* event, unsigned long handle)
        : OutputStream(cls), event_(event), handle_(handle) {}
    void Write(std::string_view bytes) override;

private:
    const char* const event_;
    const unsigned long handle_;
    std::mutex mutex_;
    std::string partialLine_;
};

// java.io.PrintStream: encodes text as UTF-8 (the VM's default character set)
// and writes it through to the stream it was made on, without buffering.
class PrintStream : public OutputStream {
public:
    PrintStream(const ClassDef& cls, OutputStream& target) : OutputStream(cls), target_(target) {}
    void Write(std::string_view bytes) override { target_.Write(bytes); }
    void PrintLine(std::wstring_view text);
    void Print(std::wstring_view text);

private:
    OutputStream& target_;
};

}  // namespace testvm
