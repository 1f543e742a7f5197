// The Java standard streams sent to the files that the settings name: append
// or truncate, shared files, folders made, date and time pictures, and a file
// that cannot be opened.
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using e2e::ReadBinaryFile;
using e2e::ExpectCleanVm;
using e2e::VmScenario;
using testvm::Log;
using testvm::Record;

// What main prints, on each stream.
void PrintOnBothStreams(VmScenario& vm) { vm.script.Out(L"hello \u00e4").Err(L"oops"); }

std::vector<std::wstring> OpenedPaths(const Log& log) {
    std::vector<std::wstring> paths;
    for (const Record& record : log.All(L"FILE_OPEN")) paths.push_back(record.Get(L"path"));
    return paths;
}

struct RedirectCase {
    const char* name;
    // Application lines; <dir> stands for the launcher's folder (with its
    // trailing backslash).
    std::wstring settings;
    std::map<std::wstring, std::string> existing;  // files there before, by name in the folder
    std::map<std::wstring, std::string> expected;  // file contents afterwards
    std::vector<std::wstring> opened;              // FILE_OPEN paths, in order
    std::vector<std::wstring> defaultOut, defaultErr;  // lines on the VM's own streams
};

std::wstring InFolder(std::wstring text, const std::wstring& folder) {
    for (size_t at; (at = text.find(L"<dir>")) != std::wstring::npos;) text.replace(at, 5, folder);
    return text;
}

class JavaOutputTest : public testing::TestWithParam<RedirectCase> {};

TEST_P(JavaOutputTest, SendsTheStreamsToTheirFiles) {
    const RedirectCase& c = GetParam();
    VmScenario vm;
    const std::wstring folder = vm.launcher.Folder().Path();
    vm.Configure(L"", InFolder(c.settings, folder));
    PrintOnBothStreams(vm);
    for (const auto& [name, bytes] : c.existing) e2e::WriteBinaryFile(folder + name, bytes);

    const e2e::RunResult result = vm.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    for (const auto& [name, bytes] : c.expected) EXPECT_EQ(ReadBinaryFile(folder + name), bytes) << name.c_str();
    const Log log = vm.Log();
    std::vector<std::wstring> opened;
    for (const std::wstring& name : c.opened) opened.push_back(folder + name);
    EXPECT_EQ(OpenedPaths(log), opened);
    EXPECT_EQ(log.Texts(L"OUT"), c.defaultOut);
    EXPECT_EQ(log.Texts(L"ERR"), c.defaultErr);
    if (c.opened.empty()) {
        for (const Record& record : log.All(L"FindClass")) EXPECT_NE(record.Get(L"name"), L"java/io/FileOutputStream");
    }
    ExpectCleanVm(vm);
}

const char kHello[] = "hello \xC3\xA4\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaOutputTest,
    testing::Values(
        RedirectCase{"NoFiles", L"", {}, {}, {}, {L"hello \u00e4"}, {L"oops"}},
        RedirectCase{"OutputOnlyTruncates",
                     L"Output File=<dir>out.log\r\n",
                     {{L"out.log", "old\r\n"}},
                     {{L"out.log", kHello}},
                     {L"out.log"},
                     {},
                     {L"oops"}},
        RedirectCase{"BothAppendWithExactlyYes",
                     L"Output File=<dir>out.log\r\nOutput Append=yes\r\nError File=<dir>err.log\r\nError Append=yes\r\n",
                     {{L"out.log", "old out\r\n"}, {L"err.log", "old err\r\n"}},
                     {{L"out.log", std::string("old out\r\n") + kHello}, {L"err.log", "old err\r\noops\r\n"}},
                     {L"out.log", L"err.log"},
                     {},
                     {}},
        RedirectCase{"CapitalYesTruncates",
                     L"Error File=<dir>err.log\r\nError Append=Yes\r\n",
                     {{L"err.log", "old err\r\n"}},
                     {{L"err.log", "oops\r\n"}},
                     {L"err.log"},
                     {L"hello \u00e4"},
                     {}},
        RedirectCase{"SameFileOpenedTwiceOutputFirst",
                     L"Output File=<dir>both.log\r\nOutput Append=yes\r\nError File=<dir>both.log\r\nError Append=yes\r\n",
                     {},
                     {{L"both.log", std::string(kHello) + "oops\r\n"}},
                     {L"both.log", L"both.log"},
                     {},
                     {}},
        RedirectCase{"MissingFoldersAreMade",
                     L"Output File=<dir>logs\\2024\\M\u00e4rz\\out.log\r\n",
                     {},
                     {{L"logs\\2024\\M\u00e4rz\\out.log", kHello}},
                     {L"logs\\2024\\M\u00e4rz\\out.log"},
                     {},
                     {L"oops"}}),
    [](const testing::TestParamInfo<RedirectCase>& info) { return info.param.name; });

