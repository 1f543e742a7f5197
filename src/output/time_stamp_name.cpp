#include "output/time_stamp_name.h"

#include "text/output/time_stamp_picture.h"

namespace tavo::output {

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

class WindowsPictureFormatter final : public text::PictureFormatter {
public:
    explicit WindowsPictureFormatter(const SYSTEMTIME& t) : t_(t) {}
    bool FormatTime(std::wstring& picture) const override { return FormatPass(GetTimeFormatW, t_, picture); }
    bool FormatDate(std::wstring& picture) const override { return FormatPass(GetDateFormatW, t_, picture); }

private:
    const SYSTEMTIME& t_;
};

}  // namespace

void ExpandFileNameTimeStamp(std::wstring& name, const SYSTEMTIME& t) {
    text::ExpandTimeStampPicture(name, t.wMilliseconds, WindowsPictureFormatter(t));
}

}  // namespace tavo::output
