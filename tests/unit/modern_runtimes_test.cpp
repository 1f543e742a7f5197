// "Search Modern Runtimes": the keys of today's vendors and JAVA_HOME, each in
// the views the registry search reads, through the selection rules of the
// JavaSoft keys.
#include "runtime/registry_search.h"
#include "runtime/release_file.h"
#include "text/runtime/runtime_version.h"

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

const wchar_t* const kClient = L"bin\\client\\jvm.dll";
const wchar_t* const kJavaDll = L"bin\\java.dll";
const wchar_t* const kJavac = L"bin\\javac.exe";
constexpr bool kX64 = sizeof(void*) == 8;

std::wstring OwnImage() { return kX64 ? e2e::X64Image() : e2e::X86Image(); }

class ModernSearch : public testing::Test {
protected:
    ModernSearch() {
        settings.jdkSource = settings.jreSource = settings.favourSource = true;
        settings.searchModernRuntimes = true;
    }
    ~ModernSearch() override { SetEnvironmentVariableW(L"JAVA_HOME", nullptr); }

    // Lays out root\name as a runtime; returns its folder (no trailing backslash).
    std::wstring Runtime(const std::wstring& name, const std::wstring& release = L"",
                         std::vector<const wchar_t*> files = {kJavaDll, kClient},
                         const std::wstring& image = OwnImage()) {
        e2e::LayOutRuntime(root / (name + L"\\"), files, image);
        if (!release.empty()) e2e::WriteTextFile(root / (name + L"\\release"), L"JAVA_VERSION=\"" + release + L"\"\n");
        return root / name;
    }

    // The selected runtime's folder relative to root and its version, or "none".
    std::wstring Selected(RegistryView view = RegistryView::Default) {
        const std::optional<JavaRuntime> runtime = SearchRegistryRuntimes(settings, view);
        if (!runtime) return L"none";
        return runtime->home.substr(root.Path().size()) + L" " + runtime->version.ToText();
    }

    e2e::TempFolder root;
    e2e::RegistryFixture registry;
    LauncherSettings settings;
};

// One vendor's layout: the key below HKEY_LOCAL_MACHINE and its value.
struct VendorCase {
    const char* name;
    const wchar_t* key;
    const wchar_t* value;
    const wchar_t* release;  // the runtime's release file, empty for none
    bool jdk;
    const wchar_t* version;  // as selected
};

struct ViewOf {
    const char* name;
    REGSAM written;
    RegistryView searched;
};

class VendorLayouts : public ModernSearch,
                      public testing::WithParamInterface<std::tuple<VendorCase, ViewOf>> {};

TEST_P(VendorLayouts, SelectedAndRefusedByTheSpecifiedRules) {
    const VendorCase& c = std::get<0>(GetParam());
    const ViewOf& view = std::get<1>(GetParam());
    registry.AddStringValue(c.key, c.value, Runtime(L"rt", c.release) + L"\\", view.written);

    EXPECT_EQ(Selected(view.searched), std::wstring(L"rt\\ ") + c.version);

    LauncherSettings base = settings;
    settings.minimumVersion = RuntimeVersionOf(c.version);
    EXPECT_NE(Selected(view.searched), L"none") << "at the minimum";
    settings.minimumVersion = JavaVersion(settings.minimumVersion.Part(0), settings.minimumVersion.Part(1) + 1, 0, 0);
    EXPECT_EQ(Selected(view.searched), L"none") << "below the minimum";

    settings = base;
    settings.jvmType = JvmType::Server;
    EXPECT_EQ(Selected(view.searched), L"none") << "a client VM for \"JVM Type\" server";

    settings = base;
    settings.favourSource = false;  // only_JRE for a JDK, only_JDK for a JRE
    settings.jdkSource = !c.jdk;
    settings.jreSource = c.jdk;
    EXPECT_EQ(Selected(view.searched), L"none") << "the other kind only";

    settings = base;
    settings.searchSun = settings.favourSun = false;  // "VM Provider" jrockit
    settings.searchJrockit = settings.favourJrockit = true;
    EXPECT_EQ(Selected(view.searched), L"none") << "JavaSoft runtimes left out";

    settings = base;
    settings.searchModernRuntimes = false;
    EXPECT_EQ(Selected(view.searched), L"none") << "setting off";
}

