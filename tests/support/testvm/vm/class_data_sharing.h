// Class data sharing as HotSpot 17 does it with a dynamic archive: the VM
// maps an archive named by -XX:SharedArchiveFile when it is a whole one made
// on top of this runtime's default archive (classes.jsa beside the DLL)
// for the class path at hand (the one it was made with at its start, each
// file of the same size and time), and writes one for -XX:ArchiveClassesAtExit when the VM ends normally.
#pragma once

#include <string>
#include <vector>

namespace testvm {

// At JNI_CreateJavaVM, with every option: maps or refuses the archive (with
// HotSpot's warning on standard output unless -Xlog:cds=off), and ends the
// process with 1 where HotSpot ends it during initialisation (a dump without
// the default archive, with sharing off, or beside -XX:SharedArchiveFile).
void StartSharing(const std::vector<std::wstring>& options, const std::vector<std::wstring>& classPath);

// At a normal end (System.exit before the exit hook, DestroyJavaVM once the
// other threads ended), once: writes the archive that was asked for. Like
// HotSpot, ends the process with 1 when it cannot: a class path folder that
// is not empty, a file that cannot be made.
void WriteArchiveAtEnd();

}  // namespace testvm
