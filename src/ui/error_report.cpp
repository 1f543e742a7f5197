#include "ui/error_report.h"

#include <atomic>

namespace {
std::atomic<HWND> messageOwner{nullptr};
}  // namespace

void PublishMessageOwner(HWND window) { messageOwner.store(window); }

void ReportMessage(MessageId id, const std::vector<MessageArgument>& arguments) {
    const std::wstring text =
        arguments.empty() ? LoadMessageText(id) : FormatMessageText(LoadMessageText(id), arguments);
    MessageBoxW(messageOwner.load(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}
