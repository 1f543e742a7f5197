#include "host_seams.h"

#include "host_vm.h"

#include "jni/seams.h"
#include "text/decimal_text.h"

#include <cstdio>
#include <mutex>

using namespace tavo::resources;
using namespace tavo::text;
using namespace tavo::jni;

namespace host {
namespace {
std::mutex reportedLock;
std::vector<ReportedMessage> reported;
}  // namespace

std::vector<ReportedMessage> TakeReportedMessages() {
    std::lock_guard<std::mutex> lock(reportedLock);
    return std::move(reported);
}

std::mutex traceLock;
std::vector<std::wstring> traceLines;

void SetTracing(bool on) { trace_detail::enabled.store(on); }

std::vector<std::wstring> TakeTraceLines() {
    std::lock_guard<std::mutex> lock(traceLock);
    return std::move(traceLines);
}

}  // namespace host

void tavo::jni::ReportMessage(MessageId id, std::initializer_list<MessageArgument> arguments) {
    host::ReportedMessage message;
    message.id = id;
    std::string printed;
    for (const MessageArgument& argument : arguments) {
        message.arguments.push_back(argument.isNumber ? DecimalText(argument.number) : argument.text);
        if (!printed.empty()) printed += '|';
        printed += host::Utf8(message.arguments.back());
    }
    std::fprintf(stderr, "message %u: %s\n", static_cast<unsigned>(id), printed.c_str());
    std::fflush(stderr);
    std::lock_guard<std::mutex> lock(host::reportedLock);
    host::reported.push_back(std::move(message));
}

// Linux has no ANSI code page: each byte becomes the code unit of its value.
std::wstring tavo::jni::FromThreadAnsi(const char* text) {
    std::wstring units;
    for (const char* c = text; *c; ++c) units += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return units;
}

std::atomic<bool> tavo::jni::trace_detail::enabled{false};

void tavo::jni::Trace(std::initializer_list<TracePiece> pieces) { Trace(JoinTracePieces(pieces)); }

void tavo::jni::Trace(const std::wstring& text) {
    std::lock_guard<std::mutex> lock(host::traceLock);
    host::traceLines.push_back(text);
}
