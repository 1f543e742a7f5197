// The VM's log: one record a line, "EVENT tid=N key=value ...", appended to
// testvm.log beside the DLL and written through at once (see README.md).
#pragma once

#include <string>
#include <string_view>

namespace testvm {

class Record {
public:
    explicit Record(std::string_view event);

    Record& Str(std::string_view key, std::string_view utf8);
    Record& Wide(std::string_view key, std::wstring_view text);
    Record& Num(std::string_view key, long long value);
    Record& Hex(std::string_view key, unsigned long value);
    Record& Bool(std::string_view key, bool value);

    // Appends the record to the log; a record is written once.
    void Write();

private:
    std::string line_;
    bool written_ = false;
};

// The value as it appears in a record: backslash, space and control bytes
// escaped, everything else (UTF-8 included) as it is.
std::string EscapeValue(std::string_view utf8);

}  // namespace testvm
