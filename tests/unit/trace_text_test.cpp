#include "text/trace/trace_text.h"
#include "text/trace/utf8_line.h"

#include <gtest/gtest.h>

using namespace tavo::text;

namespace {

struct MaskCase {
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* shown;
};

class MaskedValues : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskedValues, HideWhatASecretLookingNameHolds) {
    EXPECT_EQ(MaskedValue(GetParam().name, GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedValues,
    testing::Values(MaskCase{L"Main Class", L"com.example.App", L"com.example.App"},
                    MaskCase{L"DB Password", L"hunter2", L"***"},
                    MaskCase{L"db.PASSWD", L"x", L"***"},
                    MaskCase{L"ClientSecret", L"x", L"***"},
                    MaskCase{L"apiToken", L"x", L"***"},
                    MaskCase{L"Credentials", L"x", L"***"},
                    MaskCase{L"Password", L"", L""},
                    MaskCase{L"Cmd", L"--user bob --password hunter2", L"--user bob --password***"},
                    MaskCase{L"Virtual Machine Parameters", L"-Xmx1g -Dsecret=1 -Dtoken=2", L"-Xmx1g -Dsecret***"},
                    // pw and pwd only as a whole part of a name.
                    MaskCase{L"db.pw", L"x", L"***"},
                    MaskCase{L"DB_PWD", L"x", L"***"},
                    MaskCase{L"smtp-Pw", L"x", L"***"},
                    MaskCase{L"pwned", L"x", L"x"},
                    MaskCase{L"cwd", L"x", L"x"},
                    MaskCase{L"Virtual Machine Parameters", L"-Ddb.url=a -Ddb.pw=%DB_PW%", L"-Ddb.url=a -Ddb.pw***"},
                    MaskCase{L"Virtual Machine Parameters", L"-Dconn=%DB_PWD%", L"-Dconn=%DB_PWD***"}));

TEST(MaskedOptions, SplitAtTheFirstEquals) {
    EXPECT_EQ(MaskedOption(L"-Ddb.password=a=b"), L"-Ddb.password=***");
    EXPECT_EQ(MaskedOption(L"-Dapp.dir=C:\\App"), L"-Dapp.dir=C:\\App");
    EXPECT_EQ(MaskedOption(L"-javaagent:a.jar=token=xyz"), L"-javaagent:a.jar=token***");
    EXPECT_EQ(MaskedOption(L"-XX:+UseG1GC"), L"-XX:+UseG1GC");
    EXPECT_EQ(MaskedOption(L"exit"), L"exit");
}

// Options whose environment references the expansion filled in: what the
// settings wrote decides, since the expanded value may be the secret.
TEST(MaskedOptions, AfterExpansionByWhatWasWritten) {
    EXPECT_EQ(MaskedExpandedOption(L"-Ddb.pw=%DB_PASSWORD%", L"-Ddb.pw=hunter2"), L"-Ddb.pw=***");
    EXPECT_EQ(MaskedExpandedOption(L"-Dconn=%DB_PASSWORD%", L"-Dconn=hunter2"), L"-Dconn=***");
    EXPECT_EQ(MaskedExpandedOption(L"-Dconn=%API_TOKEN%;x", L"-Dconn=abc;x"), L"-Dconn=***");
    // A name the expansion changed may hold the secret itself.
    EXPECT_EQ(MaskedExpandedOption(L"-D%SECRET_NAME%=1", L"-Dhunter2=1"), L"***");
    EXPECT_EQ(MaskedExpandedOption(L"%DB_PWD%", L"hunter2"), L"***");
    EXPECT_EQ(MaskedExpandedOption(L"-Dempty=%DB_PWD%", L"-Dempty="), L"-Dempty=");
    // Nothing secret in what was written, or nothing expanded: as before.
    EXPECT_EQ(MaskedExpandedOption(L"-Dhome=%APP_HOME%", L"-Dhome=C:\\App"), L"-Dhome=C:\\App");
    EXPECT_EQ(MaskedExpandedOption(L"-Dx=token-y", L"-Dx=token-y"), L"-Dx=token***");
    EXPECT_EQ(MaskedExpandedOption(L"-Dapi.token=%T%", L"-Dapi.token=abc"), L"-Dapi.token=***");
}

TEST(TraceLines, AreOneUtf8LineEach) {
    EXPECT_EQ(TraceLineUtf8(12, 345, L"plain"), "12 ms [345] plain\r\n");
    EXPECT_EQ(TraceLineUtf8(0, 1, L"a\r\nb"), "0 ms [1] a  b\r\n");
    EXPECT_EQ(TraceLineUtf8(0, 1, L"\u00e4\u20ac\U0001F600"), "0 ms [1] \xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(TraceLineUtf8(0, 1, std::wstring(1, wchar_t(0xD800)) + L"x"), "0 ms [1] \xEF\xBF\xBDx\r\n");
}

// A message of the string table as the console twin writes it: the line
// feeds that end many texts go, the one inside 203 becomes a blank.
TEST(MessageLines, AreOneUtf8LineWithoutTheTextsOwnLineEnd) {
    EXPECT_EQ(MessageLineUtf8(L"Main class in der INI-Datei nicht spezifiziert."),
              "Main class in der INI-Datei nicht spezifiziert.\r\n");
    EXPECT_EQ(MessageLineUtf8(L"JNI Fehler: a\nReason: nicht gen\u00fcgend.\n"),
              "JNI Fehler: a Reason: nicht gen\xC3\xBCgend.\r\n");
    EXPECT_EQ(MessageLineUtf8(L"x\r\n\n"), "x\r\n");
    EXPECT_EQ(MessageLineUtf8(L"\n"), "\r\n");
    EXPECT_EQ(MessageLineUtf8(L""), "\r\n");
}

}  // namespace
