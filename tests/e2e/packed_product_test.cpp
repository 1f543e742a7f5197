// The sample product as tavo-pack packs it (the pack_tool fixture: both
// kinds, both processors, icon, splash, a bundled 64-bit test VM, signed),
// seen through Windows' own resource, version and profile functions, and
// started: each x86 executable hands the start to the x64 one of its kind,
// which runs main from the product's jar and gives its exit code back.
#include "base/win_handles.h"
#include "executable_resources.h"
#include "launcher_driver.h"
#include "splash_fixture.h"
#include "test_paths.h"
#include "testvm_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tavo::base;

namespace {

std::wstring ProductFile(const std::wstring& name) { return std::wstring(testpaths::kPackedProductDir) + L"\\" + name; }

const wchar_t* const kExecutables[] = {L"Greeter.exe", L"Greeter.com", L"Greeter64.exe", L"Greeter64.com"};

std::string Resource(HMODULE module, LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    return std::string(static_cast<const char*>(LockResource(LoadResource(module, found))), SizeofResource(module, found));
}

class PackedExecutableTest : public testing::TestWithParam<const wchar_t*> {};

TEST_P(PackedExecutableTest, CarriesTheDescriptionsVersionStrings) {
    const std::wstring path = ProductFile(GetParam());
    const std::string block = e2e::VersionBlock(path);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(e2e::VersionString(block, L"ProductName"), L"Tavo Greeter");
    EXPECT_EQ(e2e::VersionString(block, L"CompanyName"), L"Example Ltd");
    EXPECT_EQ(e2e::VersionString(block, L"FileDescription"), L"Greets whoever asks");
    EXPECT_EQ(e2e::VersionString(block, L"LegalCopyright"), L"Copyright (C) 2027 Example Ltd");
    EXPECT_EQ(e2e::VersionString(block, L"FileVersion"), L"1.2.0");
    EXPECT_EQ(e2e::VersionString(block, L"ProductVersion"), L"1.2.0");
    EXPECT_EQ(e2e::VersionString(block, L"OriginalFilename"), GetParam());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010002u);
}