TEST(JavaOutputPictureTest, BothNamesCarryOneTimeStamp) {
    VmScenario vm;
    const std::wstring folder = vm.launcher.Folder().Path();
    // The environment reference is expanded first; only the picture's signs
    // are left then.
    vm.Configure(L"", L"Output File=%LOG_HOME%\\out_%yyyyMMdd_HHmmss_L%.log\r\n"
                      L"Error File=" + folder + L"err_%yyyyMMdd_HHmmss_L%.log\r\n");
    PrintOnBothStreams(vm);
    SYSTEMTIME before;
    GetLocalTime(&before);
    e2e::RunOptions options;
    options.environment = {{L"LOG_HOME", folder + L"logs"}};
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 0u);

    const std::vector<std::wstring> opened = OpenedPaths(vm.Log());
    ASSERT_EQ(opened.size(), 2u);
    const std::wregex stamped(L"(\\d{8})_(\\d{6})_(\\d{1,3})\\.log$");
    std::wsmatch outStamp, errStamp;
    ASSERT_TRUE(std::regex_search(opened[0], outStamp, stamped)) << opened[0];
    ASSERT_TRUE(std::regex_search(opened[1], errStamp, stamped)) << opened[1];
    EXPECT_EQ(opened[0], folder + L"logs\\out_" + outStamp.str(0));
    EXPECT_EQ(opened[1], folder + L"err_" + outStamp.str(0));
    wchar_t today[9];
    swprintf(today, 9, L"%04u%02u%02u", before.wYear, before.wMonth, before.wDay);
    EXPECT_EQ(outStamp.str(1), today);
    EXPECT_EQ(ReadBinaryFile(opened[0]), kHello);
    EXPECT_EQ(ReadBinaryFile(opened[1]), "oops\r\n");
    ExpectCleanVm(vm);
}

// What a picture writes that Windows reads as something else: a '/' of a
// date separates folders, which are then made; a ':' of a time would name
// an alternate data stream, so it comes out as '-'.
TEST(JavaOutputPictureTest, SlashesMakeFoldersAndColonsAreReplaced) {
    VmScenario vm;
    const std::wstring folder = vm.launcher.Folder().Path();
    vm.Configure(L"", L"Output File=" + folder + L"%yyyy/MM\\'out_'HH:mm%.log\r\n");
    PrintOnBothStreams(vm);
    const e2e::RunResult result = vm.Run();
    EXPECT_EQ(result.exitCode, 0u);

    const std::vector<std::wstring> opened = OpenedPaths(vm.Log());
    ASSERT_EQ(opened.size(), 1u);
    const std::wregex stamped(L"(\\d{4})/(\\d{2})\\\\out_(\\d{2})-(\\d{2})\\.log$");
    std::wsmatch stamp;
    ASSERT_TRUE(std::regex_search(opened[0], stamp, stamped)) << opened[0];
    EXPECT_EQ(opened[0], folder + stamp.str(0));
    const std::wstring onDisk = folder + stamp.str(1) + L"\\" + stamp.str(2) + L"\\out_" + stamp.str(3) + L"-" +
                                stamp.str(4) + L".log";
    EXPECT_EQ(ReadBinaryFile(onDisk), kHello);
    ExpectCleanVm(vm);
}

TEST(JavaOutputFailureTest, AFileThatCannotBeOpenedLeavesItsStreamAndTheLaunchGoesOn) {
    VmScenario vm;
    const std::wstring folder = vm.launcher.Folder().Path();
    // A file stands where the output file's folder should be.
    e2e::WriteBinaryFile(folder + L"blocker", "");
    vm.Configure(L"", L"Output File=" + folder + L"blocker\\out.log\r\nError File=" + folder + L"err.log\r\n");
    PrintOnBothStreams(vm);
    const e2e::RunResult result = vm.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());

    const Log log = vm.Log();
    const std::vector<Record> opens = log.All(L"FILE_OPEN");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_NE(opens[0].Number(L"error"), 0);
    EXPECT_EQ(opens[1].Number(L"error"), 0);
    // The exception went to the error stream as it was then, the VM's own,
    // and was cleared: the error file still came, and main ran.
    const std::vector<std::wstring> printed = log.Texts(L"ERR");
    ASSERT_EQ(printed.size(), 1u);
    const std::wstring expected = L"Exception in thread \"main\" java.io.FileNotFoundException: " + folder + L"blocker\\out.log";
    EXPECT_EQ(printed[0].rfind(expected, 0), 0u) << printed[0];
    EXPECT_EQ(log.Texts(L"OUT"), std::vector<std::wstring>{L"hello \u00e4"});
    EXPECT_EQ(ReadBinaryFile(folder + L"err.log"), "oops\r\n");
    EXPECT_EQ(log.Count(L"ARGS"), 1u);
    ExpectCleanVm(vm);
}

}  // namespace