INSTANTIATE_TEST_SUITE_P(
    Vendors, VendorLayouts,
    testing::Combine(
        testing::Values(
            VendorCase{"AdoptiumJdk", L"Software\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI", L"Path", L"", true,
                       L"17.0.9.9"},
            VendorCase{"AdoptiumJre8", L"Software\\Eclipse Adoptium\\JRE\\8.0.392.8\\hotspot\\MSI", L"Path", L"",
                       false, L"1.8.0.392"},
            VendorCase{"EclipseFoundationJdk", L"Software\\Eclipse Foundation\\JDK\\16.0.2.7\\hotspot\\MSI", L"Path",
                       L"", true, L"16.0.2.7"},
            VendorCase{"AdoptOpenJdkOpenJ9", L"Software\\AdoptOpenJDK\\JDK\\11.0.11.9\\openj9\\MSI", L"Path", L"",
                       true, L"11.0.11.9"},
            VendorCase{"AdoptOpenJdkJre", L"Software\\AdoptOpenJDK\\JRE\\11.0.11.9\\hotspot\\MSI", L"Path", L"",
                       false, L"11.0.11.9"},
            VendorCase{"Microsoft", L"Software\\Microsoft\\JDK\\21.0.1.12\\hotspot\\MSI", L"Path", L"", true,
                       L"21.0.1.12"},
            VendorCase{"Zulu", L"Software\\Azul Systems\\Zulu\\zulu-17", L"InstallationPath", L"17.0.9", true,
                       L"17.0.9"},
            VendorCase{"Zulu32BitJre", L"Software\\Azul Systems\\Zulu 32-bit\\zulu-8-jre", L"InstallationPath",
                       L"1.8.0_392", false, L"1.8.0.392"},
            VendorCase{"LibericaWithoutReleaseFile", L"Software\\BellSoft\\Liberica\\jdk-21", L"InstallationPath",
                       L"", true, L"21.0"},
            VendorCase{"LibericaJre", L"Software\\BellSoft\\Liberica\\jre-11", L"InstallationPath", L"11.0.21",
                       false, L"11.0.21"}),
        testing::Values(ViewOf{"OwnView", e2e::kOwnRegistryView, RegistryView::Default},
                        ViewOf{"View64", KEY_WOW64_64KEY, RegistryView::Bits64})),
    [](const testing::TestParamInfo<std::tuple<VendorCase, ViewOf>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// The keys that installers write for an installation for the current user
// alone: HKCU\Software, which both registry views share, so that each pass
// takes only the VM libraries for its processor.
struct UserKeyCase {
    const char* name;
    const wchar_t* key;
    const wchar_t* version;  // as selected
};

class UserKeys : public ModernSearch, public testing::WithParamInterface<UserKeyCase> {};

TEST_P(UserKeys, EachPassTakesTheRuntimesForItsProcessor) {
    const UserKeyCase& c = GetParam();
    registry.AddStringValue(c.key, L"Path", Runtime(L"own") + L"\\", e2e::kOwnRegistryView, HKEY_CURRENT_USER);
    EXPECT_EQ(Selected(RegistryView::Default), std::wstring(L"own\\ ") + c.version);
    EXPECT_EQ(Selected(RegistryView::Bits64), kX64 ? std::wstring(L"own\\ ") + c.version : L"none");
    settings.searchModernRuntimes = false;
    EXPECT_EQ(Selected(RegistryView::Default), L"none") << "setting off";
}

// Written through the 64-bit view (as a 64-bit installer writes), the key is
// the same one for both passes.
TEST_P(UserKeys, BothViewsSeeTheSameKey) {
    const UserKeyCase& c = GetParam();
    registry.AddStringValue(c.key, L"Path", Runtime(L"own"), KEY_WOW64_64KEY, HKEY_CURRENT_USER);
    EXPECT_EQ(Selected(RegistryView::Default), std::wstring(L"own\\ ") + c.version);
}

TEST_P(UserKeys, ARuntimeForTheOtherProcessorJoinsThe64BitPass) {
    const UserKeyCase& c = GetParam();
    const std::wstring other = Runtime(L"other", L"", {kJavaDll, kClient}, kX64 ? e2e::X86Image() : e2e::X64Image());
    registry.AddStringValue(c.key, L"Path", other, e2e::kOwnRegistryView, HKEY_CURRENT_USER);
    EXPECT_EQ(Selected(RegistryView::Default), L"none");
    EXPECT_EQ(Selected(RegistryView::Bits64), kX64 ? L"none" : std::wstring(L"other\\ ") + c.version);
}

INSTANTIATE_TEST_SUITE_P(
    Vendors, UserKeys,
    testing::Values(
        UserKeyCase{"AdoptiumJdk", L"Software\\Eclipse Adoptium\\JDK\\21.0.1.12\\hotspot\\MSI", L"21.0.1.12"},
        UserKeyCase{"AdoptiumJre", L"Software\\Eclipse Adoptium\\JRE\\17.0.9.9\\hotspot\\MSI", L"17.0.9.9"},
        UserKeyCase{"EclipseFoundationJdk", L"Software\\Eclipse Foundation\\JDK\\16.0.2.7\\hotspot\\MSI",
                    L"16.0.2.7"},
        UserKeyCase{"EclipseFoundationJre", L"Software\\Eclipse Foundation\\JRE\\16.0.2.7\\hotspot\\MSI",
                    L"16.0.2.7"},
        UserKeyCase{"AdoptOpenJdk", L"Software\\AdoptOpenJDK\\JDK\\11.0.11.9\\openj9\\MSI", L"11.0.11.9"},
        UserKeyCase{"AdoptOpenJdkJre", L"Software\\AdoptOpenJDK\\JRE\\8.0.292.10\\hotspot\\MSI", L"1.8.0.292"},
        UserKeyCase{"Microsoft", L"Software\\Microsoft\\JDK\\17.0.9.8\\hotspot\\MSI", L"17.0.9.8"}),
    [](const testing::TestParamInfo<UserKeyCase>& info) { return info.param.name; });

// At equal rank the machine-wide installation comes first; a newer one for
// the user wins as any newer runtime does.
TEST_F(ModernSearch, TheUsersKeysComeAfterTheMachineWideOnes) {
    const std::wstring key = L"Software\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI";
    registry.AddStringValue(key, L"Path", Runtime(L"user"), e2e::kOwnRegistryView, HKEY_CURRENT_USER);
    registry.AddStringValue(key, L"Path", Runtime(L"machine"));
    EXPECT_EQ(Selected(), L"machine\\ 17.0.9.9");
    registry.AddStringValue(L"Software\\Eclipse Adoptium\\JDK\\21.0.1.12\\hotspot\\MSI", L"Path",
                            Runtime(L"newer"), e2e::kOwnRegistryView, HKEY_CURRENT_USER);
    EXPECT_EQ(Selected(), L"newer\\ 21.0.1.12");
}

// No layout of Azul's or BellSoft's installers for one user is known: their
// keys are read machine-wide only.
TEST_F(ModernSearch, ProductLineKeysAreReadMachineWideOnly) {
    registry.AddStringValue(L"Software\\Azul Systems\\Zulu\\zulu-17", L"InstallationPath", Runtime(L"zulu"),
                            e2e::kOwnRegistryView, HKEY_CURRENT_USER);
    EXPECT_EQ(Selected(), L"none");
}

TEST_F(ModernSearch, JavaSoftKeysKeepTheirPrecedenceAtEqualVersions) {
    registry.AddRuntime(L"Software\\JavaSoft\\JDK\\", L"17.0.9", Runtime(L"javasoft"));
    registry.AddStringValue(L"Software\\Eclipse Adoptium\\JDK\\17.0.9\\hotspot\\MSI", L"Path", Runtime(L"adoptium"));
    EXPECT_EQ(Selected(), L"javasoft\\ 17.0.9");
}

TEST_F(ModernSearch, NewerModernRuntimeWinsAndJdk8TakesItsJreFolder) {
    registry.AddRuntime(L"Software\\JavaSoft\\JRE\\", L"1.8.0_301", Runtime(L"javasoft"));
    const std::wstring jdk8 = Runtime(L"temurin8", L"", {kJavac});
    e2e::LayOutRuntime(jdk8 + L"\\jre\\", {kJavaDll, kClient});
    registry.AddStringValue(L"Software\\Eclipse Adoptium\\JDK\\8.0.392.8\\hotspot\\MSI", L"Path", jdk8);
    EXPECT_EQ(Selected(), L"temurin8\\jre\\ 1.8.0.392");
}

// JAVA_HOME

enum class Home { Runtime, NoReleaseFile, MissingFolder, Junk, OtherProcessor };

struct JavaHomeCase {
    const char* name;
    Home home;
    const wchar_t* ownPass;   // selected in the own pass
    const wchar_t* pass64;    // selected in the 64-bit pass
};

class JavaHomeRuntime : public ModernSearch, public testing::WithParamInterface<JavaHomeCase> {};

TEST_P(JavaHomeRuntime, IsTheLastCandidate) {
    const JavaHomeCase& c = GetParam();
    std::wstring value;
    switch (c.home) {
        case Home::Runtime: value = Runtime(L"home", L"11.0.2", {kJavaDll, kClient, kJavac}); break;
        case Home::NoReleaseFile: value = Runtime(L"home"); break;
        case Home::MissingFolder: value = root / L"missing"; break;
        case Home::Junk: value = L"\"<>|*?"; break;
        case Home::OtherProcessor:
            value = Runtime(L"home", L"11.0.2", {kJavaDll, kClient}, kX64 ? e2e::X86Image() : e2e::X64Image());
            break;
    }
    ASSERT_TRUE(SetEnvironmentVariableW(L"JAVA_HOME", value.c_str()));
    EXPECT_EQ(Selected(RegistryView::Default), c.ownPass);
    EXPECT_EQ(Selected(RegistryView::Bits64), c.pass64);

    settings.searchModernRuntimes = false;
    EXPECT_EQ(Selected(RegistryView::Default), L"none") << "setting off";
}

INSTANTIATE_TEST_SUITE_P(
    Homes, JavaHomeRuntime,
    testing::Values(JavaHomeCase{"Runtime", Home::Runtime, L"home\\ 11.0.2", kX64 ? L"home\\ 11.0.2" : L"none"},
                    JavaHomeCase{"NoReleaseFile", Home::NoReleaseFile, L"home\\ 0.0.0.0",
                                 kX64 ? L"home\\ 0.0.0.0" : L"none"},
                    JavaHomeCase{"MissingFolder", Home::MissingFolder, L"none", L"none"},
                    JavaHomeCase{"Junk", Home::Junk, L"none", L"none"},
                    // A 64-bit runtime is the pair's, found in the 64-bit pass;
                    // the twin takes no 32-bit one.
                    JavaHomeCase{"OtherProcessor", Home::OtherProcessor, L"none",
                                 kX64 ? L"none" : L"home\\ 11.0.2"}),
    [](const testing::TestParamInfo<JavaHomeCase>& info) { return info.param.name; });

TEST_F(ModernSearch, JavaHomeBelowTheMinimumIsRefused) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"JAVA_HOME", Runtime(L"home", L"11.0.2").c_str()));
    settings.minimumVersion = JavaVersion(17, 0, 0, 0);
    EXPECT_EQ(Selected(), L"none");
}

