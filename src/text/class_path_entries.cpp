#include "text/class_path_entries.h"

#include "text/path_rules.h"

bool IsAbsoluteClassPathEntry(const std::wstring& entry) {
    return entry.size() >= 2 && (entry[1] == L':' || entry.compare(0, 2, L"\\\\") == 0);
}

ClassPathLookup PlanClassPathEntry(const std::wstring& entry, const std::wstring& launcherFolder) {
    ClassPathLookup lookup;
    const bool absolute = IsAbsoluteClassPathEntry(entry);
    if (absolute && entry.find(L'*') == std::wstring::npos) {
        lookup.literal = true;
        return lookup;
    }
    lookup.pattern = entry;
    lookup.folder = FolderOf(entry);
    if (!absolute) {
        lookup.pattern = launcherFolder + entry;
        lookup.folder = launcherFolder + lookup.folder;
    }
    return lookup;
}
