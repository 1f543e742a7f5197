#include "runtime/vm_library.h"

#include "base/file_search.h"

namespace tavo::runtime {

namespace {

struct VmProbe {
    const wchar_t* folder;  // the folder in bin that holds jvm.dll
    bool serverVm;
};

constexpr VmProbe kServerProbe = {L"server", true};

// The client-first order; the server library comes fourth.
constexpr VmProbe kDefaultOrder[] = {
    {L"client", false}, {L"classic", false}, {L"hotspot", false}, kServerProbe, {L"jrockit", false}};

bool Probe(const std::wstring& home, const VmProbe& probe, VmLibrary& found) {
    std::wstring path = home;
    path.append(L"bin\\").append(probe.folder).append(L"\\jvm.dll");
    if (!base::PathExists(path)) return false;
    found = {path, probe.serverVm};
    return true;
}

}  // namespace

VmLibrary FindVmLibrary(const std::wstring& home, config::JvmType jvmType) {
    VmLibrary found;
    // A home without a bin folder, as a registry search meets many, needs
    // one look instead of a probe for each library.
    if (base::PathMissing(home + L"bin")) return found;
    if (jvmType != config::JvmType::Default) {
        if (Probe(home, kServerProbe, found) || jvmType == config::JvmType::Server) return found;
    }
    for (const VmProbe& probe : kDefaultOrder) {
        // FavorServer has looked for the server library already.
        if (jvmType == config::JvmType::FavorServer && probe.serverVm) continue;
        if (Probe(home, probe, found)) return found;
    }
    return found;
}

}  // namespace tavo::runtime
