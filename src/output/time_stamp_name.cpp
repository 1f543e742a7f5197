#include "output/time_stamp_name.h"

#include "text/decimal_text.h"

namespace {

using FormatFunction = int(WINAPI*)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int);

// Both passes work in a buffer of this many characters, the terminating NUL
// included.
constexpr int kPictureBuffer = 260;

// One pass of GetTimeFormatW or GetDateFormatW over the picture; false when
// the picture or its result does not fit the buffer or the pass fails.
bool FormatPass(FormatFunction format, const SYSTEMTIME& t, std::wstring& picture) {
    if (picture.size() >= kPictureBuffer) return false;
    wchar_t buffer[kPictureBuffer];
    // Some implementations report a cut result with a count; the error
    // code tells.
    SetLastError(ERROR_SUCCESS);
    const int written = format(LOCALE_USER_DEFAULT, 0, &t, picture.c_str(), buffer, kPictureBuffer);
    if (written <= 0 || GetLastError() == ERROR_INSUFFICIENT_BUFFER) return false;
    picture.assign(buffer, static_cast<size_t>(written) - 1);
    return true;
}

}  // namespace

void ExpandFileNameTimeStamp(std::wstring& name, const SYSTEMTIME& t) {
    const size_t first = name.find(L'%');
    const size_t last = name.rfind(L'%');
    if (first == std::wstring::npos || first == last) return;
    std::wstring picture = name.substr(first + 1, last - first - 1);
    const std::wstring milliseconds = DecimalText(t.wMilliseconds);
    for (size_t at = picture.find(L'L'); at != std::wstring::npos; at = picture.find(L'L', at + milliseconds.size())) {
        picture.replace(at, 1, milliseconds);
    }
    if (!picture.empty() && !(FormatPass(GetTimeFormatW, t, picture) && FormatPass(GetDateFormatW, t, picture))) {
        return;
    }
    name.replace(first, last - first + 1, picture);
}
