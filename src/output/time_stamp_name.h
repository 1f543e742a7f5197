// Date and time pictures in the names of the output files, filled in with
// the Windows time and date formats of the user's language.
#pragma once

#include <windows.h>

#include <string>

namespace tavo::output {

// The picture rules of ExpandTimeStampPicture at time t; each pass works in
// a buffer of 259 characters and the terminating NUL.
void ExpandFileNameTimeStamp(std::wstring& name, const SYSTEMTIME& t);

}  // namespace tavo::output
