#include "jni/modified_utf8.h"

namespace tavo::jni {

namespace {

void AppendUnit(unsigned unit, std::string& bytes) {
    if (unit != 0 && unit < 0x80) {
        bytes.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string ToModifiedUtf8(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t unit : text) AppendUnit(static_cast<unsigned>(unit), bytes);
    return bytes;
}

std::wstring FromModifiedUtf8(const char* text) {
    std::wstring decoded;
    // A continuation test fails on the terminating NUL, so no sequence reads
    // past the end of the text.
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if (*p < 0x80) {
            decoded.push_back(static_cast<wchar_t>(*p++));
        } else if ((*p & 0xE0) == 0xC0 && IsContinuation(p[1])) {
            decoded.push_back(static_cast<wchar_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else if ((*p & 0xF0) == 0xE0 && IsContinuation(p[1]) && IsContinuation(p[2])) {
            decoded.push_back(static_cast<wchar_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
            p += 3;
        } else {
            decoded.push_back(L'\xFFFD');
            ++p;
        }
    }
    return decoded;
}

}  // namespace tavo::jni
