#include "runtime/registry_search.h"

#include "ini_fixture.h"
#include "launcher_driver.h"
#include "registry_fixture.h"
#include "runtime_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tavo::text;
using namespace tavo::base;
using namespace tavo::config;
using namespace tavo::runtime;

namespace {

const std::wstring kJdk = L"Software\\JavaSoft\\JDK\\";
const std::wstring kJre = L"Software\\JavaSoft\\JRE\\";
const std::wstring kJavaDevelopmentKit = L"Software\\JavaSoft\\Java Development Kit\\";
const std::wstring kJavaRuntimeEnvironment = L"Software\\JavaSoft\\Java Runtime Environment\\";
const std::wstring kJrockitJre = L"Software\\JRockit\\Java Runtime Environment\\";
const std::wstring kJrockitJdk = L"Software\\JRockit\\Java Development Kit\\";
const std::wstring kIbmJre = L"Software\\IBM\\Java2 Runtime Environment\\";

const wchar_t* const kClient = L"bin\\client\\jvm.dll";
const wchar_t* const kServer = L"bin\\server\\jvm.dll";

// The flags of the "JVM Source" values.
struct SourceFlags {
    const char* value;
    bool jdk, jre, favour;
};
constexpr SourceFlags kSourceEmpty{"empty", true, true, true};
constexpr SourceFlags kFavorJdk{"favor_JDK", true, false, true};
constexpr SourceFlags kFavorJre{"favor_JRE", false, true, true};
constexpr SourceFlags kOnlyJdk{"only_JDK", true, false, false};
constexpr SourceFlags kOnlyJre{"only_JRE", false, true, false};
constexpr SourceFlags kSourceUnlisted{"unlisted", false, false, false};

// The flags of the "VM Provider" values.
struct ProviderFlags {
    const char* value;
    bool searchSun, favourSun, searchJrockit, favourJrockit, searchIbm, favourIbm;
};
constexpr ProviderFlags kProviderEmpty{"empty", true, true, false, false, false, false};
constexpr ProviderFlags kJrockit{"jrockit", false, false, true, true, false, false};
constexpr ProviderFlags kIbm{"ibm", false, false, false, false, true, true};
constexpr ProviderFlags kFavorSun{"favor_sun", true, true, true, false, true, false};
constexpr ProviderFlags kFavorJrockit{"favor_jrockit", true, false, true, true, true, false};
constexpr ProviderFlags kFavorIbm{"favor_ibm", true, false, true, false, true, true};
constexpr ProviderFlags kAny{"any", true, false, true, false, true, false};

void Apply(const SourceFlags& source, LauncherSettings& settings) {
    settings.jdkSource = source.jdk;
    settings.jreSource = source.jre;
    settings.favourSource = source.favour;
}

void Apply(const ProviderFlags& provider, LauncherSettings& settings) {
    settings.searchSun = provider.searchSun;
    settings.favourSun = provider.favourSun;
    settings.searchJrockit = provider.searchJrockit;
    settings.favourJrockit = provider.favourJrockit;
    settings.searchIbm = provider.searchIbm;
    settings.favourIbm = provider.favourIbm;
}

// Runtime folders in a temporary folder, registered by the test; settings
// as a settings file without any runtime key gives them.
class RegistrySearch : public testing::Test {
protected:
    RegistrySearch() {
        Apply(kSourceEmpty, settings);
        Apply(kProviderEmpty, settings);
    }

    // Lays out root\name with the files; returns its "JavaHome" (no
    // trailing backslash).
    std::wstring Runtime(const std::wstring& name, const std::vector<const wchar_t*>& files = {kClient}) {
        e2e::LayOutRuntime(root / (name + L"\\"), files);
        return root / name;
    }

    // The folder of the selected runtime relative to root, or "none".
    std::wstring Selected(RegistryView view = RegistryView::Default) {
        const std::optional<JavaRuntime> runtime = SearchRegistryRuntimes(settings, view);
        if (!runtime) return L"none";
        return runtime->home.compare(0, root.Path().size(), root.Path()) == 0
                   ? runtime->home.substr(root.Path().size())
                   : runtime->home;
    }

