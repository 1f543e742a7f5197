// Date and time pictures in the names of the output files.
#pragma once

#include <windows.h>

#include <string>

// Replaces the picture between the first and the last '%' of the name, and
// both signs, by the time t in the picture's form: every L becomes the
// milliseconds, then the time pictures of GetTimeFormatW (h, H, m, s, t;
// single quotes protect text) and the date pictures of GetDateFormatW (d, M,
// y, g) are filled in, in the user's language. A name with no '%' or a
// single one stays as it is; so does a name whose picture or either pass's
// result does not fit 259 characters, rather than take a cut expansion.
void ExpandFileNameTimeStamp(std::wstring& name, const SYSTEMTIME& t);
