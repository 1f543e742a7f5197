// The rules of a date and time picture in an output file name, free of any
// system call: the formatting passes themselves come from outside.
#pragma once

#include <string>

namespace tavo::text {

// The two passes over a picture, in the user's language: the time pictures
// (h, H, m, s, t; single quotes protect text and are removed), then the date
// pictures (d, M, y, g) in what the time pass left. Each replaces the text
// by its result and returns false when the pass fails or its result does
// not fit the pass's buffer.
class PictureFormatter {
public:
    [[nodiscard]] virtual bool FormatTime(std::wstring& picture) const = 0;
    [[nodiscard]] virtual bool FormatDate(std::wstring& picture) const = 0;

protected:
    ~PictureFormatter() = default;
};

// Replaces the picture between the first and the last '%' of the name, and
// both signs, by its expansion: every L becomes the milliseconds, then the
// time pass and the date pass run. The AM/PM marker of a t picture is kept
// out of the date pass, and the characters that no file name may hold
// (: * ? " < > |) that the expansion produced become '-'. A name with no '%'
// or a single one stays as it is; so does a name whose picture or either
// pass's result does not fit, rather than take a cut expansion.
void ExpandTimeStampPicture(std::wstring& name, unsigned milliseconds, const PictureFormatter& formatter);

}  // namespace tavo::text
