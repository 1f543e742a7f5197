#include "ui/error_report.h"

#include <atomic>

namespace {
std::atomic<HWND> messageOwner{nullptr};
std::atomic<int> openBoxes{0};
}  // namespace

bool MessageBoxOpen() { return openBoxes.load() > 0; }

void PublishMessageOwner(HWND window) { messageOwner.store(window); }

void ReportMessage(MessageId id, const std::vector<MessageArgument>& arguments) {
    const std::wstring text =
        arguments.empty() ? LoadMessageText(id) : FormatMessageText(LoadMessageText(id), arguments);
    ++openBoxes;
    MessageBoxW(messageOwner.load(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
    --openBoxes;
}