    e2e::TempFolder root;
    e2e::RegistryFixture registry;
    LauncherSettings settings;
};

// Selection by version among 1.6, 1.7 and 1.8.0_301.

struct VersionCase {
    const char* name;
    std::vector<std::wstring> preferred;
    const wchar_t* minimum;  // as the settings reader parses "Minimum Version"
    const wchar_t* maximum;  // as the settings reader parses "Maximum Version"
    const wchar_t* selected;
};

class VersionSelection : public RegistrySearch, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionSelection, SelectsByBoundsAndPreferredVersions) {
    const VersionCase& c = GetParam();
    for (const wchar_t* version : {L"1.6", L"1.7", L"1.8.0_301"}) {
        registry.AddRuntime(kJavaRuntimeEnvironment, version, Runtime(version));
    }
    settings.preferredVersions = c.preferred;
    settings.minimumVersion.Parse(c.minimum, 0);
    settings.maximumVersion.Parse(c.maximum, kVersionPartAny);

    EXPECT_EQ(Selected(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionSelection,
    testing::Values(VersionCase{"Newest", {}, L"", L"", L"1.8.0_301\\"},
                    VersionCase{"Preferred17Then16", {L"1.7", L"1.6"}, L"", L"", L"1.7\\"},
                    VersionCase{"Preferred15Then16", {L"1.5", L"1.6"}, L"", L"", L"1.6\\"},
                    VersionCase{"Preferred15Only", {L"1.5"}, L"", L"", L"1.8.0_301\\"},
                    VersionCase{"Maximum17", {}, L"", L"1.7", L"1.7\\"},
                    VersionCase{"MaximumAny", {}, L"", L"65535.65535.65535.65535", L"1.8.0_301\\"},
                    VersionCase{"PreferredAboveTheMaximum", {L"1.8"}, L"", L"1.7", L"1.7\\"},
                    VersionCase{"Minimum17Maximum17", {}, L"1.7", L"1.7", L"1.7\\"},
                    VersionCase{"MinimumAboveAll", {}, L"1.9", L"", L"none"},
                    VersionCase{"MinimumAdmitsNewer", {L"1.6"}, L"1.7", L"", L"1.8.0_301\\"}),
    [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

// A subkey name that gives no version (its numbers overflow, or it has
// none) lies within no bound; without bounds it is a runtime as any other.
struct UnparsedNameCase {
    const char* name;
    const wchar_t* minimum;
    const wchar_t* maximum;
    const wchar_t* selected;
};

class UnparsedVersionName : public RegistrySearch, public testing::WithParamInterface<UnparsedNameCase> {};

TEST_P(UnparsedVersionName, IsRefusedByEveryBound) {
    const UnparsedNameCase& c = GetParam();
    registry.AddRuntime(kJavaRuntimeEnvironment, L"99999999999999", Runtime(L"overflow"));
    registry.AddRuntime(kJavaRuntimeEnvironment, L"latest", Runtime(L"nodigits"));
    settings.minimumVersion.Parse(c.minimum, 0);
    settings.maximumVersion.Parse(c.maximum, kVersionPartAny);
    EXPECT_EQ(Selected(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnparsedVersionName,
    testing::Values(UnparsedNameCase{"Maximum12", L"", L"12", L"none"},
                    UnparsedNameCase{"Minimum11", L"11", L"", L"none"},
                    // Equal as 0.0.0.0, the first subkey of the enumeration wins.
                    UnparsedNameCase{"NoBounds", L"", L"", L"overflow\\"}),
    [](const testing::TestParamInfo<UnparsedNameCase>& info) { return info.param.name; });

// Kinds: which keys "JVM Source" visits and favours.

struct KindCase {
    SourceFlags source;
    const wchar_t* jdkNewer;  // JDK 1.8 and JRE 1.7 registered
    const wchar_t* jreNewer;  // JDK 1.7 and JRE 1.8 registered
    const wchar_t* jreOnly;   // JRE 1.7 registered
};

class KindSelection : public RegistrySearch, public testing::WithParamInterface<KindCase> {
protected:
    std::wstring SelectedWith(const wchar_t* jdkVersion, const wchar_t* jreVersion) {
        e2e::RegistryFixture entries;
        if (jdkVersion) entries.AddRuntime(kJdk, jdkVersion, root / L"jdk");
        entries.AddRuntime(kJre, jreVersion, root / L"jre");
        return Selected();
    }
};

TEST_P(KindSelection, VisitsAndFavoursTheKindsOfTheSetting) {
    const KindCase& c = GetParam();
    Runtime(L"jdk");
    Runtime(L"jre");
    Apply(c.source, settings);

    EXPECT_EQ(SelectedWith(L"1.8", L"1.7"), c.jdkNewer);
    EXPECT_EQ(SelectedWith(L"1.7", L"1.8"), c.jreNewer);
    EXPECT_EQ(SelectedWith(nullptr, L"1.7"), c.jreOnly);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindSelection,
                         testing::Values(KindCase{kSourceEmpty, L"jdk\\", L"jre\\", L"jre\\"},
                                         KindCase{kFavorJdk, L"jdk\\", L"jdk\\", L"jre\\"},
                                         KindCase{kFavorJre, L"jre\\", L"jre\\", L"jre\\"},
                                         KindCase{kOnlyJdk, L"jdk\\", L"jdk\\", L"none"},
                                         KindCase{kOnlyJre, L"jre\\", L"jre\\", L"jre\\"},
                                         KindCase{kSourceUnlisted, L"none", L"none", L"none"}),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.source.value);
                         });

// Vendors: which keys "VM Provider" visits and favours.

struct VendorCase {
    ProviderFlags provider;
    const wchar_t* selected;
};

class VendorSelection : public RegistrySearch, public testing::WithParamInterface<VendorCase> {};

TEST_P(VendorSelection, VisitsAndFavoursTheVendorsOfTheSetting) {
    const VendorCase& c = GetParam();
    registry.AddRuntime(kJavaRuntimeEnvironment, L"1.7", Runtime(L"javasoft"));
    registry.AddRuntime(kJrockitJre, L"1.8", Runtime(L"jrockit"));
    registry.AddRuntime(kIbmJre, L"1.6", Runtime(L"ibm"));
    Apply(c.provider, settings);

    EXPECT_EQ(Selected(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Vendors, VendorSelection,
                         testing::Values(VendorCase{kProviderEmpty, L"javasoft\\"},
                                         VendorCase{kJrockit, L"jrockit\\"}, VendorCase{kIbm, L"ibm\\"},
                                         VendorCase{kFavorSun, L"javasoft\\"},
                                         VendorCase{kFavorJrockit, L"jrockit\\"},
                                         VendorCase{kFavorIbm, L"ibm\\"},
                                         // On version alone.
                                         VendorCase{kAny, L"jrockit\\"}),
                         [](const testing::TestParamInfo<VendorCase>& info) {
                             return std::string(info.param.provider.value);
                         });

// The runtime folder of each vendor key: "jre\" below "JavaHome" for the
// two "Java Development Kit" keys.

struct FolderCase {
    const char* name;
    const std::wstring* key;
    const wchar_t* selected;
};

class RuntimeFolder : public RegistrySearch, public testing::WithParamInterface<FolderCase> {};

TEST_P(RuntimeFolder, FollowsTheVendorKey) {
    const FolderCase& c = GetParam();
    Runtime(L"jdk", {kClient, L"jre\\bin\\client\\jvm.dll"});
    registry.AddRuntime(*c.key, L"1.8", root / L"jdk");
    Apply(kAny, settings);

    EXPECT_EQ(Selected(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Keys, RuntimeFolder,
                         testing::Values(FolderCase{"JavaSoftJdk", &kJdk, L"jdk\\"},
                                         FolderCase{"JavaSoftJre", &kJre, L"jdk\\"},
                                         FolderCase{"JavaSoftJavaDevelopmentKit", &kJavaDevelopmentKit, L"jdk\\jre\\"},
                                         FolderCase{"JavaSoftJavaRuntimeEnvironment", &kJavaRuntimeEnvironment, L"jdk\\"},
                                         FolderCase{"JrockitJre", &kJrockitJre, L"jdk\\"},
                                         FolderCase{"JrockitJdk", &kJrockitJdk, L"jdk\\jre\\"},
                                         FolderCase{"IbmJre", &kIbmJre, L"jdk\\"}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST_F(RegistrySearch, JreFolderOfAJdkKeyMustHoldTheLibrary) {
    registry.AddRuntime(kJavaDevelopmentKit, L"1.8", Runtime(L"jdk"));
    EXPECT_EQ(Selected(), L"none");
}

TEST_F(RegistrySearch, EqualEntriesKeepTheOrderOfTheKeys) {
    Apply(kAny, settings);
    const std::vector<std::pair<const std::wstring*, const wchar_t*>> keys = {
        {&kJre, L"2"}, {&kJavaRuntimeEnvironment, L"4"}, {&kIbmJre, L"7"}, {&kJdk, L"1"}};
    for (const auto& [key, name] : keys) registry.AddRuntime(*key, L"1.8", Runtime(name));
    EXPECT_EQ(Selected(), L"1\\");
}

// "JavaHome" values of every shape; a version 1.5 entry stands behind the
// 1.8 entry under test.

struct JavaHomeCase {
    const char* name;
    DWORD type;
    std::wstring text;      // "<home>" is replaced with the runtime's folder, which
                            // the variable TAVO_TEST_JAVA_HOME holds as well
    int extraBytes;         // stray bytes after the text (odd sizes)
    const wchar_t* selected;
};

class JavaHomeValue : public RegistrySearch, public testing::WithParamInterface<JavaHomeCase> {};

TEST_P(JavaHomeValue, IsReadWithinItsData) {
    const JavaHomeCase& c = GetParam();
    const std::wstring home = Runtime(L"tested");
    ScopedEnvironment variable(L"TAVO_TEST_JAVA_HOME", home);
    registry.AddRuntime(kJre, L"1.5", Runtime(L"fallback"));
    std::wstring text = c.text;
    if (text.compare(0, 6, L"<home>") == 0) text.replace(0, 6, home);
    registry.AddJavaHomeValue(kJre, L"1.8", c.type, e2e::RegistryText(text) + std::string(c.extraBytes, 'x'));

    EXPECT_EQ(Selected(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, JavaHomeValue,
    testing::Values(JavaHomeCase{"String", REG_SZ, std::wstring(L"<home>\0", 7), 0, L"tested\\"},
                    JavaHomeCase{"ExpandableString", REG_EXPAND_SZ, std::wstring(L"<home>\0", 7), 0, L"tested\\"},
                    JavaHomeCase{"ExpandableReference", REG_EXPAND_SZ, std::wstring(L"%TAVO_TEST_JAVA_HOME%\0", 22),
                                 0, L"tested\\"},
                    JavaHomeCase{"ReferenceInAPlainString", REG_SZ, std::wstring(L"%TAVO_TEST_JAVA_HOME%\0", 22), 0,
                                 L"fallback\\"},
                    JavaHomeCase{"TrailingBackslash", REG_SZ, std::wstring(L"<home>\\\0", 8), 0, L"tested\\"},
                    JavaHomeCase{"WithoutNul", REG_SZ, L"<home>", 0, L"tested\\"},
                    JavaHomeCase{"OddSizeWithoutNul", REG_SZ, L"<home>", 1, L"tested\\"},
                    JavaHomeCase{"EndsAtTheFirstNul", REG_SZ, std::wstring(L"<home>\0\\elsewhere\0", 18), 0,
                                 L"tested\\"},
                    // Data longer than the first query takes: read again whole.
                    JavaHomeCase{"LongerThanTheFirstQuery", REG_SZ,
                                 std::wstring(L"<home>\0", 7) + std::wstring(400, L'x'), 0, L"tested\\"},
                    JavaHomeCase{"LongExpandableReference", REG_EXPAND_SZ,
                                 std::wstring(L"%TAVO_TEST_JAVA_HOME%\0", 22) + std::wstring(400, L'x'), 1,
                                 L"tested\\"},
                    JavaHomeCase{"Empty", REG_SZ, std::wstring(L"\0", 1), 0, L"fallback\\"},
                    JavaHomeCase{"NoData", REG_SZ, L"", 0, L"fallback\\"},
                    JavaHomeCase{"OneStrayByte", REG_SZ, L"", 1, L"fallback\\"},
                    JavaHomeCase{"Number", REG_DWORD, L"", 4, L"fallback\\"},
                    JavaHomeCase{"BinaryText", REG_BINARY, std::wstring(L"<home>\0", 7), 0, L"fallback\\"},
                    JavaHomeCase{"StringList", REG_MULTI_SZ, std::wstring(L"<home>\0\0", 8), 0, L"fallback\\"}),
    [](const testing::TestParamInfo<JavaHomeCase>& info) { return info.param.name; });

TEST_F(RegistrySearch, VersionKeyWithoutJavaHomeIsSkipped) {
    registry.AddVersionKey(kJre, L"1.8");
    registry.AddRuntime(kJre, L"1.5", Runtime(L"fallback"));
    EXPECT_EQ(Selected(), L"fallback\\");
}

// VM types: which library qualifies a runtime and how server VMs rank.

struct Registration {
    const std::wstring* key;
    const wchar_t* version;
    const wchar_t* name;
    std::vector<const wchar_t*> files;
};

struct VmTypeCase {
    const char* name;
    JvmType jvmType;
    std::vector<Registration> registered;
    const wchar_t* selected;
    bool serverVm;
};

class VmTypeSelection : public RegistrySearch, public testing::WithParamInterface<VmTypeCase> {};

TEST_P(VmTypeSelection, QualifiesAndRanksByTheVmLibrary) {
    const VmTypeCase& c = GetParam();
    for (const Registration& entry : c.registered) {
        registry.AddRuntime(*entry.key, entry.version, Runtime(entry.name, entry.files));
    }
    settings.jvmType = c.jvmType;

    EXPECT_EQ(Selected(), c.selected);
    const std::optional<JavaRuntime> runtime = SearchRegistryRuntimes(settings, RegistryView::Default);
    if (runtime) {
        EXPECT_EQ(runtime->serverVm, c.serverVm);
    }
}

const Registration kClientOnly18{&kJre, L"1.8", L"client", {kClient}};

INSTANTIATE_TEST_SUITE_P(
    VmTypes, VmTypeSelection,
    testing::Values(
        VmTypeCase{"ServerWithClientOnly", JvmType::Server, {kClientOnly18}, L"none", false},
        VmTypeCase{"ServerTakesTheServerLibrary", JvmType::Server,
                   {kClientOnly18, {&kJre, L"1.6", L"server", {kServer}}}, L"server\\", true},
        VmTypeCase{"DefaultRanksByVersion", JvmType::Default,
                   {kClientOnly18, {&kJre, L"1.6", L"both", {kClient, kServer}}}, L"client\\", false},
        VmTypeCase{"FavorServerWithBoth", JvmType::FavorServer,
                   {kClientOnly18, {&kJre, L"1.6", L"both", {kClient, kServer}}}, L"both\\", true},
        VmTypeCase{"FavorServerWithClientOnly", JvmType::FavorServer, {kClientOnly18}, L"client\\", false},
        // The "Java Runtime Environment" key is probed client first even
        // then, so its runtime does not rank as a server VM.
        VmTypeCase{"FavorServerProbesTheJavaRuntimeEnvironmentKeyClientFirst", JvmType::FavorServer,
                   {{&kJavaRuntimeEnvironment, L"1.8", L"both", {kClient, kServer}},
                    {&kJre, L"1.6", L"server", {kServer}}},
                   L"server\\", true}),
    [](const testing::TestParamInfo<VmTypeCase>& info) { return info.param.name; });

// Registry views: the default view is the process's own.

struct ViewCase {
    const char* name;
    REGSAM writtenIn;
    RegistryView searched;
    bool found;
};

class RegistryViews : public RegistrySearch, public testing::WithParamInterface<ViewCase> {};

TEST_P(RegistryViews, SearchSeesOnlyItsView) {
    const ViewCase& c = GetParam();
    registry.AddRuntime(kJavaRuntimeEnvironment, L"1.8", Runtime(L"jre"), c.writtenIn);
    EXPECT_EQ(Selected(c.searched), c.found ? L"jre\\" : L"none");
}

constexpr bool kX64 = sizeof(void*) == 8;

INSTANTIATE_TEST_SUITE_P(
    Views, RegistryViews,
    testing::Values(ViewCase{"View64SearchedInDefault", KEY_WOW64_64KEY, RegistryView::Default, kX64},
                    ViewCase{"View64SearchedIn64", KEY_WOW64_64KEY, RegistryView::Bits64, true},
                    ViewCase{"View32SearchedInDefault", KEY_WOW64_32KEY, RegistryView::Default, !kX64},
                    ViewCase{"View32SearchedIn64", KEY_WOW64_32KEY, RegistryView::Bits64, false}),
    [](const testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

}  // namespace
