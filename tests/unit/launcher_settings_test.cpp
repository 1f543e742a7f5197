#include "config/launcher_settings.h"
#include "config/settings_file.h"
#include "config/settings_paths.h"
#include "ini_fixture.h"
#include "launcher/jre_path_writeback.h"

#include <gtest/gtest.h>

using namespace tavo::text;
using namespace tavo::config;
using namespace tavo::launcher;

namespace {

const wchar_t* const kMain = L"[Java Runtime Environment]\r\nMain Class=com.example.Main\r\n";

LauncherSettings Read(const std::wstring& ini, bool expectOk = true) {
    OwnSettingsFile file(ini);
    LauncherSettings settings;
    EXPECT_EQ(ReadOwnLauncherSettings(settings), expectOk);
    return settings;
}

TEST(LauncherSettingsTest, DefaultsWithOnlyAMainClass) {
    const LauncherSettings s = Read(kMain);
    EXPECT_EQ(s.mainClass, L"com/example/Main");
    EXPECT_TRUE(s.minimumVersion.IsUnset());
    EXPECT_TRUE(s.maximumVersion.IsUnset());
    EXPECT_TRUE(s.preferredVersions.empty());
    EXPECT_EQ(s.jvmType, JvmType::Default);
    EXPECT_TRUE(s.jdkSource && s.jreSource && s.favourSource);
    EXPECT_TRUE(s.searchSun && s.favourSun);
    EXPECT_FALSE(s.searchJrockit || s.favourJrockit || s.searchIbm || s.favourIbm);
    EXPECT_FALSE(s.serviceMode || s.failureCheck || s.overrideWorkingDir || s.pairReturnCode);
    EXPECT_EQ(s.jrePath, L"");
    EXPECT_EQ(s.pairProduct, L"");
}

TEST(LauncherSettingsTest, ReadsEveryStartUpKey) {
    const LauncherSettings s = Read(
        L"[Product Information]\r\nProduct Name=Tool\r\nProduct Code={42}\r\n"
        L"[Java Runtime Environment]\r\nMain Class=a.b.C\r\nMinimum Version=1.6\r\nMaximum Version=1.8\r\n"
        L"Preferred versions=1.6;;1.5;\r\nJRE Path=C:\\jre\r\nJVM Type=favor_server\r\n"
        L"System Path=C:\\Tools\r\nLibrary Path=native;\r\n"
        L"[Application]\r\nFailure Check=YES\r\nOverride WorkingDir=yes\r\nPair Product=C:\\p\\launcher64.exe\r\n"
        L"Pair Return Code=Yes\r\n");
    EXPECT_EQ(s.productName, L"Tool");
    EXPECT_EQ(s.productCode, L"{42}");
    EXPECT_EQ(s.mainClass, L"a/b/C");
    EXPECT_TRUE(s.minimumVersion.Equals(JavaVersion(1, 6, 0, 0)));
    EXPECT_TRUE(s.maximumVersion.Equals(JavaVersion(1, 8, 65535, 65535)));
    EXPECT_EQ(s.preferredVersions, (std::vector<std::wstring>{L"1.6", L"", L"1.5"}));
    EXPECT_EQ(s.jrePath, L"C:\\jre");
    EXPECT_EQ(s.jvmType, JvmType::FavorServer);
    EXPECT_EQ(s.systemPath, L"C:\\Tools");
    EXPECT_EQ(s.libraryPath, L"native;");
    EXPECT_TRUE(s.failureCheck && s.overrideWorkingDir && s.pairReturnCode);
    EXPECT_EQ(s.pairProduct, L"C:\\p\\launcher64.exe");
}

TEST(LauncherSettingsTest, ARelativePairLiesBesideTheExecutable) {
    const std::wstring program = OwnSettingsFile::ProgramPath();
    const std::wstring folder = program.substr(0, program.rfind(L'\\') + 1);
    const LauncherSettings s = Read(std::wstring(kMain) + L"[Application]\r\nPair Product=x64\\launcher64.exe\r\n");
    EXPECT_EQ(s.pairProduct, folder + L"x64\\launcher64.exe");
}

DWORD WINAPI ReadOnThread(void* result) {
    LauncherSettings s;
    *static_cast<bool*>(result) = ReadOwnLauncherSettings(s);
    return 0;
}

BOOL CALLBACK AnswerMessageBox(HWND window, LPARAM text) {
    wchar_t buffer[512];
    if (GetDlgItemTextW(window, 0xFFFF, buffer, 512) > 0) {
        *reinterpret_cast<std::wstring*>(text) = buffer;
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

TEST(LauncherSettingsTest, MissingMainClassFailsWithMessage) {
    // The box is shown on a thread of its own and answered from here.
    OwnSettingsFile file(L"[Java Runtime Environment]\r\nMinimum Version=1.6\r\n");
    bool result = true;
    HANDLE thread = CreateThread(nullptr, 0, ReadOnThread, &result, 0, nullptr);
    // The first box of a fresh prefix may take many seconds to come up on a
    // busy machine; the wait ends as soon as it is answered.
    std::wstring text;
    for (int i = 0; i < 6000 && text.empty(); ++i) {
        Sleep(10);
        EnumThreadWindows(GetThreadId(thread), AnswerMessageBox, reinterpret_cast<LPARAM>(&text));
    }
    WaitForSingleObject(thread, 60000);
    CloseHandle(thread);
    EXPECT_EQ(text, L"Main class in der INI-Datei nicht spezifiziert.");
    EXPECT_FALSE(result);
}

struct BoundCase {
    const wchar_t* minimum;
    const wchar_t* maximum;
    JavaVersion expectedMinimum, expectedMaximum;
};

class VersionBoundsTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(VersionBoundsTest, ParsesBoundsWithTheirFillers) {
    const LauncherSettings s = Read(std::wstring(kMain) + L"Minimum Version=" + GetParam().minimum +
                                    L"\r\nMaximum Version=" + GetParam().maximum + L"\r\n");
    EXPECT_TRUE(s.minimumVersion.Equals(GetParam().expectedMinimum)) << s.minimumVersion.ToText();
    EXPECT_TRUE(s.maximumVersion.Equals(GetParam().expectedMaximum)) << s.maximumVersion.ToText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionBoundsTest,
    ::testing::Values(BoundCase{L"any", L"any", {}, {65535, 65535, 65535, 65535}},
                      BoundCase{L"ANY", L"Any", {}, {}},
                      BoundCase{L"1.6", L"1.6", {1, 6, 0, 0}, {1, 6, 65535, 65535}},
                      BoundCase{L"", L"", {}, {}},
                      BoundCase{L"1.8.0_301", L"11.0.2", {1, 8, 0, 301}, {11, 0, 2, 65535}}));

struct FlagCase {
    const wchar_t* line;
    bool LauncherSettings::*flag;
    bool expected;
};

class FlagRulesTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagRulesTest, ComparesAsTheKeyDemands) {
    const LauncherSettings s = Read(std::wstring(kMain) + L"[Application]\r\n" + GetParam().line + L"\r\n");
    EXPECT_EQ(s.*GetParam().flag, GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlagRulesTest,
    ::testing::Values(FlagCase{L"Failure Check=YES", &LauncherSettings::failureCheck, true},
                      FlagCase{L"Failure Check=yEs", &LauncherSettings::failureCheck, true},
                      FlagCase{L"Failure Check=true", &LauncherSettings::failureCheck, false},
                      FlagCase{L"Override WorkingDir=yes", &LauncherSettings::overrideWorkingDir, true},
                      FlagCase{L"Override WorkingDir=Yes please", &LauncherSettings::overrideWorkingDir, false},
                      FlagCase{L"Pair Return Code=YES", &LauncherSettings::pairReturnCode, true},
                      FlagCase{L"Application Type=service", &LauncherSettings::serviceMode, true},
                      FlagCase{L"Application Type=Service", &LauncherSettings::serviceMode, false}));

TEST(LauncherSettingsTest, PlusSectionValueWithLeadingBlankIsNotYes) {
    const LauncherSettings s = Read(std::wstring(kMain) + L"[Application+]\r\nFailure Check=Yes\r\n");
    EXPECT_FALSE(s.failureCheck);
}

struct ModernRuntimesCase {
    const wchar_t* lines;  // after the main class
    bool expected;
};

class ModernRuntimesSettingTest : public ::testing::TestWithParam<ModernRuntimesCase> {};

TEST_P(ModernRuntimesSettingTest, IsYesInAnyLetterCaseInThePlainSection) {
    EXPECT_EQ(Read(std::wstring(kMain) + GetParam().lines).searchModernRuntimes, GetParam().expected)
        << GetParam().lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModernRuntimesSettingTest,
    ::testing::Values(ModernRuntimesCase{L"", false},
                      ModernRuntimesCase{L"Search Modern Runtimes=Yes\r\n", true},
                      ModernRuntimesCase{L"Search Modern Runtimes=yES\r\n", true},
                      ModernRuntimesCase{L"Search Modern Runtimes=\"yes \"\r\n", false},
                      ModernRuntimesCase{L"Search Modern Runtimes=true\r\n", false},
                      ModernRuntimesCase{L"[Java Runtime Environment+]\r\nSearch Modern Runtimes=Yes\r\n", false}));

struct DownloadUrlCase {
    const wchar_t* lines;  // after the main class
    const wchar_t* expected;  // empty: the dialog keeps its own link
};

class DownloadUrlSettingTest : public ::testing::TestWithParam<DownloadUrlCase> {};

TEST_P(DownloadUrlSettingTest, OnlyAWebAddressIsTaken) {
    EXPECT_EQ(Read(std::wstring(kMain) + GetParam().lines).downloadUrl, GetParam().expected) << GetParam().lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadUrlSettingTest,
    ::testing::Values(
        DownloadUrlCase{L"", L""},
        DownloadUrlCase{L"Download URL=https://example.com/java?v=17&os=win\r\n", L"https://example.com/java?v=17&os=win"},
        DownloadUrlCase{L"Download URL=http://example.com/\r\n", L"http://example.com/"},
        DownloadUrlCase{L"Download URL=HTTPS://Example.com/Java\r\n", L"HTTPS://Example.com/Java"},
        DownloadUrlCase{L"Download URL=https://\r\n", L""},
        DownloadUrlCase{L"Download URL=file:///C:/Windows/System32/calc.exe\r\n", L""},
        DownloadUrlCase{L"Download URL=C:\\Windows\\notepad.exe\r\n", L""},
        DownloadUrlCase{L"Download URL=javascript:alert(1)\r\n", L""},
        DownloadUrlCase{L"Download URL=www.example.com\r\n", L""},
        DownloadUrlCase{L"Download URL=https://example.com/a b\r\n", L""},
        DownloadUrlCase{L"Download URL=https://example.com/\" --new-window\r\n", L""},
        DownloadUrlCase{L"Download URL=https://example.com/\tx\r\n", L""},
        DownloadUrlCase{L"Download URL= https://example.com/\r\n", L"https://example.com/"},
        DownloadUrlCase{L"[Java Runtime Environment+]\r\nDownload URL=https://example.com/\r\n", L""}));

TEST(LauncherSettingsTest, JvmTypeWords) {
    EXPECT_EQ(Read(std::wstring(kMain) + L"JVM Type=server\r\n").jvmType, JvmType::Server);
    EXPECT_EQ(Read(std::wstring(kMain) + L"JVM Type=Server\r\n").jvmType, JvmType::Default);
    EXPECT_EQ(Read(std::wstring(kMain) + L"JVM Type=favor_server\r\n").jvmType, JvmType::FavorServer);
}

struct SourceCase {
    const wchar_t* value;
    bool jdk, jre, favour;
};

class JvmSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(JvmSourceTest, SetsKindFlags) {
    const LauncherSettings s = Read(std::wstring(kMain) + L"JVM Source=" + GetParam().value + L"\r\n");
    EXPECT_EQ(s.jdkSource, GetParam().jdk);
    EXPECT_EQ(s.jreSource, GetParam().jre);
    EXPECT_EQ(s.favourSource, GetParam().favour);
}

INSTANTIATE_TEST_SUITE_P(Cases, JvmSourceTest,
                         ::testing::Values(SourceCase{L"", true, true, true}, SourceCase{L"favor_JDK", true, false, true},
                                           SourceCase{L"favor_JRE", false, true, true},
                                           SourceCase{L"only_JDK", true, false, false},
                                           SourceCase{L"only_JRE", false, true, false},
                                           SourceCase{L"Favor_JDK", false, false, false},
                                           SourceCase{L"favor_jre", false, false, false}));

struct ProviderCase {
    const wchar_t* value;
    bool searchJrockit, favourJrockit, searchSun, favourSun, searchIbm, favourIbm;
};

class VmProviderTest : public ::testing::TestWithParam<ProviderCase> {};

TEST_P(VmProviderTest, SetsVendorFlags) {
    const LauncherSettings s = Read(std::wstring(kMain) + L"VM Provider=" + GetParam().value + L"\r\n");
    const ProviderCase& c = GetParam();
    EXPECT_EQ(std::vector<bool>({s.searchJrockit, s.favourJrockit, s.searchSun, s.favourSun, s.searchIbm, s.favourIbm}),
              std::vector<bool>({c.searchJrockit, c.favourJrockit, c.searchSun, c.favourSun, c.searchIbm, c.favourIbm}))
        << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, VmProviderTest,
                         ::testing::Values(ProviderCase{L"", false, false, true, true, false, false},
                                           ProviderCase{L"sun", false, false, true, true, false, false},
                                           ProviderCase{L"jrockit", true, true, false, false, false, false},
                                           ProviderCase{L"ibm", false, false, false, false, true, true},
                                           ProviderCase{L"favor_sun", true, false, true, true, true, false},
                                           ProviderCase{L"favor_jrockit", true, true, true, false, true, false},
                                           ProviderCase{L"FAVOR_IBM", true, false, true, false, true, true},
                                           ProviderCase{L"Any", true, false, true, false, true, false}));

class PerUserJrePathTest : public ::testing::Test {
protected:
    e2e::TempFolder appData;
    ScopedEnvironment environment{L"APPDATA", appData.Path().substr(0, appData.Path().size() - 1)};

    std::wstring UserFile() const {
        return UserSettingsPath(OwnSettingsFile::ProgramPath(), L"Tool", L"{7}", false);
    }
};

TEST_F(PerUserJrePathTest, PerUserFileWinsAndIsNotCombined) {
    const std::wstring ini = L"[Product Information]\r\nProduct Name=Tool\r\nProduct Code={7}\r\n" + std::wstring(kMain) +
                             L"JRE Path=C:\\main\r\n";
    EXPECT_EQ(Read(ini).jrePath, L"C:\\main");
    e2e::WriteTextFile(UserFile(), L"[Java Runtime Environment]\r\nOther=1\r\n");
    EXPECT_EQ(Read(ini).jrePath, L"");
    e2e::WriteTextFile(UserFile(), L"[Java Runtime Environment]\r\nJRE Path=C:\\user\\\r\n");
    EXPECT_EQ(Read(ini).jrePath, L"C:\\user\\");
    // In service mode the per-user file is never read.
    EXPECT_EQ(Read(ini + L"[Application]\r\nApplication Type=service\r\n").jrePath, L"C:\\main");
}

TEST_F(PerUserJrePathTest, WrittenBackFolderIsReadOnTheNextStart) {
    const std::wstring ini = L"[Product Information]\r\nProduct Name=Tool\r\nProduct Code={7}\r\n" + std::wstring(kMain);
    LauncherSettings settings = Read(ini);
    settings.pairProduct = appData / L"pair\\launcher64.exe";
    WriteBackJrePath(settings, OwnSettingsFile::ProgramPath(), L"C:\\picked\\jre\\", {true, true});
    EXPECT_EQ(Read(ini).jrePath, L"C:\\picked\\jre\\");
    const std::wstring pairUserFile = UserSettingsPath(settings.pairProduct, L"Tool", L"{7}", false);
    EXPECT_EQ(pairUserFile, UserFile().substr(0, UserFile().rfind(L'\\')) + L"\\launcher64.ini");
    EXPECT_EQ(SettingsFile(pairUserFile).GetString(L"Java Runtime Environment", L"JRE Path"), L"C:\\picked\\jre\\");
}

TEST_F(PerUserJrePathTest, ServiceModeWritesTheMainAndPairFiles) {
    e2e::TempFolder pair;
    OwnSettingsFile file(std::wstring(kMain) + L"[Application]\r\nApplication Type=service\r\n");
    LauncherSettings settings;
    ASSERT_TRUE(ReadOwnLauncherSettings(settings));
    settings.pairProduct = pair / L"launcher64.exe";
    WriteBackJrePath(settings, OwnSettingsFile::ProgramPath(), L"C:\\svc\\", {true, true});
    EXPECT_EQ(SettingsFile(file.Path()).GetString(L"Java Runtime Environment", L"JRE Path"), L"C:\\svc\\");
    EXPECT_EQ(SettingsFile(pair / L"launcher64.ini").GetString(L"Java Runtime Environment", L"JRE Path"), L"C:\\svc\\");
    EXPECT_FALSE(e2e::FileExists(UserFile()));
}

// Each executable's file gets the folder only when that executable can
// start the runtime; the other file is left as it was.
struct HostsCase {
    RuntimeHosts hosts;
    bool serviceMode;
    bool ownWritten, pairWritten;
};

class JrePathHostsTest : public PerUserJrePathTest, public ::testing::WithParamInterface<HostsCase> {};

TEST_P(JrePathHostsTest, WritesOnlyTheFilesOfExecutablesThatCanStartIt) {
    const HostsCase& c = GetParam();
    e2e::TempFolder pair;
    OwnSettingsFile file(L"[Product Information]\r\nProduct Name=Tool\r\nProduct Code={7}\r\n" + std::wstring(kMain) +
                         (c.serviceMode ? L"[Application]\r\nApplication Type=service\r\n" : L""));
    LauncherSettings settings;
    ASSERT_TRUE(ReadOwnLauncherSettings(settings));
    settings.pairProduct = pair / L"launcher64.exe";
    WriteBackJrePath(settings, OwnSettingsFile::ProgramPath(), L"C:\\picked\\", c.hosts);
    const std::wstring own = c.serviceMode ? file.Path() : UserFile();
    const std::wstring pairFile = c.serviceMode ? pair / L"launcher64.ini"
                                                : UserSettingsPath(settings.pairProduct, L"Tool", L"{7}", false);
    EXPECT_EQ(SettingsFile(own).GetString(L"Java Runtime Environment", L"JRE Path"),
              c.ownWritten ? L"C:\\picked\\" : L"");
    EXPECT_EQ(SettingsFile(pairFile).GetString(L"Java Runtime Environment", L"JRE Path"),
              c.pairWritten ? L"C:\\picked\\" : L"");
}

INSTANTIATE_TEST_SUITE_P(Cases, JrePathHostsTest,
                         ::testing::Values(HostsCase{{true, false}, false, true, false},
                                           HostsCase{{false, true}, false, false, true},
                                           HostsCase{{true, true}, false, true, true},
                                           HostsCase{{false, false}, false, false, false},
                                           HostsCase{{true, false}, true, true, false},
                                           HostsCase{{false, true}, true, false, true}));

}  // namespace
