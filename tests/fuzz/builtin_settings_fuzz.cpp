// The built-in settings reader: INI text with section headers and key=value
// lines, then lookups of everything it found.
#include "fuzz_input.h"
#include "text/settings/builtin_settings.h"

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = FuzzText(data, size);
    BuiltInSettings settings;
    settings.Parse(text);
    std::vector<std::wstring> sections;
    settings.GetSectionNames(sections);
    for (const std::wstring& section : sections) {
        FUZZ_CHECK(text.find(section) != std::wstring::npos);
        // A lookup that finds nothing leaves its output as it was; a written
        // pair comes after the pairs already there, so the first still wins.
        // Values lose their surrounding blanks, so none equals this one.
        const std::wstring unset = L" unset ";
        std::wstring before = unset;
        settings.GetString(section, L"Main Class", before);
        FUZZ_CHECK(settings.WriteString(section, L"Main Class", L"x"));
        std::wstring after = unset;
        settings.GetString(section, L"Main Class", after);
        FUZZ_CHECK(after == (before == unset ? L"x" : before));
    }
    unsigned char header[4] = {1, 2, 3, 4};
    FUZZ_CHECK(settings.ReadHeader(header) == 1 && header[0] == 0 && header[3] == 0);
    settings.Parse(text);
    std::vector<std::wstring> again;
    settings.GetSectionNames(again);
    FUZZ_CHECK(again == sections);
    return 0;
}
