// "Class Path" entries: the list split at ";" and how each entry is looked up.
#include "fuzz_input.h"
#include "text/jvm/class_path_entries.h"
#include "text/paths/path_components.h"
#include "text/settings/setting_values.h"

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The launcher's folder up to the first U+000A, the value after it.
    const std::wstring text = FuzzText(data, size);
    const std::size_t split = text.find(L'\n');
    const std::wstring folder = split == std::wstring::npos ? L"C:\\App" : text.substr(0, split);
    const std::wstring value = split == std::wstring::npos ? text : text.substr(split + 1);
    for (const std::wstring& entry : SplitList(value, L';')) {
        FUZZ_CHECK(entry.find(L';') == std::wstring::npos);
        const ClassPathLookup lookup = PlanClassPathEntry(entry, folder);
        if (lookup.literal) {
            FUZZ_CHECK(IsAbsolutePath(entry) && entry.find(L'*') == std::wstring::npos);
            continue;
        }
        // The pattern names the entry, below the folder unless it is absolute.
        FUZZ_CHECK(lookup.pattern.size() >= entry.size());
        FUZZ_CHECK(lookup.pattern.compare(lookup.pattern.size() - entry.size(), entry.size(), entry) == 0);
        FUZZ_CHECK(lookup.pattern.compare(0, lookup.folder.size(), lookup.folder) == 0);
    }
    return 0;
}
