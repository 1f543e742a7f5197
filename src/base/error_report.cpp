#include "base/error_report.h"

#include "base/console_twin.h"
#include "base/report_message.h"
#include "base/standard_error.h"
#include "base/utf8_line.h"

#include <atomic>

namespace {
std::atomic<HWND> messageOwner{nullptr};
std::atomic<int> openBoxes{0};
}

HWND MessageOwner() { return messageOwner.load(); }

bool MessageBoxOpen() { return openBoxes.load() > 0; }

void PublishMessageOwner(HWND window) { messageOwner.store(window); }

void ReportError(HWND owner, const std::wstring& text) {
    if constexpr (kConsoleTwin) {
        WriteStandardError(MessageLineUtf8(text));
    } else {
        ++openBoxes;
        MessageBoxW(owner, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        --openBoxes;
    }
}

void ReportFormattedError(HWND owner, const std::wstring& format, const std::vector<MessageArgument>& arguments) {
    ReportError(owner, FormatMessageText(format, arguments));
}

void ReportMessage(MessageId id, const std::vector<MessageArgument>& arguments) {
    const std::wstring text = LoadMessageText(id);
    if (arguments.empty()) {
        ReportError(MessageOwner(), text);
    } else {
        ReportFormattedError(MessageOwner(), text, arguments);
    }
}
