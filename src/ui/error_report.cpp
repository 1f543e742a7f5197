#include "ui/error_report.h"

#include "base/standard_error.h"
#include "text/launcher/console_twin.h"
#include "text/trace/utf8_line.h"

#include <atomic>

namespace tavo::ui {

namespace {
std::atomic<HWND> messageOwner{nullptr};
std::atomic<int> openBoxes{0};
}  // namespace

bool MessageBoxOpen() { return openBoxes.load() > 0; }

void PublishMessageOwner(HWND window) { messageOwner.store(window); }

void ShowMessageText(const std::wstring& text) {
    if constexpr (text::kConsoleTwin) {
        // A message that cannot be written has nowhere else to go.
        static_cast<void>(base::WriteStandardError(text::MessageLineUtf8(text)));
    } else {
        ++openBoxes;
        MessageBoxW(messageOwner.load(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        --openBoxes;
    }
}

void ReportWindowsError(const std::wstring& what, DWORD error) { jni::ReportMessage(kMsgWindowsError, {what, error}); }

void ReportWindowsError(resources::MessageId what, DWORD error) { ReportWindowsError(LoadMessageText(what), error); }

}  // namespace tavo::ui

// The seam the JNIEnv units declare: the one reporting path is this floor's.
void tavo::jni::ReportMessage(resources::MessageId id, std::initializer_list<text::MessageArgument> arguments) {
    using namespace tavo::ui;
    ShowMessageText(arguments.size() == 0 ? LoadMessageText(id)
                                          : text::FormatMessageText(LoadMessageText(id), arguments));
}
