#include "text/jvm/class_data_sharing.h"

#include "text/decimal_text.h"
#include "text/paths/path_rules.h"

namespace tavo::text {

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

constexpr int kHashDigits = 8;
const wchar_t kArchiveExtension[] = L".jsa";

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

void FileHash::AddBytes(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) state_ = (state_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
}

void FileHash::Add(const std::wstring& path, std::uint64_t size, std::uint64_t writeTime) {
    for (wchar_t unit : path) AddBytes(static_cast<std::uint16_t>(unit), 2);
    AddBytes(size, 8);
    AddBytes(writeTime, 8);
}

void FileHash::AppendTo(std::wstring& text) const {
    const std::uint32_t folded = static_cast<std::uint32_t>(state_ ^ (state_ >> 32));
    for (int shift = 4 * (kHashDigits - 1); shift >= 0; shift -= 4) {
        text += L"0123456789abcdef"[(folded >> shift) & 0xF];
    }
}

std::wstring ArchiveFileName(const JavaVersion& version, const FileHash& vmLibrary, const FileHash& classPath) {
    std::wstring name = version.ToText();
    name += L'-';
    vmLibrary.AppendTo(name);
    name += L'-';
    classPath.AppendTo(name);
    name += kArchiveExtension;
    return name;
}

bool IsArchiveForOtherClassPath(const std::wstring& fileName, const std::wstring& archiveFileName) {
    const size_t tail = kHashDigits + sizeof kArchiveExtension / sizeof(wchar_t) - 1;
    const size_t stem = archiveFileName.size() - tail;
    return fileName.size() == archiveFileName.size() && fileName != archiveFileName &&
           fileName.compare(0, stem, archiveFileName, 0, stem) == 0 &&
           fileName.compare(stem + kHashDigits, std::wstring::npos, kArchiveExtension) == 0 &&
           fileName.find_first_not_of(L"0123456789abcdef", stem) == stem + kHashDigits;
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

}  // namespace tavo::text
