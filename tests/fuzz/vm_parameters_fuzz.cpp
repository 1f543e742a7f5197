// "Virtual Machine Parameters": splitting at blanks outside quotes, and the
// removal of quotes.
#include "fuzz_input.h"
#include "text/jvm/vm_parameters.h"

#include <algorithm>

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = FuzzText(data, size);
    for (std::size_t start = 0; start <= text.size(); start += 1 + text.size() / 8) {
        const std::size_t end = FindParameterEnd(text, start);
        FUZZ_CHECK(end >= start && end <= text.size());
        FUZZ_CHECK(end == text.size() || text[end] == L' ');
    }
    std::size_t characters = 0;
    for (std::wstring parameter : SplitVmParameters(text)) {
        characters += parameter.size();
        FUZZ_CHECK(parameter.find(L' ') == std::wstring::npos || parameter.find(L'"') != std::wstring::npos);
        const auto quotes = std::count(parameter.begin(), parameter.end(), L'"');
        const std::size_t before = parameter.size();
        RemoveQuotes(parameter);
        // Only quotes go, and at most all of them.
        FUZZ_CHECK(parameter.size() <= before && before - parameter.size() <= static_cast<std::size_t>(quotes));
    }
    FUZZ_CHECK(characters <= text.size());
    return 0;
}
