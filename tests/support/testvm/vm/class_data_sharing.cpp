#include "class_data_sharing.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "log.h"
#include "module_folder.h"
#include "script.h"
#include "text.h"

namespace testvm {
namespace {

constexpr char kMagic[] = "TESTVM-CDS-ARCHIVE";
constexpr size_t kArchiveBytes = 64 * 1024;

struct Sharing {
    std::wstring dumpPath;
    bool quiet = false;         // the [cds] tag set off: -Xlog:cds=off, cds*=off, disable
    bool quietDynamic = false;  // [cds,dynamic] off: -Xlog:cds*=off, cds+dynamic=off, disable
    std::vector<std::wstring> classPath;
    std::atomic<bool> written{false};
};

Sharing& TheSharing() {
    static Sharing sharing;
    return sharing;
}

// A line on the process's standard output, where HotSpot's logging and its
// initialisation errors go; also an OUT record.
void VmOutput(const std::string& line) {
    Record("OUT").Str("text", line).Write();
    const std::string bytes = line + "\r\n";
    DWORD written = 0;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out && out != INVALID_HANDLE_VALUE) WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

[[noreturn]] void EndDuringInitialization(const std::string& reason) {
    VmOutput("Error occurred during initialization of VM");
    VmOutput(reason);
    Record("CDS_FATAL").Str("reason", reason).Write();
    ExitProcess(1);
}

bool ReadWhole(const std::wstring& path, std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[4096];
    DWORD read = 0;
    bytes.clear();
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    return true;
}

// What identifies the runtime's default archive; empty without one.
std::string BaseArchive() {
    std::string bytes;
    if (!ReadWhole(ModuleFolder() + L"classes.jsa", bytes)) return std::string();
    return bytes.empty() ? std::string("empty") : bytes;
}

std::string Header(const std::string& base) {
    std::string header = kMagic;
    header += " base=" + EscapeValue(base) + "\n";
    return header;
}

// What a dynamic archive records of the first count class path entries, as
// HotSpot checks them at a later start: their paths, and for each file its
// size and last write time.
std::string ClassPathLines(const std::vector<std::wstring>& classPath, size_t count) {
    std::wstring paths;
    std::string stamps;
    for (size_t i = 0; i < count; ++i) {
        paths.append(classPath[i]) += L';';
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (GetFileAttributesExW(classPath[i].c_str(), GetFileExInfoStandard, &data) &&
            !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const ULONGLONG time = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                   data.ftLastWriteTime.dwLowDateTime;
            stamps += std::to_string(data.nFileSizeLow) + ":" + std::to_string(time);
        }
        stamps += ";";
    }
    return "paths=" + EscapeValue(ToUtf8(paths)) + "\nstamps=" + stamps + "\n";
}

std::string ClassPathHeader(const std::vector<std::wstring>& classPath) {
    return "entries=" + std::to_string(classPath.size()) + "\n" + ClassPathLines(classPath, classPath.size());
}

// Why the archive cannot be mapped; empty when it can. Like HotSpot, the
// class path at the dump must be the start of this one, each file as it was.
std::string Refusal(const std::wstring& path, const std::string& base, const std::vector<std::wstring>& classPath) {
    std::string bytes;
    if (!ReadWhole(path, bytes)) return "missing";
    if (bytes.compare(0, sizeof kMagic - 1, kMagic) != 0) return "not an archive";
    if (bytes.size() != kArchiveBytes || bytes.compare(bytes.size() - 4, 4, "END\n") != 0) return "truncated";
    const std::string header = Header(base);
    if (bytes.compare(0, header.size(), header) != 0) return "other runtime";
    static const std::string kEntries = "entries=";
    size_t at = header.size() + kEntries.size();
    const size_t count = std::strtoul(bytes.c_str() + at, nullptr, 10);
    at = bytes.find('\n', at) + 1;
    if (count > classPath.size()) return "class path mismatch";
    const std::string lines = ClassPathLines(classPath, count);
    const size_t stamps = lines.find("\nstamps=") + 1;
    if (bytes.compare(at, stamps, lines, 0, stamps) != 0) return "class path mismatch";
    if (bytes.compare(at + stamps, lines.size() - stamps, lines, stamps) != 0) return "jar changed";
    return std::string();
}

bool IsFolderWithFiles(const std::wstring& entry) {
    const DWORD attributes = GetFileAttributesW(entry.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    WIN32_FIND_DATAW match;
    std::wstring pattern = entry;
    if (pattern.back() != L'\\') pattern += L'\\';
    HANDLE search = FindFirstFileW((pattern + L"*").c_str(), &match);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    do {
        const std::wstring name = match.cFileName;
        found = name != L"." && name != L"..";
    } while (!found && FindNextFileW(search, &match));
    FindClose(search);
    return found;
}

}  // namespace

void StartSharing(const std::vector<std::wstring>& options, const std::vector<std::wstring>& classPath) {
    Sharing& sharing = TheSharing();
    sharing.classPath = classPath;
    std::wstring use;
    bool sharingOff = false;
    for (const std::wstring& option : options) {
        static const std::wstring kUse = L"-XX:SharedArchiveFile=", kDump = L"-XX:ArchiveClassesAtExit=";
        if (option.compare(0, kUse.size(), kUse) == 0) use = option.substr(kUse.size());
        if (option.compare(0, kDump.size(), kDump) == 0) sharing.dumpPath = option.substr(kDump.size());
        if (option == L"-Xlog:cds=off" || option == L"-Xlog:cds*=off" || option == L"-Xlog:disable") {
            sharing.quiet = true;
        }
        if (option == L"-Xlog:cds*=off" || option == L"-Xlog:cds+dynamic=off" || option == L"-Xlog:disable") {
            sharing.quietDynamic = true;
        }
        if (option == L"-Xshare:off" || option == L"-XX:-UseSharedSpaces") sharingOff = true;
    }
    const std::string base = sharingOff ? std::string() : BaseArchive();
    if (!sharing.dumpPath.empty() && (base.empty() || !use.empty())) {
        EndDuringInitialization("DynamicDumpSharedSpaces is unsupported when base CDS archive is not loaded");
    }
    if (use.empty()) return;
    const std::string refusal = base.empty() ? std::string("sharing off") : Refusal(use, base, classPath);
    Record("CDS_ARCHIVE").Wide("path", use).Bool("mapped", refusal.empty()).Str("reason", refusal).Write();
    if (refusal == "other runtime" && !sharing.quiet) {
        VmOutput("[0.010s][warning][cds] The shared archive file was created by a different version or build of HotSpot");
    }
    // HotSpot 17 logs this under [cds,dynamic], which -Xlog:cds=off leaves on.
    if ((refusal == "class path mismatch" || refusal == "jar changed") && !sharing.quietDynamic) {
        VmOutput("[0.027s][warning][cds,dynamic] Unable to use shared archive. The top archive failed to load: " +
                 ToUtf8(use));
    }
}

void WriteArchiveAtEnd() {
    Sharing& sharing = TheSharing();
    if (sharing.dumpPath.empty() || sharing.written.exchange(true) || TheScript().archiveSkipped) return;
    for (const std::wstring& entry : sharing.classPath) {
        if (!IsFolderWithFiles(entry)) continue;
        if (!sharing.quiet) VmOutput("[0.300s][error][cds] Error: non-empty directory '" + ToUtf8(entry) + "'");
        VmOutput("Hint: enable -Xlog:class+path=info to diagnose the failure");
        EndDuringInitialization("Cannot have non-empty directory in paths");
    }
    DeleteFileW(sharing.dumpPath.c_str());
    HANDLE file = CreateFileW(sharing.dumpPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        VmOutput("An error has occurred while processing the shared archive file.");
        VmOutput("Unable to create shared archive file " + ToUtf8(sharing.dumpPath) + ".");
        EndDuringInitialization("Unable to use shared archive.");
    }
    // Written in pieces, as a real dump takes its time: a reader in between
    // sees a part of it.
    std::string bytes = Header(BaseArchive()) + ClassPathHeader(sharing.classPath);
    bytes.resize(kArchiveBytes - 4, '.');
    bytes += "END\n";
    constexpr size_t kPieces = 8;
    const long pause = TheScript().archiveWriteMs / static_cast<long>(kPieces);
    for (size_t i = 0; i < kPieces; ++i) {
        DWORD written = 0;
        WriteFile(file, bytes.data() + i * kArchiveBytes / kPieces, kArchiveBytes / kPieces, &written, nullptr);
        if (pause > 0) Sleep(static_cast<DWORD>(pause));
    }
    CloseHandle(file);
    // HotSpot makes the file read-only.
    SetFileAttributesW(sharing.dumpPath.c_str(), FILE_ATTRIBUTE_READONLY);
    Record("CDS_DUMP").Wide("path", sharing.dumpPath).Num("bytes", static_cast<long long>(kArchiveBytes)).Write();
}

}  // namespace testvm
