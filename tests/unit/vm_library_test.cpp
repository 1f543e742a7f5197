#include "runtime/vm_library.h"

#include "launcher_driver.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavo::config;
using namespace tavo::runtime;

namespace {

struct ProbeCase {
    const char* name;
    JvmType jvmType;
    std::vector<const wchar_t*> present;  // VM libraries of the runtime folder
    const wchar_t* expected;              // nullptr: none found
    bool serverVm;
};

class FindVmLibraryTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(FindVmLibraryTest, TakesTheFirstExistingSubPathOfTheOrder) {
    const ProbeCase& c = GetParam();
    e2e::TempFolder home;
    for (const wchar_t* file : c.present) e2e::WriteBinaryFile(home / file, "");
    // Files that no order probes must never count.
    e2e::WriteBinaryFile(home / L"bin\\jvm.dll", "");
    e2e::WriteBinaryFile(home / L"bin\\default\\jvm.dll", "");

    const VmLibrary found = FindVmLibrary(home.Path(), c.jvmType);

    if (c.expected == nullptr) {
        EXPECT_EQ(found.path, L"");
        EXPECT_FALSE(found.serverVm);
    } else {
        EXPECT_EQ(found.path, home / c.expected);
        EXPECT_EQ(found.serverVm, c.serverVm);
    }
}

const wchar_t* const kClient = L"bin\\client\\jvm.dll";
const wchar_t* const kClassic = L"bin\\classic\\jvm.dll";
const wchar_t* const kHotspot = L"bin\\hotspot\\jvm.dll";
const wchar_t* const kServer = L"bin\\server\\jvm.dll";
const wchar_t* const kJrockit = L"bin\\jrockit\\jvm.dll";

INSTANTIATE_TEST_SUITE_P(
    ProbeOrders, FindVmLibraryTest,
    testing::Values(
        ProbeCase{"DefaultClient", JvmType::Default, {kClient}, kClient, false},
        ProbeCase{"DefaultClientBeforeAllOthers", JvmType::Default,
                  {kJrockit, kServer, kHotspot, kClassic, kClient}, kClient, false},
        ProbeCase{"DefaultClassicBeforeHotspot", JvmType::Default, {kJrockit, kServer, kHotspot, kClassic},
                  kClassic, false},
        ProbeCase{"DefaultHotspotBeforeServer", JvmType::Default, {kJrockit, kServer, kHotspot}, kHotspot, false},
        ProbeCase{"DefaultServerBeforeJrockit", JvmType::Default, {kJrockit, kServer}, kServer, true},
        ProbeCase{"DefaultJrockitLast", JvmType::Default, {kJrockit}, kJrockit, false},
        ProbeCase{"DefaultNone", JvmType::Default, {}, nullptr, false},
        ProbeCase{"ServerOnlyServer", JvmType::Server, {kClient, kServer}, kServer, true},
        ProbeCase{"ServerWithClientOnly", JvmType::Server, {kClient, kClassic, kHotspot, kJrockit}, nullptr, false},
        ProbeCase{"FavorServerWithBoth", JvmType::FavorServer, {kClient, kServer}, kServer, true},
        ProbeCase{"FavorServerWithClientOnly", JvmType::FavorServer, {kClient}, kClient, false},
        ProbeCase{"FavorServerFallsBackInDefaultOrder", JvmType::FavorServer, {kJrockit, kHotspot}, kHotspot, false},
        ProbeCase{"FavorServerNone", JvmType::FavorServer, {}, nullptr, false},
        // A folder of the order without the library, a file of a folder's
        // name and a folder in other letter case.
        ProbeCase{"FolderWithoutTheLibrary", JvmType::Default, {L"bin\\client\\other.dll", kServer}, kServer, true},
        ProbeCase{"FileNamedLikeAFolder", JvmType::Default, {L"bin\\client", L"bin\\classic.dll", kJrockit},
                  kJrockit, false},
        ProbeCase{"FolderInOtherLetterCase", JvmType::Default, {L"bin\\CLIENT\\jvm.dll", kServer}, kClient, false},
        ProbeCase{"ServerInOtherLetterCase", JvmType::Server, {L"bin\\Server\\JVM.DLL"}, kServer, true}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

// Homes whose bin is not a folder hold no library, whatever the type asks.
TEST(FindVmLibraryHomeTest, WithoutABinFolderThereIsNone) {
    e2e::TempFolder folder;
    const std::wstring withoutBin = folder / L"nobin\\";
    e2e::WriteBinaryFile(withoutBin + L"client\\jvm.dll", "");
    const std::wstring binIsAFile = folder / L"binfile\\";
    e2e::WriteBinaryFile(binIsAFile + L"bin", "");
    for (const std::wstring& home : {withoutBin, binIsAFile, folder / L"absent\\"}) {
        for (const JvmType type : {JvmType::Default, JvmType::Server, JvmType::FavorServer}) {
            EXPECT_EQ(FindVmLibrary(home, type).path, L"") << home;
        }
    }
}

}  // namespace
