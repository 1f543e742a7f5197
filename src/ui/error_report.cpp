#include "ui/error_report.h"

#include "base/standard_error.h"
#include "text/launcher/console_twin.h"
#include "text/trace/utf8_line.h"

#include <atomic>

namespace {
std::atomic<HWND> messageOwner{nullptr};
std::atomic<int> openBoxes{0};
}  // namespace

bool MessageBoxOpen() { return openBoxes.load() > 0; }

void PublishMessageOwner(HWND window) { messageOwner.store(window); }

void ShowMessageText(const std::wstring& text) {
    if constexpr (kConsoleTwin) {
        // A message that cannot be written has nowhere else to go.
        static_cast<void>(WriteStandardError(MessageLineUtf8(text)));
    } else {
        ++openBoxes;
        MessageBoxW(messageOwner.load(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        --openBoxes;
    }
}

void ReportMessage(MessageId id, std::initializer_list<MessageArgument> arguments) {
    ShowMessageText(arguments.size() == 0 ? LoadMessageText(id) : FormatMessageText(LoadMessageText(id), arguments));
}

void ReportWindowsError(const std::wstring& what, DWORD error) { ReportMessage(kMsgWindowsError, {what, error}); }

void ReportWindowsError(MessageId what, DWORD error) { ReportWindowsError(LoadMessageText(what), error); }
