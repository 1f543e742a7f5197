#include "log.h"

#include <windows.h>

#include <cstdio>
#include <mutex>

#include "module_folder.h"
#include "text.h"
#include "base/win_handles.h"

using namespace tavo::base;

namespace testvm {
namespace {

class LogFile {
public:
    void Append(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!file_) {
            const std::wstring path = ModuleFolder() + L"testvm.log";
            file_.Reset(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        }
        DWORD written = 0;
        WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }

private:
    std::mutex mutex_;
    UniqueFile file_;
};

LogFile& TheLogFile() {
    static LogFile file;
    return file;
}

}  // namespace

std::string EscapeValue(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ' ':
                out += "\\s";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

Record::Record(std::string_view event) : line_(event) {
    Num("tid", static_cast<long long>(GetCurrentThreadId()));
    // The performance counter is one clock for all processes of the machine,
    // so that a test can relate the record to when it started the launcher.
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    Num("qpc", static_cast<long long>(now.QuadPart));
}

Record& Record::Str(std::string_view key, std::string_view utf8) {
    line_ += ' ';
    line_ += key;
    line_ += '=';
    line_ += EscapeValue(utf8);
    return *this;
}

Record& Record::Wide(std::string_view key, std::wstring_view text) { return Str(key, ToUtf8(text)); }

Record& Record::Num(std::string_view key, long long value) { return Str(key, std::to_string(value)); }

Record& Record::Hex(std::string_view key, unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return Str(key, text);
}

Record& Record::Bool(std::string_view key, bool value) { return Str(key, value ? "true" : "false"); }

void Record::Write() {
    if (written_) return;
    written_ = true;
    TheLogFile().Append(line_ + "\r\n");
}

}  // namespace testvm
