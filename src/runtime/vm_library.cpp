#include "runtime/vm_library.h"

#include "base/file_search.h"
#include "text/setting_values.h"

namespace {

struct VmProbe {
    const wchar_t* folder;  // the folder in bin that holds jvm.dll
    bool serverVm;
};

constexpr VmProbe kServerProbe = {L"server", true};

// The client-first order; the server library comes fourth.
constexpr VmProbe kDefaultOrder[] = {
    {L"client", false}, {L"classic", false}, {L"hotspot", false}, kServerProbe, {L"jrockit", false}};

// The folders of bin\, listed once: only a folder that is there is probed
// for its library. Without a listing every folder is probed.
class BinFolders {
public:
    explicit BinFolders(const std::wstring& home) : listed_(ListSubfolders(home + L"bin\\", names_)) {}

    bool MayHold(const wchar_t* folder) const {
        if (!listed_) return true;
        const std::wstring wanted = folder;
        for (const std::wstring& name : names_) {
            if (EqualsIgnoringCase(name, wanted) || (name.size() == wanted.size() && !IsAscii(name))) return true;
        }
        return false;
    }

private:
    // The file system's own case rules may match such a name to an ASCII one.
    static bool IsAscii(const std::wstring& name) {
        for (wchar_t c : name) {
            if (c > 0x7F) return false;
        }
        return true;
    }

    std::vector<std::wstring> names_;
    bool listed_;
};

bool Probe(const std::wstring& home, const BinFolders& folders, const VmProbe& probe, VmLibrary& found) {
    if (!folders.MayHold(probe.folder)) return false;
    std::wstring path = home + L"bin\\" + probe.folder + L"\\jvm.dll";
    if (!PathExists(path)) return false;
    found = {path, probe.serverVm};
    return true;
}

}  // namespace

VmLibrary FindVmLibrary(const std::wstring& home, JvmType jvmType) {
    VmLibrary found;
    const BinFolders folders(home);
    if (jvmType != JvmType::Default) {
        if (Probe(home, folders, kServerProbe, found) || jvmType == JvmType::Server) return found;
    }
    for (const VmProbe& probe : kDefaultOrder) {
        // FavorServer has looked for the server library already.
        if (jvmType == JvmType::FavorServer && probe.serverVm) continue;
        if (Probe(home, folders, probe, found)) return found;
    }
    return found;
}
