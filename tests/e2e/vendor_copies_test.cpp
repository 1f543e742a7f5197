// The copies a vendor ships (made by support/vendor/make_copies.sh): a
// branded copy keeps every resource but its icon and version byte for byte,
// shows the new icon and version strings, and starts; so do the signed copy
// and the signed copy with an appended jar, which heads the class path.
#include "base/win_handles.h"
#include "executable_resources.h"
#include "test_paths.h"
#include "vm_scenario.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace tavo::base;

namespace {

std::wstring VendorFile(const std::wstring& name) { return std::wstring(testpaths::kVendorDir) + L"\\" + name; }

// A resource's type and name as text (numbers as "#n"), and its language.
using ResourceId = std::tuple<std::wstring, std::wstring, WORD>;

std::wstring ResourceName(LPCWSTR name) {
    return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
}

struct ResourceWalk {
    HMODULE module;
    std::map<ResourceId, std::string> resources;
    std::wstring type, name;
};

BOOL CALLBACK OnLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR context) {
    auto* walk = reinterpret_cast<ResourceWalk*>(context);
    HRSRC found = FindResourceExW(module, type, name, language);
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    walk->resources[{walk->type, walk->name, language}] = std::string(data, SizeofResource(module, found));
    return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) {
    auto* walk = reinterpret_cast<ResourceWalk*>(context);
    walk->name = ResourceName(name);
    EnumResourceLanguagesW(module, type, name, OnLanguage, context);
    return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR context) {
    auto* walk = reinterpret_cast<ResourceWalk*>(context);
    walk->type = ResourceName(type);
    EnumResourceNamesW(module, type, OnName, context);
    return TRUE;
}

// Every resource of an executable with its bytes.
std::map<ResourceId, std::string> Resources(const std::wstring& path) {
    UniqueModule module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    EXPECT_TRUE(module) << path;
    ResourceWalk walk{module.Get(), {}, {}, {}};
    if (module) EnumResourceTypesW(module.Get(), OnType, reinterpret_cast<LONG_PTR>(&walk));
    return walk.resources;
}

const std::wstring kIconType = ResourceName(RT_ICON);
const std::wstring kGroupIconType = ResourceName(RT_GROUP_ICON);
const std::wstring kVersionType = ResourceName(RT_VERSION);

// What branding must leave alone: every resource but the icon images, with
// the icon group and the version resource kept by name and language only.
std::map<ResourceId, std::string> Untouchable(const std::map<ResourceId, std::string>& resources) {
    std::map<ResourceId, std::string> kept;
    for (const auto& [id, data] : resources) {
        const std::wstring& type = std::get<0>(id);
        if (type == kIconType) continue;
        kept[id] = type == kGroupIconType || type == kVersionType ? "" : data;
    }
    return kept;
}

class BrandedCopyTest : public ::testing::TestWithParam<std::pair<std::wstring, std::wstring>> {};

std::string Describe(const ResourceId& id) {
    const std::wstring text = std::get<0>(id) + L"/" + std::get<1>(id) + L"/" + std::to_wstring(std::get<2>(id));
    return std::string(text.begin(), text.end());
}

TEST_P(BrandedCopyTest, KeepsEveryResourceButIconAndVersionByteForByte) {
    const auto original = Untouchable(Resources(GetParam().first));
    const auto branded = Untouchable(Resources(GetParam().second));
    // The same resources in the same language (one icon group, one version
    // resource, German), and every other one (string table, dialogs,
    // manifest) unchanged.
    int strings = 0;
    for (const auto& [id, data] : original) {
        strings += std::get<0>(id) == ResourceName(RT_STRING);
        const auto copy = branded.find(id);
        if (copy == branded.end()) {
            ADD_FAILURE() << "resource " << Describe(id) << " is gone";
        } else {
            EXPECT_TRUE(copy->second == data) << "resource " << Describe(id) << " changed";
        }
    }
    for (const auto& entry : branded) EXPECT_TRUE(original.count(entry.first)) << "resource " << Describe(entry.first) << " was added";
    EXPECT_GT(strings, 0);
}

INSTANTIATE_TEST_SUITE_P(BothProcessors, BrandedCopyTest,
                         ::testing::Values(std::make_pair(e2e::LauncherExe(), VendorFile(L"Tool.exe")),
                                           std::make_pair(e2e::Launcher64Exe(), VendorFile(L"Tool64.exe"))));

