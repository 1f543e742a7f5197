// The text rules of the start trace: masking and the encoding of one line.
#include "fuzz_input.h"
#include "text/trace/trace_text.h"

using namespace tavo::text;

namespace {
// Whether the bytes are well-formed UTF-8 without surrogate code points.
bool IsUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                   : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
        }
        if (length == 3 && lead == 0xED && static_cast<unsigned char>(bytes[i + 1]) >= 0xA0) return false;
        i += length;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A name and a value, split at the first U+000A.
    const std::wstring text = FuzzText(data, size);
    const std::size_t split = text.find(L'\n');
    const std::wstring name = text.substr(0, split);
    const std::wstring value = split == std::wstring::npos ? std::wstring() : text.substr(split + 1);

    const std::wstring masked = MaskedValue(name, value);
    if (NameSuggestsSecret(name) && !value.empty()) FUZZ_CHECK(masked == L"***");
    // Otherwise the value as it is, or a beginning of it followed by "***".
    FUZZ_CHECK(masked == value || (masked.size() >= 3 && masked.compare(masked.size() - 3, 3, L"***") == 0 &&
                                   value.compare(0, masked.size() - 3, masked, 0, masked.size() - 3) == 0));
    MaskedOption(text);
    // Read as an option as written and as expanded: when what was written
    // names a secret and the expansion changed it, nothing of the expanded
    // value is shown.
    const std::wstring shown = MaskedExpandedOption(name, value);
    if (name == value || !NameSuggestsSecret(name)) {
        FUZZ_CHECK(shown == MaskedOption(value));
    } else {
        const std::size_t equals = name.find(L'=');
        FUZZ_CHECK(shown == L"***" || (equals != std::wstring::npos && shown.size() >= equals + 1 &&
                                        shown.compare(0, equals + 1, name, 0, equals + 1) == 0 &&
                                        (shown.size() == equals + 1 || shown.compare(equals + 1, 4, L"***") == 0) &&
                                        shown.size() <= equals + 4));
    }

    const std::string line = TraceLineUtf8(size, 1, text);
    FUZZ_CHECK(line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0);
    FUZZ_CHECK(line.find_first_of("\r\n") == line.size() - 2);
    FUZZ_CHECK(IsUtf8(line));
    return 0;
}
