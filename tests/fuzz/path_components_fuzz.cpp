// How an output file's path divides into a root and the names below it.
#include "fuzz_input.h"
#include "text/paths/path_components.h"

using namespace tavo::text;

namespace {
bool IsSeparator(wchar_t c, bool longPath) { return c == L'\\' || (!longPath && c == L'/'); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring path = FuzzText(data, size);
    const bool longPath = HasLongPathPrefix(path);
    const std::vector<std::wstring> parts = SplitPathComponents(path);
    FUZZ_CHECK(!parts.empty());

    // The path is the root, then each name after one separator, then at most
    // one trailing separator; no name holds a separator.
    FUZZ_CHECK(path.compare(0, parts[0].size(), parts[0]) == 0);
    if (longPath) FUZZ_CHECK(parts[0].size() >= 4);
    std::size_t at = parts[0].size();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        FUZZ_CHECK(at < path.size() && IsSeparator(path[at], longPath));
        ++at;
        FUZZ_CHECK(path.compare(at, parts[i].size(), parts[i]) == 0);
        for (wchar_t c : parts[i]) FUZZ_CHECK(!IsSeparator(c, longPath));
        at += parts[i].size();
    }
    FUZZ_CHECK(at == path.size() || (at + 1 == path.size() && IsSeparator(path[at], longPath)));

    // A network path keeps its two backslashes and the server in the root.
    if (IsUncPath(path)) FUZZ_CHECK(parts[0].size() >= 2 && parts[0].compare(0, 2, L"\\\\") == 0);
    if (IsUncPath(path) || longPath) FUZZ_CHECK(IsAbsolutePath(path));
    return 0;
}
