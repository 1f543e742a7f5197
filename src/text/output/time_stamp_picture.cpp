#include "text/output/time_stamp_picture.h"

#include "text/decimal_text.h"

namespace tavo::text {

namespace {

// The time pass in pieces, so that what a t picture gives (the AM/PM
// marker, "PM") reaches the date pass quoted instead of as date letters:
// the text between unquoted runs of t goes through the pass as it is, each
// run of t through a pass of its own. A quote toggles the time pass's
// quoting, a doubled one included, so the pieces end where the pass itself
// would be outside quotes.
bool FormatTimeKeepingMarkersFromDate(std::wstring& picture, const PictureFormatter& formatter) {
    std::wstring result;
    std::wstring pending;
    bool quoted = false;
    const auto flushPending = [&]() {
        if (pending.empty()) return true;
        if (!formatter.FormatTime(pending)) return false;
        result += pending;
        pending.clear();
        return true;
    };
    for (size_t at = 0; at < picture.size();) {
        const wchar_t c = picture[at];
        if (quoted || c != L't') {
            if (c == L'\'') quoted = !quoted;
            pending += c;
            ++at;
            continue;
        }
        size_t end = at;
        while (end < picture.size() && picture[end] == L't') ++end;
        std::wstring marker = picture.substr(at, end - at);
        if (!flushPending() || !formatter.FormatTime(marker)) return false;
        // Inside a quote that the time pass's own output opened for the date
        // pass, the marker is protected already.
        size_t quotesSoFar = 0;
        for (wchar_t r : result) quotesSoFar += r == L'\'';
        if (marker.empty() || quotesSoFar % 2 == 1) {
            result += marker;
        } else {
            result += L'\'';
            for (wchar_t m : marker) result.append(m == L'\'' ? 2 : 1, m);
            result += L'\'';
        }
        at = end;
    }
    if (!flushPending()) return false;
    picture = std::move(result);
    return true;
}

bool IsForbiddenInFileName(wchar_t c) {
    return c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' || c == L'>' || c == L'|';
}

// The '/' and '\\' the picture writes stand in the passes as these
// noncharacters, which no format writes: afterwards a separator is known to
// be the formats' own (from the user's locale).
constexpr wchar_t kWrittenSlash = 0xFDD0;
constexpr wchar_t kWrittenBackslash = 0xFDD1;

// A folder or file name of dots and blanks alone that the picture's
// expansion (from..to in name) has a dot in would name this folder or the
// one above ('..' from an AM/PM marker): those dots become '-'.
void KeepDotsFromFolderNames(std::wstring& name, size_t from, size_t to) {
    size_t start = 0;
    bool dotsAlone = true;
    for (size_t at = 0; at <= name.size(); ++at) {
        const wchar_t c = at < name.size() ? name[at] : L'\\';
        if (c != L'/' && c != L'\\') {
            dotsAlone = dotsAlone && (c == L'.' || c == L' ');
            continue;
        }
        for (size_t i = start; dotsAlone && i < at; ++i) {
            if (i >= from && i < to && name[i] == L'.') name[i] = L'-';
        }
        start = at + 1;
        dotsAlone = true;
    }
}

}  // namespace

void ExpandTimeStampPicture(std::wstring& name, unsigned milliseconds, const PictureFormatter& formatter) {
    const size_t first = name.find(L'%');
    const size_t last = name.rfind(L'%');
    if (first == std::wstring::npos || first == last) return;
    std::wstring picture = name.substr(first + 1, last - first - 1);
    for (wchar_t& c : picture) {
        // A picture that holds a stand-in itself cannot be told apart.
        if (c == kWrittenSlash || c == kWrittenBackslash) return;
        if (c == L'/') c = kWrittenSlash;
        if (c == L'\\') c = kWrittenBackslash;
    }
    const std::wstring millisecondText = DecimalText(milliseconds);
    for (size_t at = picture.find(L'L'); at != std::wstring::npos;
         at = picture.find(L'L', at + millisecondText.size())) {
        picture.replace(at, 1, millisecondText);
    }
    if (!picture.empty() &&
        !(FormatTimeKeepingMarkersFromDate(picture, formatter) && formatter.FormatDate(picture))) {
        return;
    }
    // ':' would name an alternate data stream of another file; the others
    // make the name one that no file can have. What the formats write stays
    // within one name: their separators are none.
    for (wchar_t& c : picture) {
        if (IsForbiddenInFileName(c) || c == L'/' || c == L'\\') c = L'-';
        if (c == kWrittenSlash) c = L'/';
        if (c == kWrittenBackslash) c = L'\\';
    }
    name.replace(first, last - first + 1, picture);
    KeepDotsFromFolderNames(name, first, first + picture.size());
}

}  // namespace tavo::text