// The colour in the middle of the large icon that the shell extracts.
COLORREF ShellIconCentre(const std::wstring& path) {
    HICON large = nullptr;
    if (ExtractIconExW(path.c_str(), 0, &large, nullptr, 1) != 1 || !large) {
        ADD_FAILURE() << "no icon in " << std::string(path.begin(), path.end());
        return CLR_INVALID;
    }
    const COLORREF centre = e2e::IconCentre(large, 32);
    DestroyIcon(large);
    return centre;
}

TEST(VendorCopiesTest, BrandedCopyShowsTheNewIconAndVersion) {
    const std::wstring branded = VendorFile(L"Tool.exe");
    // brand.ico is a plain square of this colour; the launcher's own icon is not.
    EXPECT_EQ(ShellIconCentre(branded), RGB(0xE0, 0x40, 0x10));
    EXPECT_NE(ShellIconCentre(e2e::LauncherExe()), RGB(0xE0, 0x40, 0x10));

    const std::string block = e2e::VersionBlock(branded);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(e2e::VersionString(block, L"ProductName"), L"Beispiel Werkzeug");
    EXPECT_EQ(e2e::VersionString(block, L"CompanyName"), L"Beispiel GmbH");
    EXPECT_EQ(e2e::VersionString(block, L"FileDescription"), L"Werkzeug f\u00fcr Beispiele");
    EXPECT_EQ(e2e::VersionString(block, L"FileVersion"), L"2.3.4.5");
    EXPECT_EQ(e2e::VersionString(block, L"ProductVersion"), L"2.3.0.0");
    EXPECT_EQ(e2e::VersionString(block, L"OriginalFilename"), L"Tool.exe");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020003u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00040005u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020003u);
}

// The size of the certificate table an Authenticode signature adds.
DWORD CertificateTableSize(const std::wstring& path) {
    const std::string image = e2e::ReadBinaryFile(path);
    const auto offset = *reinterpret_cast<const LONG*>(image.data() + 0x3C);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + offset);
    return headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_SECURITY].Size;
}

class ShippedCopyStartTest : public ::testing::TestWithParam<std::wstring> {};

TEST_P(ShippedCopyStartTest, StartsTheApplication) {
    e2e::VmScenario vm(testvm::Variant::Full, L"bin\\client\\jvm.dll", VendorFile(GetParam()));
    vm.Configure();
    const e2e::RunResult result = vm.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    EXPECT_TRUE(vm.Log().First(L"ARGS")) << vm.Log().Describe(L"OPTION");
    EXPECT_EQ(vm.Violations(), L"");
}

INSTANTIATE_TEST_SUITE_P(BrandedAndSigned, ShippedCopyStartTest,
                         ::testing::Values(L"Tool.exe", L"Tool-signed.exe", L"Tool-jar-signed.exe"));

TEST(VendorCopiesTest, SigningAddsACertificateTableAndNothingElseToTheResources) {
    EXPECT_EQ(CertificateTableSize(VendorFile(L"Tool.exe")), 0u);
    EXPECT_GT(CertificateTableSize(VendorFile(L"Tool-signed.exe")), 0u);
    EXPECT_EQ(Resources(VendorFile(L"Tool-signed.exe")), Resources(VendorFile(L"Tool.exe")));
}

// Branded, jar appended, then signed: with "Embedded Jar" the executable
// itself is the first class path entry, and the start runs main.
TEST(VendorCopiesTest, SignedCopyWithAppendedJarHeadsTheClassPath) {
    e2e::VmScenario vm(testvm::Variant::Full, L"bin\\client\\jvm.dll", VendorFile(L"Tool-jar-signed.exe"));
    vm.Configure(L"", L"Embedded Jar=Yes\r\n");
    const e2e::RunResult result = vm.Run();
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    std::wstring classPath;
    for (const testvm::Record& option : vm.Log().All(L"OPTION")) {
        if (option.Get(L"string").rfind(L"-Djava.class.path=", 0) == 0) classPath = option.Get(L"string");
    }
    EXPECT_EQ(classPath.rfind(L"-Djava.class.path=" + vm.launcher.ExePath() + L";", 0), 0u) << classPath;
    EXPECT_TRUE(vm.Log().First(L"ARGS"));
    // The copy that ran is the signed one with the jar inside.
    EXPECT_EQ(e2e::ReadBinaryFile(vm.launcher.ExePath()), e2e::ReadBinaryFile(VendorFile(L"Tool-jar-signed.exe")));
}

}  // namespace