// Icon group 1 lists the four sizes; each frame, found as the shell finds
// it, shows the picture's colour at its centre.
TEST_P(PackedExecutableTest, HasTheIconFramesFromThePicture) {
    UniqueModule module(LoadLibraryExW(ProductFile(GetParam()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    const std::string group = Resource(module.Get(), RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u);
    const auto* directory = reinterpret_cast<const WORD*>(group.data());
    ASSERT_EQ(directory[2], 4);
    std::vector<int> sizes;
    for (int i = 0; i < directory[2]; ++i) {
        const auto* entry = reinterpret_cast<const BYTE*>(group.data() + 6 + 14 * i);
        sizes.push_back(entry[0] ? entry[0] : 256);
    }
    EXPECT_EQ(sizes, (std::vector<int>{256, 48, 32, 16}));
    for (int size : {256, 48, 32, 16}) {
        const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(const_cast<char*>(group.data())), TRUE,
                                                   size, size, LR_DEFAULTCOLOR);
        std::string frame = Resource(module.Get(), RT_ICON, MAKEINTRESOURCEW(id));
        ASSERT_FALSE(frame.empty()) << size;
        HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(frame.data()), static_cast<DWORD>(frame.size()),
                                              TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(e2e::IconCentre(icon, size), RGB(0x20, 0x60, 0xC0)) << size;
        DestroyIcon(icon);
    }
}

// The execution level of the description; every other manifest entry as
// the launcher's own.
TEST_P(PackedExecutableTest, AsksForTheExecutionLevelAndKeepsTheRestOfTheManifest) {
    const std::wstring name = GetParam();
    const bool x64 = name.find(L"64") != std::wstring::npos;
    const bool console = name.find(L".com") != std::wstring::npos;
    const std::wstring launcher = x64 ? (console ? e2e::Launcher64ConsoleExe() : e2e::Launcher64Exe())
                                      : (console ? e2e::LauncherConsoleExe() : e2e::LauncherExe());
    UniqueModule packed(LoadLibraryExW(ProductFile(name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    UniqueModule original(LoadLibraryExW(launcher.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(packed && original);
    std::string manifest = Resource(original.Get(), RT_MANIFEST, MAKEINTRESOURCEW(1));
    const size_t level = manifest.find("level=\"asInvoker\"");
    ASSERT_NE(level, std::string::npos) << manifest;
    manifest.replace(level, 17, "level=\"highestAvailable\"");
    EXPECT_EQ(Resource(packed.Get(), RT_MANIFEST, MAKEINTRESOURCEW(1)), manifest);
}

TEST_P(PackedExecutableTest, IsSigned) {
    const std::string image = e2e::ReadBinaryFile(ProductFile(GetParam()));
    const auto offset = *reinterpret_cast<const LONG*>(image.data() + 0x3C);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(image.data() + offset);
    const IMAGE_DATA_DIRECTORY* directories = headers->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC
        ? reinterpret_cast<const IMAGE_NT_HEADERS64*>(headers)->OptionalHeader.DataDirectory
        : reinterpret_cast<const IMAGE_NT_HEADERS32*>(headers)->OptionalHeader.DataDirectory;
    EXPECT_GT(directories[IMAGE_DIRECTORY_ENTRY_SECURITY].Size, 0u);
}

INSTANTIATE_TEST_SUITE_P(Product, PackedExecutableTest, testing::ValuesIn(kExecutables),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             std::wstring name = info.param;
                             for (wchar_t& c : name) if (c == L'.') c = L'_';
                             return std::string(name.begin(), name.end());
                         });

std::wstring Profile(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
    wchar_t value[512];
    GetPrivateProfileStringW(section, key, L"(none)", value, 512, ProductFile(file).c_str());
    return value;
}

// Both settings files come from the one description, without its [Package];
// only the x86 one names the pair, without extension, so that Greeter.exe and
// Greeter.com each start the twin of their kind.
TEST(PackedSettingsTest, EachPairHasItsOwnSettingsFromTheDescription) {
    for (const wchar_t* file : {L"Greeter.ini", L"Greeter64.ini"}) {
        EXPECT_EQ(Profile(file, L"Java Runtime Environment", L"Main Class"), L"com.example.greeter.Greeter");
        EXPECT_EQ(Profile(file, L"Class Path", L"Class Path"), L"\\lib\\greeter.jar");
        EXPECT_EQ(Profile(file, L"Display", L"Splash Screen"), L"%TAVO_EXE_DIR%\\splash.png");
        EXPECT_EQ(Profile(file, L"Product Information", L"Product Name"), L"Tavo Greeter");
        EXPECT_EQ(Profile(file, L"Product Information", L"Product Code"), L"Greeter1");
        EXPECT_EQ(Profile(file, L"Package", L"Name"), L"(none)");
    }
    EXPECT_EQ(Profile(L"Greeter.ini", L"Application", L"Pair Product"), L"Greeter64");
    EXPECT_EQ(Profile(L"Greeter.ini", L"Application", L"Pair Return Code"), L"Yes");
    EXPECT_EQ(Profile(L"Greeter64.ini", L"Application", L"Pair Product"), L"(none)");
}

struct StartCase {
    const char* name;
    const wchar_t* started;
    const wchar_t* host;  // the executable that runs main
    bool console;
};

class PackedStartTest : public testing::TestWithParam<StartCase> {};

// Started from another folder, as from a shortcut: the x86 executable hands
// the bundled 64-bit runtime to its pair of the same kind, which shows the
// splash from beside itself, runs main with the arguments and ends with its
// exit code, which comes back through the x86 one.
TEST_P(PackedStartTest, MainRunsInThePairOfTheSameKind) {
    const StartCase& c = GetParam();
    const std::wstring vm = ProductFile(L"jre\\bin\\server\\jvm.dll");
    DeleteFileW(ProductFile(L"jre\\bin\\server\\testvm.log").c_str());
    DeleteFileW(ProductFile(std::wstring(L"jre\\bin\\server\\") + e2e::kPictureSeenFile).c_str());
    // The VM is created once the test has seen the splash on screen.
    testvm::Script script;
    script.CreateUntilFile(e2e::kPictureSeenFile).WatchModule(L"Greeter64.exe").WatchModule(L"Greeter64.com");
    script.Class(L"com/example/greeter/Greeter").Main().RecordArgs().Watch().Out(L"greeted").Exit(7);
    script.WriteBeside(vm);

    const e2e::TempFolder elsewhere;
    e2e::RunOptions options;
    options.currentDirectory = elsewhere.Path();
    options.pipes = c.console;
    e2e::SplashWatcher watcher;
    watcher.Attach(options, vm);
    const std::wstring exe = ProductFile(c.started);
    const e2e::RunResult result = e2e::RunProgram(exe, L"\"" + exe + L"\" Ada", options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 7u);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());

    const testvm::Log log = testvm::ReadLogBeside(vm);
    const std::optional<testvm::Record> args = log.First(L"ARGS");
    ASSERT_TRUE(args) << log.Describe(L"CLASS");
    EXPECT_EQ(args->Get(L"arg0"), L"Ada");
    std::wstring host;
    for (const testvm::Record& module : log.All(L"MODULE")) {
        if (module.Get(L"point") == L"main" && module.Get(L"loaded") == L"true") host += module.Get(L"name");
    }
    EXPECT_EQ(host, c.host) << log.Describe(L"MODULE");
    // The splash picture (480 x 240, its centre of the background colour).
    ASSERT_TRUE(watcher.Seen());
    const RECT& shown = watcher.Sighting().rect;
    EXPECT_EQ(shown.right - shown.left, 480);
    EXPECT_EQ(shown.bottom - shown.top, 240);
    bool splash = false;
    for (const testvm::Record& window : log.All(L"WINDOW")) {
        splash |= window.Get(L"point") == L"main" && window.Get(L"class") == L"SplashScreenWindow" &&
                  window.Get(L"pixel") == L"2060C0";
    }
    EXPECT_TRUE(splash) << log.Describe(L"WINDOW");
    if (c.console) {
        EXPECT_NE(result.standardOutput.find("greeted"), std::string::npos) << result.standardOutput;
    }
    EXPECT_EQ(log.Describe(L"VIOLATION"), L"");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PackedStartTest,
                         testing::Values(StartCase{"Gui", L"Greeter.exe", L"Greeter64.exe", false},
                                         StartCase{"Console", L"Greeter.com", L"Greeter64.com", true}),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}  // namespace
