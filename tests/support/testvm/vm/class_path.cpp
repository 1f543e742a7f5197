#include "class_path.h"

#include <windows.h>

#include <cstdint>

#include "base/win_handles.h"
#include "text.h"

using namespace tavo::base;

namespace testvm {
namespace {

std::uint32_t Little(const std::string& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool ReadAt(HANDLE file, std::uint64_t offset, size_t size, std::string& bytes) {
    bytes.assign(size, '\0');
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    DWORD read = 0;
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) &&
           (size == 0 || ReadFile(file, &bytes[0], static_cast<DWORD>(size), &read, nullptr)) && read == size;
}

// Whether the zip's central directory lists the entry (UTF-8 name, as jar
// tools write it). A file that is no zip lists nothing.
bool JarLists(const std::wstring& path, const std::string& entryName) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart < 22) return false;
    // The end record (22 bytes and a comment of up to 65535) closes the file.
    const std::uint64_t fileSize = static_cast<std::uint64_t>(size.QuadPart);
    const std::uint64_t tailSize = fileSize < 22 + 65535 ? fileSize : 22 + 65535;
    std::string tail;
    if (!ReadAt(file.Get(), fileSize - tailSize, static_cast<size_t>(tailSize), tail)) return false;
    size_t end = std::string::npos;
    for (size_t at = tail.size() - 22 + 1; at-- > 0;) {
        if (Little(tail, at, 4) == 0x06054B50 && at + 22 + Little(tail, at + 20, 2) == tail.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) return false;
    const std::uint32_t entries = Little(tail, end + 10, 2);
    const std::uint32_t directorySize = Little(tail, end + 12, 4);
    const std::uint32_t directoryOffset = Little(tail, end + 16, 4);
    std::string directory;
    if (static_cast<std::uint64_t>(directoryOffset) + directorySize > fileSize ||
        !ReadAt(file.Get(), directoryOffset, directorySize, directory))
        return false;
    size_t at = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (at + 46 > directory.size() || Little(directory, at, 4) != 0x02014B50) return false;
        const size_t nameLength = Little(directory, at + 28, 2);
        const size_t extraLength = Little(directory, at + 30, 2);
        const size_t commentLength = Little(directory, at + 32, 2);
        if (at + 46 + nameLength > directory.size()) return false;
        if (directory.compare(at + 46, nameLength, entryName) == 0) return true;
        at += 46 + nameLength + extraLength + commentLength;
    }
    return false;
}

}  // namespace

std::vector<std::string> SplitClassPath(const std::string& value) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= value.size()) {
        size_t end = value.find(';', start);
        if (end == std::wstring::npos) end = value.size();
        if (end > start) entries.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::string FindClassFile(const std::vector<std::string>& entries, const std::wstring& name) {
    const std::wstring fileName = name + L".class";
    for (const std::string& narrow : entries) {
        // The VM reads the entry in the ANSI code page and opens it as Java
        // text, which the ANSI file functions would do too, but for their
        // limit of MAX_PATH characters.
        const std::wstring entry = FromAnsi(narrow);
        const DWORD attributes = GetFileAttributesW(entry.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            std::wstring file = entry;
            if (file.back() != L'\\' && file.back() != L'/') file += L'\\';
            for (wchar_t c : fileName) file += c == L'/' ? L'\\' : c;
            const DWORD fileAttributes = GetFileAttributesW(file.c_str());
            if (fileAttributes != INVALID_FILE_ATTRIBUTES && !(fileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                return narrow;
        } else if (JarLists(entry, ToUtf8(fileName))) {
            return narrow;
        }
    }
    return {};
}

}  // namespace testvm
