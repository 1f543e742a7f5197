// The lines made of pieces; free of system calls, so that code built for
// other systems traces the same way.
#include "base/start_trace.h"

void TracePiece::AppendTo(std::wstring& line) const {
    if (wide_) {
        line += wide_;
        return;
    }
    for (const char* c = ascii_; *c; ++c) line += static_cast<wchar_t>(*c);
}

void Trace(std::initializer_list<TracePiece> pieces) {
    if (!Tracing()) return;
    std::wstring line;
    for (const TracePiece& piece : pieces) piece.AppendTo(line);
    Trace(line);
}
