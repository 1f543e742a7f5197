#include "text.h"

#include <windows.h>

#include <algorithm>

namespace testvm {
namespace {

std::wstring Decode(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring FromUtf8(std::string_view bytes) { return Decode(CP_UTF8, bytes); }

std::wstring FromAnsi(std::string_view bytes) { return Decode(CP_ACP, bytes); }

std::string ToModifiedUtf8(std::wstring_view text) {
    std::string bytes;
    for (wchar_t unit : text) {
        const unsigned code = static_cast<unsigned short>(unit);
        if (code >= 0x01 && code <= 0x7F) {
            bytes += static_cast<char>(code);
        } else if (code <= 0x7FF) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

std::optional<std::wstring> FromModifiedUtf8(std::string_view bytes) {
    std::wstring text;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        if (lead >= 0x01 && lead <= 0x7F) {
            text += static_cast<wchar_t>(lead);
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < bytes.size() && IsContinuation(at(1))) {
            const unsigned code = ((lead & 0x1Fu) << 6) | (at(1) & 0x3Fu);
            if (code != 0 && code < 0x80) return std::nullopt;  // overlong, except C0 80
            text += static_cast<wchar_t>(code);
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < bytes.size() && IsContinuation(at(1)) && IsContinuation(at(2))) {
            const unsigned code = ((lead & 0x0Fu) << 12) | ((at(1) & 0x3Fu) << 6) | (at(2) & 0x3Fu);
            if (code < 0x800) return std::nullopt;
            text += static_cast<wchar_t>(code);
            i += 3;
        } else {
            return std::nullopt;  // NUL byte, 4-byte form or broken sequence
        }
    }
    return text;
}

std::wstring DottedName(std::wstring name) {
    std::replace(name.begin(), name.end(), L'/', L'.');
    return name;
}

}  // namespace testvm
