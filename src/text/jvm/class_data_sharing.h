// The rules of the per-user class archive ("Class Data Sharing"), free of
// any system call: where it lies, what it is named, whether the VM can make
// and map one with the settings at hand, and the options that ask for it.
#pragma once

#include "text/runtime/java_version.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::text {

// A runtime of feature version 13 or later, which writes an archive of the
// application's classes at its end (-XX:ArchiveClassesAtExit).
bool ArchivesClassesAtExit(const JavaVersion& version);

// The folder of the archives below the local application-data folder, ending
// in a backslash: <Product Name>\<Product Code>\, the executable's name
// (without its extension) when both are empty; an empty part is left out.
std::wstring ArchiveFolderIn(const std::wstring& localAppData, const std::wstring& executablePath,
                             const std::wstring& productName, const std::wstring& productCode);

// A short hash of files, each by its full path, size and last write time
// (FNV-1a, folded to 32 bits).
class FileHash {
public:
    void Add(const std::wstring& path, std::uint64_t size, std::uint64_t writeTime);
    // Appends the hash as eight lowercase hexadecimal digits.
    void AppendTo(std::wstring& text) const;

private:
    void AddBytes(std::uint64_t value, int bytes);
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

// The archive's file name: the runtime's version, the hash of its VM library
// and the hash of the class path's entries, so that neither another or an
// updated runtime nor an updated application meets an archive made for
// another ("17.0.9-1a2b3c4d-5e6f7a8b.jsa").
std::wstring ArchiveFileName(const JavaVersion& version, const FileHash& vmLibrary, const FileHash& classPath);

// Whether fileName is an archive of the same runtime as archiveFileName made
// for another class path: they differ only in the class path's hash.
bool IsArchiveForOtherClassPath(const std::wstring& fileName, const std::wstring& archiveFileName);

// The file a start that makes the archive has the VM write, beside the
// archive and of this process alone: the archive's path, "." and the process
// id, ".tmp".
std::wstring ArchiveDumpPath(const std::wstring& archivePath, unsigned long processId);

// Why the VM parameters leave no room for the launcher's archive: one that
// names an archive or a class list, or switches sharing off or to one of its
// other modes (the VM would end the process on both options at once); null
// when none does.
const char* ParameterBlockingArchive(const std::vector<std::wstring>& parameters);

// Whether the VM parameters configure the VM's logging themselves (an
// "-Xlog" option): the launcher then leaves its logging as they say.
bool ParametersConfigureLogging(const std::vector<std::wstring>& parameters);

// The option that keeps the VM's warnings about the archive off a console:
// all of its archive logging, since HotSpot warns of an archive made for
// another class path under [cds,dynamic], which -Xlog:cds=off leaves on.
inline constexpr wchar_t kArchiveLoggingOff[] = L"-Xlog:cds*=off";

// The option that has the VM map the archive at path (use), or write it to
// path at its end.
std::wstring ArchiveOption(bool use, const std::wstring& path);

}  // namespace tavo::text
