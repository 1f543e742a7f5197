#include "ui/string_table.h"

#include <windows.h>

namespace tavo::ui {

std::wstring LoadMessageText(unsigned id) {
    // A string-table block holds 16 counted strings; block n holds ids
    // (n - 1) * 16 to n * 16 - 1.
    HRSRC block = FindResourceW(nullptr, MAKEINTRESOURCEW(id / 16 + 1), reinterpret_cast<LPCWSTR>(RT_STRING));
    if (!block) return {};
    HGLOBAL loaded = LoadResource(nullptr, block);
    const auto* entry = static_cast<const WCHAR*>(loaded ? LockResource(loaded) : nullptr);
    if (!entry) return {};
    const DWORD blockSize = SizeofResource(nullptr, block) / sizeof(WCHAR);
    const WCHAR* const end = entry + blockSize;
    for (unsigned index = id % 16; index > 0 && entry < end; --index) entry += 1 + *entry;
    if (entry >= end || entry + 1 + *entry > end) return {};
    return std::wstring(entry + 1, *entry);
}

}  // namespace tavo::ui
