#include "jvm/class_archive.h"

#include "base/environment_text.h"
#include "base/start_trace.h"
#include "base/win_handles.h"
#include "jni/vm_init_args.h"
#include "jvm/vm_session.h"
#include "runtime/release_file.h"
#include "text/jvm/class_data_sharing.h"
#include "text/decimal_text.h"
#include "text/paths/path_rules.h"
#include "text/runtime/runtime_paths.h"
#include "text/settings/setting_values.h"

#include <windows.h>

namespace tavo::jvm {

namespace {

void TraceArchive(const char* what, const std::wstring& path) {
    jni::Trace({"class data sharing: ", what, " \"", path, "\""});
}

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The VM writes its archives read-only.
bool RemoveFile(const std::wstring& path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path.c_str());
}

// Removes the archives of the same runtime made for another class path, so
// that the folder holds one per runtime. One that a running start maps stays
// until the next archive is made.
void RemoveArchivesForOtherClassPaths(const std::wstring& archive) {
    const std::wstring folder = text::FolderOf(archive);
    const std::wstring name = text::FileNameOf(archive);
    WIN32_FIND_DATAW match;
    base::UniqueFind search(FindFirstFileW((folder + L"*.jsa").c_str(), &match));
    if (!search) return;
    do {
        if (!text::IsArchiveForOtherClassPath(match.cFileName, name)) continue;
        const std::wstring other = folder + match.cFileName;
        const bool removed = RemoveFile(other);
        if (jni::Tracing()) {
            TraceArchive(removed ? "removed the archive for another class path"
                                 : "could not remove the archive for another class path",
                         other);
        }
    } while (FindNextFileW(search.Get(), &match));
}

// Whether a class path folder holds files: the VM cannot archive with one,
// and ends the process at its end when asked to.
bool HoldsFiles(const std::wstring& folder) {
    WIN32_FIND_DATAW match;
    base::UniqueFind search(FindFirstFileW((text::WithTrailingBackslash(folder) + L"*").c_str(), &match));
    if (!search) return false;
    do {
        if (wcscmp(match.cFileName, L".") != 0 && wcscmp(match.cFileName, L"..") != 0) return true;
    } while (FindNextFileW(search.Get(), &match));
    return false;
}

std::uint64_t Join(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

// Adds the file's path, size and last write time, as its attributes give
// them (the path alone for an entry that is absent); false when it is a
// folder.
bool AddFile(text::FileHash& hash, const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) data = WIN32_FILE_ATTRIBUTE_DATA{};
    hash.Add(path, Join(data.nFileSizeHigh, data.nFileSizeLow),
             Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
    return !IsFolder(data.dwFileAttributes);
}

// The archive's path for this runtime, its folder made; empty, with why and
// what it concerns, when the runtime or the settings leave no room for one.
std::wstring ArchivePath(const ClassArchiveRequest& request, const std::wstring& classPath,
                         const std::vector<std::wstring>& parameters, const char*& why, std::wstring& detail) {
    text::JavaVersion version;
    const std::wstring home = text::RuntimeHomeFolder(request.vmLibraryPath);
    detail = home + L"release";
    why = "no version in the runtime's release file";
    if (!runtime::ReadReleaseVersion(home, version)) return std::wstring();
    detail = version.ToText();
    why = "runtime version older than 13";
    if (!text::ArchivesClassesAtExit(version)) return std::wstring();
    // The archive of the application lies on top of the runtime's own.
    detail = text::FolderOf(request.vmLibraryPath) + L"classes.jsa";
    why = "the runtime has no default archive";
    if (Attributes(detail) == INVALID_FILE_ATTRIBUTES) return std::wstring();
    detail.clear();
    why = text::ParameterBlockingArchive(parameters);
    if (why) return std::wstring();
    // HotSpot maps the archive only for the class path it was made with,
    // each file of the same size and time: the name covers them.
    text::FileHash classPathFiles;
    why = "the VM cannot archive with the class path folder";
    for (const std::wstring& entry : text::SplitList(classPath, L';')) {
        detail = entry;
        if (!AddFile(classPathFiles, entry) && HoldsFiles(entry)) return std::wstring();
    }
    text::FileHash library;
    AddFile(library, request.vmLibraryPath);
    const std::wstring localAppData = base::EnvironmentValue(L"LOCALAPPDATA");
    detail = localAppData;
    why = "no LOCALAPPDATA folder or module path";
    if (localAppData.empty()) return std::wstring();
    std::wstring folder =
        text::ArchiveFolderIn(localAppData, request.executable, request.productName, request.productCode);
    // Each level below the local application-data folder, ended in place.
    for (size_t slash = folder.find(L'\\', localAppData.size() + 1); slash != std::wstring::npos;
         slash = folder.find(L'\\', slash + 1)) {
        folder[slash] = L'\0';
        CreateDirectoryW(folder.c_str(), nullptr);
        folder[slash] = L'\\';
    }
    detail = folder;
    why = "no folder for the archive";
    if (!IsFolder(Attributes(folder))) return std::wstring();
    why = nullptr;
    folder += text::ArchiveFileName(version, library, classPathFiles);
    return folder;
}

}  // namespace

void ClassArchive::AddOptions(VmSession& vm, const ClassArchiveRequest& request, const std::wstring& classPath,
                              const std::vector<std::wstring>& parameters) {
    if (!request.wanted) return;
    const char* why = nullptr;
    std::wstring detail;
    archive_ = ArchivePath(request, classPath, parameters, why, detail);
    if (why) {
        if (jni::Tracing())
            jni::Trace({"class data sharing: skipped, ", why, detail.empty() ? "" : " \"", detail,
                        detail.empty() ? "" : "\""});
        return;
    }
    const bool use = Attributes(archive_) != INVALID_FILE_ATTRIBUTES;
    made_ = use ? archive_ : text::ArchiveDumpPath(archive_, GetCurrentProcessId());
    if (jni::Tracing())
        TraceArchive(use ? "using the archive" : "no archive yet, the VM writes one at its end as", made_);
    if (!use) {
        // A file left by an earlier process of the same id would make the
        // VM's dump fail, and the VM end the process.
        RemoveFile(made_);
        jni::SetVmEndAction(this);
    }
    // The start goes on without an archive whose path cannot reach the VM.
    if (!vm.AddPathOption(text::ArchiveOption(use, made_), false)) return;
    vm.optionalOptions = 1;
    // The VM's warnings about an archive would reach a console.
    if (!text::ParametersConfigureLogging(parameters)) {
        vm.AddOption(text::kArchiveLoggingOff);
        vm.optionalOptions = 2;
    }
}

void ClassArchive::VmEnded() {
    const std::wstring& made = made_;
    // A rename within the folder: a start that looks for the archive finds
    // none or a whole one, never one being written.
    if (MoveFileExW(made.c_str(), archive_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        if (jni::Tracing()) TraceArchive("archive made", archive_);
        RemoveArchivesForOtherClassPaths(archive_);
        return;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) {
        if (jni::Tracing()) TraceArchive("the VM made no archive; the next start asks again for", made);
        return;
    }
    RemoveFile(made);
    if (jni::Tracing()) {
        jni::Trace({"class data sharing: archive not moved into place (error ", text::DecimalText(error),
                    "), the one there stays: \"", archive_, "\""});
    }
}

}  // namespace tavo::jvm
