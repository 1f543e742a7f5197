#include "objects.h"

#include <windows.h>

#include <atomic>

#include "classes.h"
#include "log.h"
#include "text.h"

namespace testvm {
namespace {

unsigned NextObjectId() {
    static std::atomic<unsigned> next{1};
    return next++;
}

}  // namespace

Object::Object(const ClassDef& cls) : class_(cls), id_(NextObjectId()) {}

std::wstring Throwable::Summary() const {
    std::wstring text = DottedName(Class().Name());
    if (hasMessage_) text += L": " + message_;
    return text;
}

std::wstring Throwable::StackTrace() const {
    std::wstring text = Summary() + L"\r\n";
    for (const std::wstring& frame : frames_) text += L"\tat " + frame + L"\r\n";
    return text;
}

void FileStream::Write(std::string_view bytes) {
    DWORD written = 0;
    WriteFile(file_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void ByteStream::Write(std::string_view bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_ += bytes;
}

std::string ByteStream::Bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

void ConsoleStream::Write(std::string_view bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    const HANDLE standard = GetStdHandle(handle_);
    DWORD written = 0;
    if (standard && standard != INVALID_HANDLE_VALUE && !bytes.empty())
        WriteFile(standard, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    partialLine_ += bytes;
    for (size_t end; (end = partialLine_.find('\n')) != std::string::npos;) {
        std::string line = partialLine_.substr(0, end);
        partialLine_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Record(event_).Str("text", line).Write();
    }
}

void PrintStream::Print(std::wstring_view text) { Write(ToUtf8(text)); }

void PrintStream::PrintLine(std::wstring_view text) { Write(ToUtf8(text) + "\r\n"); }

}  // namespace testvm
