// "Class Data Sharing": the per-user archive of the application's classes,
// which a runtime of version 13 or later writes at the end of a start and
// maps at the next, so that it loads its classes faster.
#pragma once

#include "jni/vm_init_args.h"

#include <string>
#include <vector>

namespace tavo::jvm {

class VmSession;

struct ClassArchiveRequest {
    bool wanted = false;  // "Class Data Sharing" is "yes"
    std::wstring vmLibraryPath;
    std::wstring productName, productCode;
    std::wstring executable;  // the launcher's path
};

// The archive of one start: the one it maps, or the one its VM writes at its
// end and that then goes into place.
class ClassArchive final : private jni::VmEndAction {
public:
    // When wanted and the runtime and settings allow it (the trace says why
    // not), appends the archive's options to the session as its optional
    // ones: with the archive in place the VM maps it; without, the VM writes
    // one of this process at its end, which this object then moves into
    // place as the VM's end action. classPath is the java.class.path text,
    // parameters the VM parameters.
    void AddOptions(VmSession& vm, const ClassArchiveRequest& request, const std::wstring& classPath,
                    const std::vector<std::wstring>& parameters);

private:
    // Runs once, on the thread that ends the VM normally.
    void VmEnded() override;

    std::wstring archive_;
    std::wstring made_;  // what the VM writes at its end
};

}  // namespace tavo::jvm
