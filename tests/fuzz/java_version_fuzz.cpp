// Java version numbers and preferred-version patterns.
#include "fuzz_input.h"
#include "text/runtime/java_version.h"

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two texts, split at the first U+000A.
    const std::wstring text = FuzzText(data, size);
    const std::size_t split = text.find(L'\n');
    const std::wstring first = text.substr(0, split);
    const std::wstring second = split == std::wstring::npos ? std::wstring() : text.substr(split + 1);

    JavaVersion a, b;
    a.Parse(first, 0);
    b.Parse(second, kVersionPartAny);
    FUZZ_CHECK(a.Compare(b) == -b.Compare(a));
    FUZZ_CHECK(a.Compare(a) == 0 && a.Equals(a));
    FUZZ_CHECK((a.Compare(b) == 0) == a.Equals(b));
    FUZZ_CHECK(a.MatchesPattern(a));
    // Run for their faults alone: any answer is right for these.
    static_cast<void>(b.MatchesPattern(a));
    static_cast<void>(a.IsUnset());
    FUZZ_CHECK(!a.ToText().empty() && !b.ToText().empty());
    return 0;
}
