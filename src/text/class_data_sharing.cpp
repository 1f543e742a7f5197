#include "text/class_data_sharing.h"

#include "text/decimal_text.h"
#include "text/path_rules.h"

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

// FNV-1a, 64 bits.
class Hash {
public:
    void Add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            state_ = (state_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    // Both halves folded into 32 bits, as eight lowercase hexadecimal digits.
    std::wstring Text() const {
        const std::uint32_t folded = static_cast<std::uint32_t>(state_ ^ (state_ >> 32));
        std::wstring text(8, L'0');
        for (int i = 0; i < 8; ++i) text[7 - i] = L"0123456789abcdef"[(folded >> (4 * i)) & 0xF];
        return text;
    }

private:
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace

bool ArchivesClassesAtExit(const JavaVersion& version) {
    // Releases before 9 count as 1.x.
    const std::int32_t feature = version.Part(0) == 1 ? version.Part(1) : version.Part(0);
    return feature >= 13 && feature != kVersionPartAny;
}

std::wstring ArchiveFolderIn(const std::wstring& localAppData, const std::wstring& executablePath,
                             const std::wstring& productName, const std::wstring& productCode) {
    std::wstring folder = WithTrailingBackslash(localAppData);
    const std::wstring name = ProductFolderName(productName);
    if (name.empty() && productCode.empty()) {
        std::wstring fileName = FileNameOf(executablePath);
        const size_t period = fileName.rfind(L'.');
        if (period != std::wstring::npos) fileName.erase(period);
        return folder.append(fileName) += L'\\';
    }
    if (!name.empty()) folder.append(name) += L'\\';
    if (!productCode.empty()) folder.append(productCode) += L'\\';
    return folder;
}

std::wstring ArchiveFileName(const JavaVersion& version, const std::wstring& vmLibraryPath,
                             std::uint64_t librarySize, std::uint64_t libraryWriteTime) {
    Hash hash;
    for (wchar_t unit : vmLibraryPath) hash.Add(static_cast<std::uint16_t>(unit), 2);
    hash.Add(librarySize, 8);
    hash.Add(libraryWriteTime, 8);
    return version.ToText() + L"-" + hash.Text() + L".jsa";
}

std::wstring ArchiveDumpPath(const std::wstring& archivePath, unsigned long processId) {
    return archivePath + L"." + DecimalText(processId) + L".tmp";
}

const char* ParameterBlockingArchive(const std::vector<std::wstring>& parameters) {
    static const wchar_t* const kArchiveOptions[] = {L"-XX:SharedArchiveFile=", L"-XX:ArchiveClassesAtExit=",
                                                     L"-XX:SharedClassListFile=", L"-XX:+AutoCreateSharedArchive"};
    for (const std::wstring& parameter : parameters) {
        for (const wchar_t* option : kArchiveOptions) {
            if (StartsWith(parameter, option)) return "\"Virtual Machine Parameters\" name an archive";
        }
        // -Xshare:auto is the default; off, on and dump change what the
        // launcher's options would do.
        if ((StartsWith(parameter, L"-Xshare:") && parameter != L"-Xshare:auto") ||
            parameter == L"-XX:-UseSharedSpaces") {
            return "\"Virtual Machine Parameters\" switch sharing off or set its mode";
        }
    }
    return nullptr;
}

bool ParametersConfigureLogging(const std::vector<std::wstring>& parameters) {
    for (const std::wstring& parameter : parameters) {
        if (StartsWith(parameter, L"-Xlog")) return true;
    }
    return false;
}

std::wstring ArchiveOption(bool use, const std::wstring& path) {
    return (use ? L"-XX:SharedArchiveFile=" : L"-XX:ArchiveClassesAtExit=") + path;
}
