// Date and time pictures in the names of the output files.
#include "output/time_stamp_name.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavo::output;

namespace {

struct PictureCase {
    const char* name;
    std::wstring fileName;
    WORD milliseconds;
    std::wstring expected;
};

std::wstring Repeated(const std::wstring& text, int times) {
    std::wstring all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

class TimeStampNameTest : public testing::TestWithParam<PictureCase> {};

// 14:03:09 on Saturday, 2 March 2024.
TEST_P(TimeStampNameTest, ExpandsThePictureBetweenTheOuterPercentSigns) {
    const PictureCase& c = GetParam();
    const SYSTEMTIME t = {2024, 3, 6, 2, 14, 3, 9, c.milliseconds};
    std::wstring name = c.fileName;
    ExpandFileNameTimeStamp(name, t);
    EXPECT_EQ(name, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeStampNameTest,
    testing::Values(
        PictureCase{"DateTimeAndMilliseconds", L"C:\\Logs\\out_%yyyyMMdd_HHmmss_L%.log", 45,
                    L"C:\\Logs\\out_20240302_140309_45.log"},
        PictureCase{"MillisecondsWithoutLeadingZeros", L"run%L-L%.log", 7, L"run7-7.log"},
        PictureCase{"ThreeDigitMilliseconds", L"%s.L%", 999, L"9.999"},
        // A ':' would name an alternate data stream: the characters that no
        // file name may hold become '-' where the picture wrote them.
        PictureCase{"ShortForms", L"%d.M.yy h:m:s%", 0, L"2.3.24 2-3-9"},
        PictureCase{"ForbiddenCharactersOfThePicture", L"C:\\Logs\\%HH:mm*?\"<>|%.log", 0,
                    L"C:\\Logs\\14-03------.log"},
        PictureCase{"ForbiddenCharactersOutsideStay", L"C:\\Logs\\a?%HH%b:.log", 0, L"C:\\Logs\\a?14b:.log"},
        // Slashes stay: they separate folders.
        PictureCase{"SlashesOfADatePicture", L"C:\\Logs\\%dd/MM/yyyy%.log", 0, L"C:\\Logs\\02/03/2024.log"},
        PictureCase{"NoPicture", L"C:\\Logs\\out.log", 45, L"C:\\Logs\\out.log"},
        PictureCase{"SinglePercentStays", L"C:\\Logs\\100%.log", 45, L"C:\\Logs\\100%.log"},
        PictureCase{"EmptyPictureDropsBothSigns", L"a%%b.log", 45, L"ab.log"},
        // Only the outermost signs delimit; the inner ones are plain text.
        PictureCase{"OnePictureOnly", L"a%yy%b%MM%c", 45, L"a24%b%03c"},
        // The time pass removes the quotes, so the date pass sees the letters.
        PictureCase{"QuotesProtectOnlyFromTheTimePass", L"%'HH'-'yyyy'%", 45, L"HH-2024"},
        PictureCase{"MillisecondsInsideQuotes", L"%'L'%", 45, L"45"},
        // The passes work in 259 characters: a picture or an expansion that
        // does not fit leaves the name as written rather than cut.
        PictureCase{"ExpansionUpToTheBufferSize", L"C:\\%" + Repeated(L"yyyy_", 51) + L"%.log", 0,
                    L"C:\\" + Repeated(L"2024_", 51) + L".log"},
        PictureCase{"ExpansionBeyondTheBufferSize", L"C:\\%" + Repeated(L"dddd_", 50) + L"%.log", 0,
                    L"C:\\%" + Repeated(L"dddd_", 50) + L"%.log"},
        PictureCase{"PictureBeyondTheBufferSize", L"C:\\%" + Repeated(L"_", 300) + L"yy%.log", 0,
                    L"C:\\%" + Repeated(L"_", 300) + L"yy%.log"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// The AM/PM marker in the user's language, as the time format writes it.
std::wstring Marker(const wchar_t* picture, const SYSTEMTIME& t) {
    wchar_t buffer[64];
    const int written = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, picture, buffer, 64);
    return written > 0 ? std::wstring(buffer, static_cast<size_t>(written) - 1) : std::wstring();
}

// The marker ("PM") comes from the time pass; the date pass must not read
// its letters as date pictures ("PM" as "P" and the month).
TEST(TimeStampNameMarkerTest, TheMarkerIsNotReadByTheDatePass) {
    const SYSTEMTIME t = {2024, 3, 6, 2, 14, 3, 9, 0};
    const std::wstring marker = Marker(L"tt", t);
    ASSERT_FALSE(marker.empty()) << "the test needs a language with an AM/PM marker";
    const struct {
        std::wstring fileName, expected;
    } cases[] = {
        {L"%hh-mm tt%.log", L"02-03 " + marker + L".log"},
        {L"%t%", Marker(L"t", t)},
        {L"%yyyy_tt_MM%", L"2024_" + marker + L"_03"},
        // Inside quotes the letters are text, as before.
        {L"%'tt'_tt%", L"tt_" + marker},
        // Quotes still protect only from the time pass.
        {L"%tt 'MM'%", marker + L" 03"},
    };
    for (const auto& c : cases) {
        std::wstring name = c.fileName;
        ExpandFileNameTimeStamp(name, t);
        EXPECT_EQ(name, c.expected) << std::string(c.fileName.begin(), c.fileName.end());
    }
}

// The user's own AM and PM markers for the time of a test; the ones set
// before come back at its end.
class UserMarkers {
public:
    UserMarkers(const wchar_t* am, const wchar_t* pm) {
        wchar_t buffer[80];
        for (const LCTYPE type : {LOCALE_S1159, LOCALE_S2359}) {
            saved_.push_back(GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 80) > 0 ? buffer : L"");
        }
        set_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S1159, am) &&
               SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S2359, pm);
    }
    ~UserMarkers() {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S1159, saved_[0].c_str());
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S2359, saved_[1].c_str());
    }
    UserMarkers(const UserMarkers&) = delete;
    UserMarkers& operator=(const UserMarkers&) = delete;
    bool Set() const { return set_; }

private:
    std::vector<std::wstring> saved_;
    bool set_ = false;
};

