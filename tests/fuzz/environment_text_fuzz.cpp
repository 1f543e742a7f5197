// %NAME% references: expansion against variables named in the input itself.
#include "fuzz_input.h"
#include "text/settings/reference_expansion.h"

#include <map>

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Lines before the last U+000A define variables (NAME=value); the rest is
    // the text to expand.
    const std::wstring input = FuzzText(data, size);
    const std::size_t split = input.rfind(L'\n');
    const std::wstring text = split == std::wstring::npos ? input : input.substr(split + 1);
    std::map<std::wstring, std::wstring> variables;
    for (std::size_t start = 0; split != std::wstring::npos && start < split;) {
        const std::size_t end = input.find(L'\n', start);
        const std::wstring line = input.substr(start, end - start);
        const std::size_t equals = line.find(L'=');
        if (equals != std::wstring::npos) variables[line.substr(0, equals)] = line.substr(equals + 1);
        start = end + 1;
    }
    const auto lookup = [&](const std::wstring& name, std::wstring& value) {
        FUZZ_CHECK(!name.empty() && name.find(L'%') == std::wstring::npos);
        const auto found = variables.find(name);
        if (found == variables.end()) return false;
        value = found->second;
        return true;
    };
    const std::wstring expanded = ExpandReferences(text, lookup);
    // Nothing defined: the text stays as written.
    const std::wstring unchanged = ExpandReferences(text, [](const std::wstring&, std::wstring&) { return false; });
    FUZZ_CHECK(unchanged == text);
    if (text.find(L'%') == std::wstring::npos) FUZZ_CHECK(expanded == text);
    return 0;
}
