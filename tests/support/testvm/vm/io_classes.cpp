#include <windows.h>

#include "builtins.h"
#include "java_ops.h"
#include "log.h"
#include "text.h"
#include "vm.h"

namespace testvm {
namespace {

std::wstring SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
    return message.empty() ? L"error " + std::to_wstring(error) : message;
}

// FileOutputStream(String name, boolean append) opens the file the way the
// Java runtime does on Windows: created when missing, truncated unless
// appending, shared for reading and writing.
Value NewFileOutputStream(Invocation& call) {
    Vm& vm = TheVm();
    const auto* name = NonNullArg<const StringObject>(call, 0, L"name");
    if (!name) return {};
    const bool append = call.args[1].primitive.z != JNI_FALSE;
    HANDLE file = CreateFileW(name->Value().c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    Record("FILE_OPEN").Wide("path", name->Value()).Bool("append", append).Num("error", error).Write();
    if (error != ERROR_SUCCESS) {
        Throw(call.thread, L"java/io/FileNotFoundException", name->Value() + L" (" + SystemMessage(error) + L")");
        return {};
    }
    return Value{{}, &vm.heap.New<FileStream>(vm.classes.Get(L"java/io/FileOutputStream"), file)};
}

Value NewPrintStream(Invocation& call) {
    Vm& vm = TheVm();
    auto* target = NonNullArg<OutputStream>(call, 0, L"out");
    if (!target) return {};
    return Value{{}, &vm.heap.New<PrintStream>(vm.classes.Get(L"java/io/PrintStream"), *target)};
}

}  // namespace

void DefineIoClasses(Vm& vm) {
    Classes& classes = vm.classes;
    const ClassDef& exception = classes.Get(L"java/lang/Exception");
    classes.Define(L"java/io/FileNotFoundException", &classes.Define(L"java/io/IOException", &exception));

    const ClassDef& outputStream = classes.Define(L"java/io/OutputStream", &classes.Get(L"java/lang/Object"));
    classes.Define(L"java/io/FileOutputStream", &outputStream)
        .Add(L"<init>", L"(Ljava/lang/String;Z)V", MethodKind::Constructor, NewFileOutputStream);
    classes.Define(L"java/io/PrintStream", &classes.Define(L"java/io/FilterOutputStream", &outputStream))
        .Add(L"<init>", L"(Ljava/io/OutputStream;)V", MethodKind::Constructor, NewPrintStream);

    ClassDef& byteStream = classes.Define(L"java/io/ByteArrayOutputStream", &outputStream);
    byteStream.Add(L"<init>", L"()V", MethodKind::Constructor, [&byteStream](Invocation&) {
        return Value{{}, &TheVm().heap.New<ByteStream>(byteStream)};
    });
    byteStream.Add(L"toString", L"()Ljava/lang/String;", MethodKind::Instance, [](Invocation& call) {
        Vm& vm = TheVm();
        const auto* self = dynamic_cast<const ByteStream*>(call.self);
        std::wstring text = self ? FromUtf8(self->Bytes()) : std::wstring();
        return Value{{}, &vm.heap.New<StringObject>(vm.classes.Get(L"java/lang/String"), std::move(text))};
    });
}

}  // namespace testvm