// A user may give the markers any text: what the formats fill in stays one
// name (its separators become '-', and a name of its dots alone would be a
// folder above), while what the picture writes itself still makes folders.
TEST(TimeStampNameMarkerTest, WhatTheUsersMarkersFillInStaysOneName) {
    const UserMarkers markers(L"..\\..\\..\\am", L"..");
    ASSERT_TRUE(markers.Set());
    const SYSTEMTIME morning = {2024, 3, 6, 2, 9, 3, 9, 0}, afternoon = {2024, 3, 6, 2, 14, 3, 9, 0};
    ASSERT_EQ(Marker(L"tt", morning), L"..\\..\\..\\am") << "the markers are not the user's";
    const struct {
        const SYSTEMTIME& t;
        std::wstring fileName, expected;
    } cases[] = {
        {morning, L"C:\\Logs\\out_%tt%.log", L"C:\\Logs\\out_..-..-..-am.log"},
        {afternoon, L"C:\\Logs\\%tt%\\out.log", L"C:\\Logs\\--\\out.log"},
        {afternoon, L"C:\\Logs\\%yyyy/tt%\\out.log", L"C:\\Logs\\2024/--\\out.log"},
        {afternoon, L"C:\\Logs\\%tt/tt%", L"C:\\Logs\\--/--"},
        // Not a folder name of dots alone: the dots stay.
        {afternoon, L"C:\\Logs\\out%tt%log", L"C:\\Logs\\out..log"},
        // Written dots and separators stay as written.
        {afternoon, L"..\\Logs\\%yyyy\\MM%\\out.log", L"..\\Logs\\2024\\03\\out.log"},
    };
    for (const auto& c : cases) {
        std::wstring name = c.fileName;
        ExpandFileNameTimeStamp(name, c.t);
        EXPECT_EQ(name, c.expected) << std::string(c.fileName.begin(), c.fileName.end());
    }
}

}  // namespace
