// Command-line splitting (also used for "Cmd") and trimming.
#include "fuzz_input.h"
#include "text/launcher/command_line.h"

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = FuzzText(data, size);
    const std::wstring trimmed = TrimWhiteSpace(text);
    FUZZ_CHECK(trimmed.size() <= text.size());
    FUZZ_CHECK(text.find(trimmed) != std::wstring::npos);
    const std::vector<std::wstring> tokens = SplitArguments(text);
    std::size_t characters = 0;
    for (const std::wstring& token : tokens) {
        characters += token.size();
        FUZZ_CHECK(text.find(token) != std::wstring::npos);
    }
    FUZZ_CHECK(characters <= text.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const int found = FindArgument(tokens, tokens[i]);
        FUZZ_CHECK(found >= 0 && static_cast<std::size_t>(found) <= i && tokens[found] == tokens[i]);
    }
    return 0;
}
