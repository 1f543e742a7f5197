// The rules of the per-user class archive ("Class Data Sharing"), free of
// any system call: where it lies, what it is named, whether the VM can make
// and map one with the settings at hand, and the options that ask for it.
#pragma once

#include "text/java_version.h"

#include <cstdint>
#include <string>
#include <vector>

// A runtime of feature version 13 or later, which writes an archive of the
// application's classes at its end (-XX:ArchiveClassesAtExit).
bool ArchivesClassesAtExit(const JavaVersion& version);

// The folder of the archives below the local application-data folder, ending
// in a backslash: <Product Name>\<Product Code>\, the executable's name
// (without its extension) when both are empty; an empty part is left out.
std::wstring ArchiveFolderIn(const std::wstring& localAppData, const std::wstring& executablePath,
                             const std::wstring& productName, const std::wstring& productCode);

// The archive's file name for one runtime: its version and a short hash of
// its VM library's full path, size and last write time, so that another or
// an updated runtime never meets the archive of another ("17.0.9-1a2b3c4d.jsa").
std::wstring ArchiveFileName(const JavaVersion& version, const std::wstring& vmLibraryPath,
                             std::uint64_t librarySize, std::uint64_t libraryWriteTime);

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

// The option that has the VM map the archive at path (use), or write it to
// path at its end.
std::wstring ArchiveOption(bool use, const std::wstring& path);
