// A settings file's text for the end-to-end tests, built a key at a time:
// sections in the order they first come, each line ended by "\r\n". A key set
// twice gets two lines, as in a hand-written file.
#pragma once

#include "config/launcher_settings.h"

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// The section names, as the launcher reads them.
using tavo::config::kApplicationSection;
using tavo::config::kClassPathSection;
using tavo::config::kDisplaySection;
using tavo::config::kProductSection;
using tavo::config::kRuntimeSection;

class Ini {
public:
    Ini& Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    // Lines as they stand (each ended by "\r\n"), for what a key cannot say:
    // a line without "=", blanks around a name, a section header twice.
    Ini& Lines(const std::wstring& section, const std::wstring& lines);
    // Text after every section, as it stands.
    Ini& Append(const std::wstring& text);

    std::wstring Text() const;
    operator std::wstring() const { return Text(); }

private:
    std::wstring& SectionLines(const std::wstring& section);

    std::vector<std::pair<std::wstring, std::wstring>> sections_;  // name, lines
    std::wstring tail_;
};

}  // namespace e2e