// Version texts of the vendors' keys and release files.

struct VersionTextCase {
    const char* text;
    JavaVersion version;
};

class RuntimeVersions : public testing::TestWithParam<VersionTextCase> {};

TEST_P(RuntimeVersions, TakeTheFormOfTheJavaSoftKeys) {
    const std::string text = GetParam().text;
    EXPECT_TRUE(RuntimeVersionOf(std::wstring(text.begin(), text.end())).Equals(GetParam().version)) << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, RuntimeVersions,
                         testing::Values(VersionTextCase{"8.0.392.8", {1, 8, 0, 392}},
                                         VersionTextCase{"zulu-8-jre", {1, 8, 0, 0}},
                                         VersionTextCase{"1.8.0_392", {1, 8, 0, 392}},
                                         VersionTextCase{"9.0.4", {9, 0, 4, 0}},
                                         VersionTextCase{"jdk-21", {21, 0, 0, 0}},
                                         VersionTextCase{"1", {1, 0, 0, 0}},
                                         VersionTextCase{"hotspot", {0, 0, 0, 0}}));

TEST(ReleaseFile, TakesTheJavaVersionLine) {
    JavaVersion version;
    EXPECT_TRUE(ParseReleaseVersion("IMPLEMENTOR=\"Azul\"\r\nJAVA_VERSION=\"17.0.9\"\r\nOS_ARCH=\"x86\"\r\n", version));
    EXPECT_TRUE(version.Equals(JavaVersion(17, 0, 9, 0)));
    EXPECT_TRUE(ParseReleaseVersion("JAVA_VERSION=\"1.8.0_392\"", version));
    EXPECT_TRUE(version.Equals(JavaVersion(1, 8, 0, 392)));
    EXPECT_FALSE(ParseReleaseVersion("JAVA_RUNTIME_VERSION=\"17.0.9+8\"\nJAVA_VERSION=\"\"\n", version));
    EXPECT_FALSE(ParseReleaseVersion("", version));
    // An editor's UTF-8 byte order mark does not hide the first key.
    EXPECT_TRUE(ParseReleaseVersion("\xEF\xBB\xBFJAVA_VERSION=\"21.0.2\"\n", version));
    EXPECT_TRUE(version.Equals(JavaVersion(21, 0, 2, 0)));
}

// The file is read up to 64 KiB; a line that the limit cuts is no line.
TEST(ReleaseFile, ALineCutByTheReadLimitIsNotRead) {
    e2e::TempFolder home;
    const std::string filler = "IMPLEMENTOR=\"" + std::string(64 * 1024 - 33, 'x') + "\"\n";
    JavaVersion version;
    // "46.0.1" would read as 46.0 where the limit falls after its "0".
    e2e::WriteBinaryFile(home / L"release", filler + "JAVA_VERSION=\"46.0.1\"\n");
    ASSERT_EQ(filler.size() + std::string("JAVA_VERSION=\"46.0").size(), 64u * 1024);
    EXPECT_FALSE(ReadReleaseVersion(home.Path() + L"\\", version));
    // Within the limit the same line is read.
    e2e::WriteBinaryFile(home / L"release", "JAVA_VERSION=\"46.0.1\"\n" + filler);
    EXPECT_TRUE(ReadReleaseVersion(home.Path() + L"\\", version));
    EXPECT_TRUE(version.Equals(JavaVersion(46, 0, 1, 0)));
}

}  // namespace
