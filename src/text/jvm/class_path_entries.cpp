#include "text/jvm/class_path_entries.h"

#include "text/paths/path_components.h"
#include "text/paths/path_rules.h"

namespace tavo::text {

ClassPathLookup PlanClassPathEntry(const std::wstring& entry, const std::wstring& launcherFolder) {
    ClassPathLookup lookup;
    const bool absolute = IsAbsolutePath(entry);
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

}  // namespace tavo::text
