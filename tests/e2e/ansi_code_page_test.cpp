// Text beyond the system's ANSI code page (1252 here) on its way to the VM
// and the runtime's splash library: a path goes by the short names of the
// names the code page lacks, so that the VM, which opens it through the ANSI
// file functions, finds the same file; other text goes with the default
// character, never as a look-alike.
#include "splash_fixture.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

namespace {

using e2e::RunOptions;
using e2e::VmScenario;

std::string Utf8(const std::wstring& text) {
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

// The path with the short name of the name that ends at each given length.
std::wstring WithShortNames(std::wstring path, std::vector<size_t> ends) {
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        wchar_t shortPath[MAX_PATH];
        const DWORD length = GetShortPathNameW(path.substr(0, *end).c_str(), shortPath, MAX_PATH);
        EXPECT_GT(length, 0u);
        const std::wstring shortText(shortPath, length);
        const size_t start = path.rfind(L'\\', *end - 1) + 1;
        path.replace(start, *end - start, shortText.substr(shortText.rfind(L'\\') + 1));
    }
    return path;
}

// Whether the narrow text, opened with the ANSI file functions, is the file
// of the wide path.
bool SameFile(const std::string& narrow, const std::wstring& wide) {
    const HANDLE one = CreateFileA(narrow.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const HANDLE other = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    const bool same = one != INVALID_HANDLE_VALUE && other != INVALID_HANDLE_VALUE &&
                      GetFileInformationByHandle(one, &a) && GetFileInformationByHandle(other, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    if (one != INVALID_HANDLE_VALUE) CloseHandle(one);
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    return same;
}

// The text as the VM's log shows it, in the ANSI code page it came in.
std::string Narrow(const std::wstring& text) {
    std::string out(static_cast<size_t>(text.size() * 2 + 1), '\0');
    const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0],
                                           static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<size_t>(length));
    return out;
}

std::wstring OptionStartingWith(const testvm::Log& log, const std::wstring& start) {
    for (const testvm::Record& option : log.All(L"OPTION")) {
        if (option.Get(L"string").rfind(start, 0) == 0) return option.Get(L"string");
    }
    ADD_FAILURE() << "no option " << Utf8(start);
    return {};
}

// The launcher lies in a folder the code page lacks a letter of, its jar
// heads the class path, and the entries below name folders with Ł, with a
// fullwidth solidus (best fit: a separator) and with ö (in the code page);
// an entry that is not there keeps its place with the default character.
TEST(AnsiCodePageTest, TheClassPathAndLibraryPathNameTheSameFilesForTheVm) {
    e2e::TempFolder folder;
    VmScenario vm(testvm::Variant::Full, L"bin\\client\\jvm.dll");
    // The scenario's own launcher folder holds the runtime; this one is named
    // with Ł and holds the application.
    const e2e::LauncherSandbox launcher(L"\u0141ukasz\\Tool");
    const std::wstring home = launcher.Folder() / L"\u0141ukasz\\";
    const std::wstring slashed = launcher.Folder() / L"a\uff0fb\\b.jar";
    const std::wstring plain = launcher.Folder() / L"J\u00f6rg\\c.jar";
    const std::wstring absent = launcher.Folder() / L"\u03a9mega\\d.jar";
    const std::wstring native = launcher.Folder() / L"\u0141ib";
    vm.script.Class(L"com/example/B").Class(L"com/example/C");
    testvm::WriteJar(home + L"lib\\app.jar", {L"com/example/App"});
    testvm::WriteJar(slashed, {L"com/example/B"});
    testvm::WriteJar(plain, {L"com/example/C"});
    CreateDirectoryW(native.c_str(), nullptr);
    launcher.WriteIni(
        e2e::Ini()
            .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
            .Set(e2e::kRuntimeSection, L"JRE Path", vm.launcher.Folder() / L"jre")
            .Set(e2e::kRuntimeSection, L"Library Path", native + L";")
            .Set(e2e::kClassPathSection, L"Class Path", L"\\lib\\app.jar;" + slashed + L";" + plain + L";" + absent)
            .Set(e2e::kApplicationSection, L"Embedded Jar", L"yes"));
    vm.script.WriteBeside(vm.vmPath);
    RunOptions options;
    const std::wstring trace = folder / L"trace.log";
    options.environment = {{L"TAVO_LAUNCHER_TRACE", trace}};
    const e2e::RunResult result = launcher.Run(options);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    const testvm::Log log = vm.Log();

    const size_t lukasz = home.size() - 1;
    const std::wstring launcherFolder = launcher.Folder().Path();
    const std::wstring classPath = OptionStartingWith(log, L"-Djava.class.path=");
    EXPECT_EQ(classPath, L"-Djava.class.path=" + WithShortNames(launcher.ExePath(), {lukasz}) + L";" +
                             WithShortNames(home + L"lib\\app.jar", {lukasz}) + L";" +
                             WithShortNames(slashed, {launcherFolder.size() + 3}) + L";" + plain + L";" +
                             launcherFolder + L"?mega\\d.jar;");
    EXPECT_TRUE(SameFile(Narrow(classPath.substr(18, classPath.find(L';') - 18)), launcher.ExePath()));
    const std::wstring libraryPath = OptionStartingWith(log, L"-Djava.library.path=");
    EXPECT_EQ(libraryPath.rfind(L"-Djava.library.path=" + WithShortNames(native, {native.size()}) + L";" +
                                    WithShortNames(home, {lukasz}) + L";.;", 0),
              0u)
        << Utf8(libraryPath);

    const std::wstring originals[] = {home + L"lib\\app.jar", slashed, plain};
    const auto classes = log.All(L"CLASS");
    ASSERT_EQ(classes.size(), 3u) << log.Describe(L"CLASS");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(SameFile(Narrow(classes[i].Get(L"entry")), originals[i])) << Utf8(classes[i].Line());
    }
    EXPECT_TRUE(log.First(L"ARGS")) << "main did not run";

