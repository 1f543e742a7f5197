#include "runtime/modern_runtimes.h"

#include "base/environment_text.h"
#include "base/file_search.h"
#include "runtime/image_machine.h"
#include "base/start_trace.h"
#include "runtime/candidate_trace.h"
#include "runtime/local_runtime.h"
#include "runtime/release_file.h"
#include "runtime/vm_library.h"
#include "text/paths/path_rules.h"
#include "text/runtime/pe_header.h"
#include "text/runtime/runtime_version.h"
#include "text/settings/setting_values.h"

#include <cstdint>
#include <optional>

namespace tavo::runtime {

namespace {

enum class KeyLayout : unsigned char {
    // <key>\<version>\<JVM, such as hotspot or openj9>\MSI with the folder in
    // "Path": the installers of Eclipse Adoptium and of Microsoft.
    VersionJvmMsi,
    // <key>\<product line, such as zulu-17, zulu-17-jre, jdk-17 or jre-17>
    // with the folder in "InstallationPath": Azul Zulu, BellSoft Liberica.
    ProductLine,
};

struct ModernKey {
    const wchar_t* path;  // below the root, ending in a backslash
    KeyLayout layout;
    RuntimeKind kind;  // VersionJvmMsi only; a product line names its kind
    bool lastOfVendor;  // the vendor's keys for one user are read after this one
};

const ModernKey kModernKeys[] = {
    {L"Software\\Eclipse Adoptium\\JDK\\", KeyLayout::VersionJvmMsi, RuntimeKind::Jdk, false},
    {L"Software\\Eclipse Adoptium\\JRE\\", KeyLayout::VersionJvmMsi, RuntimeKind::Jre, true},
    {L"Software\\Eclipse Foundation\\JDK\\", KeyLayout::VersionJvmMsi, RuntimeKind::Jdk, false},
    {L"Software\\Eclipse Foundation\\JRE\\", KeyLayout::VersionJvmMsi, RuntimeKind::Jre, true},
    {L"Software\\AdoptOpenJDK\\JDK\\", KeyLayout::VersionJvmMsi, RuntimeKind::Jdk, false},
    {L"Software\\AdoptOpenJDK\\JRE\\", KeyLayout::VersionJvmMsi, RuntimeKind::Jre, true},
    {L"Software\\Microsoft\\JDK\\", KeyLayout::VersionJvmMsi, RuntimeKind::Jdk, true},
    {L"Software\\Azul Systems\\Zulu\\", KeyLayout::ProductLine, RuntimeKind::Jdk, false},
    {L"Software\\Azul Systems\\Zulu 32-bit\\", KeyLayout::ProductLine, RuntimeKind::Jdk, true},
    {L"Software\\BellSoft\\Liberica\\", KeyLayout::ProductLine, RuntimeKind::Jdk, true},
};

// Whether the vendor's installer also writes the key under HKCU, for an
// installation for the current user alone: the layout of the Adoptium
// installer (which Microsoft's is built from too; Root="HKMU" in its WiX
// sources).
bool IsWrittenForOneUser(const ModernKey& key) { return key.layout == KeyLayout::VersionJvmMsi; }

// Where a candidate comes from. Both views see the current user's keys and
// JAVA_HOME: each pass takes from them only VM libraries for its processor.
enum class Source : unsigned char { MachineKey, UserKey, JavaHome };

struct Candidate {
    Source from;
    std::wstring source;  // the key below its root; empty for JAVA_HOME
    std::wstring folder;  // as registered; empty when nothing was registered
    text::JavaVersion version;
    RuntimeKind kind;
};

struct Qualified {
    JavaRuntime runtime;
    std::wstring vmLibrary;
};

// The kind, bounds and VM library rules of the registry search, with the
// JavaSoft vendor rules; outcome tells why.
std::optional<Qualified> Qualify(const Candidate& candidate, const config::LauncherSettings& settings,
                                 const char*& outcome) {
    outcome = outcome::kKindNotWanted;
    if (!settings.favourSource && !IsKindWanted(candidate.kind, settings)) return std::nullopt;
    outcome = outcome::kNoFolder;
    if (candidate.folder.empty()) return std::nullopt;
    outcome = outcome::kNoRuntime;
    const std::wstring home = FindRuntimeIn(text::WithTrailingBackslash(candidate.folder));
    if (home.empty()) return std::nullopt;
    outcome = BoundsRefusal(candidate.version);
    if (!IsWithinVersionBounds(candidate.version, settings)) return std::nullopt;
    outcome = outcome::kNoVmLibrary;
    const VmLibrary library = FindVmLibrary(home, settings.jvmType);
    if (library.path.empty()) return std::nullopt;
    outcome = outcome::kTaken;
    const bool favoured = IsKindWanted(candidate.kind, settings) && settings.favourSun;
    return Qualified{{candidate.version, home, library.serverVm, favoured}, library.path};
}

// Whether a VM library suits the pass: the own view hosts this executable's
// processor, the 64-bit view the pair's.
bool SuitsPass(const std::wstring& vmLibrary, base::RegistryView view) {
    const ImageMachine image = ReadImageMachine(vmLibrary);
    if (!image.valid) return false;
    return view == base::RegistryView::Bits64 ? image.machine != text::kMachineX86 : image.machine == text::kOwnMachine;
}

// Appends the candidate's runtime when it qualifies, and traces it.
void Consider(const Candidate& candidate, const config::LauncherSettings& settings, base::RegistryView view,
              std::vector<JavaRuntime>& runtimes) {
    const char* outcome = nullptr;
    std::optional<Qualified> qualified = Qualify(candidate, settings, outcome);
    if (qualified && candidate.from != Source::MachineKey && !SuitsPass(qualified->vmLibrary, view)) {
        qualified.reset();
        outcome = outcome::kOtherProcessor;
    }
    if (qualified) runtimes.push_back(qualified->runtime);
    if (!jni::Tracing()) return;
    const bool home = candidate.from == Source::JavaHome;
    TraceCandidate(home ? std::wstring(L"JAVA_HOME")
                        : RegistrySource(candidate.from == Source::UserKey ? base::RegistryRoot::User
                                                                           : base::RegistryRoot::Machine,
                                         candidate.source, view),
                   !home                                ? ""
                   : view == base::RegistryView::Bits64 ? " (64-bit pass)"
                                                        : " (own pass)",
                   candidate.folder, candidate.version, candidate.kind, RuntimeVendor::JavaSoft, outcome);
}

Source KeySource(base::RegistryRoot root) {
    return root == base::RegistryRoot::User ? Source::UserKey : Source::MachineKey;
}

bool NamesJre(const std::wstring& name) { return text::LowerAscii(name).find(L"jre") != std::wstring::npos; }

void CollectVersionJvmMsi(const ModernKey& key, base::RegistryRoot root, const config::LauncherSettings& settings,
                          base::RegistryView view, std::vector<JavaRuntime>& runtimes) {
    base::UniqueKey vendorKey;
    for (const std::wstring& version : base::ReadSearchedKey(root, key.path, view, vendorKey)) {
        base::UniqueKey versionKey = base::OpenRegistryKey(vendorKey.Get(), version.c_str(), view);
        if (!versionKey) continue;
        for (const std::wstring& jvm : base::SubkeyNames(versionKey.Get())) {
            std::wstring msiPath = jvm;
            msiPath.append(L"\\MSI");
            base::UniqueKey msiKey = base::OpenRegistryKey(versionKey.Get(), msiPath.c_str(), view);
            Candidate candidate{KeySource(root), key.path, std::wstring(), text::RuntimeVersionOf(version), key.kind};
            candidate.source.append(version).append(L"\\").append(msiPath);
            // Without the value the folder stays empty, which the candidate's check refuses.
            if (msiKey) static_cast<void>(base::ReadStringValue(msiKey.Get(), L"Path", candidate.folder));
            Consider(candidate, settings, view, runtimes);
        }
    }
}

void CollectProductLines(const ModernKey& key, base::RegistryRoot root, const config::LauncherSettings& settings,
                         base::RegistryView view, std::vector<JavaRuntime>& runtimes) {
    base::UniqueKey vendorKey;
    for (const std::wstring& line : base::ReadSearchedKey(root, key.path, view, vendorKey)) {
        base::UniqueKey lineKey = base::OpenRegistryKey(vendorKey.Get(), line.c_str(), view);
        Candidate candidate{KeySource(root), key.path + line, std::wstring(), text::JavaVersion(),
                            NamesJre(line) ? RuntimeKind::Jre : RuntimeKind::Jdk};
        if (lineKey) static_cast<void>(base::ReadStringValue(lineKey.Get(), L"InstallationPath", candidate.folder));
        // The key names only the feature release; the runtime itself says which update it is.
        if (candidate.folder.empty() ||
            !ReadReleaseVersion(text::WithTrailingBackslash(candidate.folder), candidate.version)) {
            candidate.version = text::RuntimeVersionOf(line);
        }
        Consider(candidate, settings, view, runtimes);
    }
}

void CollectFromKey(const ModernKey& key, base::RegistryRoot root, const config::LauncherSettings& settings,
                    base::RegistryView view, std::vector<JavaRuntime>& runtimes) {
    if (key.layout == KeyLayout::VersionJvmMsi) {
        CollectVersionJvmMsi(key, root, settings, view, runtimes);
    } else {
        CollectProductLines(key, root, settings, view, runtimes);
    }
}

void CollectJavaHome(const config::LauncherSettings& settings, base::RegistryView view,
                     std::vector<JavaRuntime>& runtimes) {
    Candidate candidate{Source::JavaHome, std::wstring(), base::EnvironmentValue(L"JAVA_HOME"), text::JavaVersion(),
                        RuntimeKind::Jre};
    if (!candidate.folder.empty()) {
        const std::wstring folder = text::WithTrailingBackslash(candidate.folder);
        if (base::PathExists(folder + L"bin\\javac.exe")) candidate.kind = RuntimeKind::Jdk;
        // Without a release file the version stays unknown.
        static_cast<void>(ReadReleaseVersion(folder, candidate.version));
    }
    Consider(candidate, settings, view, runtimes);
}

}  // namespace

void TraceUnreadModernKeys(base::RegistryView view) {
    std::wstring present;
    for (const ModernKey& key : kModernKeys) {
        for (base::RegistryRoot root : {base::RegistryRoot::Machine, base::RegistryRoot::User}) {
            if (root == base::RegistryRoot::User && !IsWrittenForOneUser(key)) continue;
            if (base::OpenRegistryKey(base::RootKey(root), key.path, view)) {
                present.append(L" ").append(base::RootName(root)).append(key.path);
            }
        }
    }
    if (!present.empty()) {
        jni::Trace({"registry keys of modern runtimes not read, \"Search Modern Runtimes\" is not 'yes'",
                    view == base::RegistryView::Bits64 ? " (64-bit view):" : " (own view):", present});
    }
}

void CollectModernRuntimes(const config::LauncherSettings& settings, base::RegistryView view,
                           std::vector<JavaRuntime>& runtimes) {
    if (!settings.searchSun && !settings.favourSun) {
        if (jni::Tracing()) jni::Trace({"modern runtimes not searched: \"VM Provider\" leaves out JavaSoft runtimes"});
        return;
    }
    // Each vendor's keys under HKLM, then those it writes for one user.
    const ModernKey* vendorStart = kModernKeys;
    for (const ModernKey& key : kModernKeys) {
        CollectFromKey(key, base::RegistryRoot::Machine, settings, view, runtimes);
        if (!key.lastOfVendor) continue;
        for (; vendorStart <= &key; ++vendorStart) {
            if (IsWrittenForOneUser(*vendorStart)) {
                CollectFromKey(*vendorStart, base::RegistryRoot::User, settings, view, runtimes);
            }
        }
    }
    CollectJavaHome(settings, view, runtimes);
}

}  // namespace tavo::runtime