    // The trace shows the option as the VM got it.
    const std::string lines = e2e::ReadBinaryFile(trace);
    EXPECT_NE(lines.find("VM option \"" + Utf8(classPath) + "\""), std::string::npos) << lines;
}

// Text that names no file has no short name: a character the code page lacks
// becomes its default character, never a look-alike (L for Ł, the separator
// / for a fullwidth solidus), and the trace says so.
TEST(AnsiCodePageTest, OtherOptionTextGoesWithTheDefaultCharacter) {
    VmScenario vm;
    vm.Configure(L"Virtual Machine Parameters=-Dy=\u0141 -Dz=a\uff0fb -Dw=J\u00f6rg\r\n");
    RunOptions options;
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    options.environment = {{L"TAVO_LAUNCHER_TRACE", trace}};
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 0u);
    const testvm::Log log = vm.Log();
    EXPECT_EQ(OptionStartingWith(log, L"-Dy="), L"-Dy=?");
    EXPECT_EQ(OptionStartingWith(log, L"-Dz="), L"-Dz=a?b");
    EXPECT_EQ(OptionStartingWith(log, L"-Dw="), L"-Dw=J\u00f6rg");
    const std::string lines = e2e::ReadBinaryFile(trace);
    for (const std::string option : {"-Dy=\u0141", "-Dz=a\uff0fb"}) {
        EXPECT_NE(lines.find("VM option \"" + option + "\": characters outside the ANSI code page go as its default "
                             "character"),
                  std::string::npos)
            << lines;
    }
    EXPECT_EQ(lines.find("VM option \"-Dw=J\u00f6rg\": characters"), std::string::npos) << lines;
}

// The runtime's splash library opens the picture by the path it is handed,
// in the ANSI code page.
TEST(AnsiCodePageTest, TheRuntimeSplashLibraryGetsThePictureByItsShortName) {
    VmScenario vm;
    const std::wstring picture = vm.launcher.Folder() / L"\u0141ogo\\splash.png";
    e2e::CopyFileTo(e2e::PictureFixture(L"quadrants.png"), picture);
    e2e::CopyFileTo(e2e::BinFile(L"fakesplash.dll"), vm.launcher.Folder() / L"jre\\bin\\splashscreen.dll");
    vm.launcher.WriteIni(vm.IniText() + e2e::DisplaySection(picture, L"", L"yes"));
    EXPECT_EQ(vm.Run().exitCode, 0u);
    const auto load = testvm::Log::Read(vm.launcher.Folder() / L"jre\\bin\\splashscreen.log").First(L"SplashLoadFile");
    ASSERT_TRUE(load) << "the runtime's splash library was not used";
    const std::wstring hex = load->Get(L"file");
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.begin() + i, hex.begin() + i + 2), nullptr, 16));
    EXPECT_EQ(bytes, Narrow(WithShortNames(picture, {vm.launcher.Folder().Path().size() + 4})));
    EXPECT_TRUE(SameFile(bytes, picture));
}

}  // namespace
