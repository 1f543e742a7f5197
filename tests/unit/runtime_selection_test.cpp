#include "runtime/runtime_selection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavo::text;
using namespace tavo::config;
using namespace tavo::runtime;

namespace {

JavaRuntime Entry(const wchar_t* version, const wchar_t* home, bool favoured = false, bool serverVm = false) {
    JavaRuntime runtime;
    runtime.version.Parse(version, 0);
    runtime.home = home;
    runtime.favoured = favoured;
    runtime.serverVm = serverVm;
    return runtime;
}

struct RankCase {
    const char* name;
    bool favourSource;
    JvmType jvmType;
    std::vector<JavaRuntime> found;
    const wchar_t* selected;
};

class RankingTest : public testing::TestWithParam<RankCase> {};

TEST_P(RankingTest, SelectsTheFirstOfTheRanking) {
    const RankCase& c = GetParam();
    LauncherSettings settings;
    settings.favourSource = c.favourSource;
    settings.jvmType = c.jvmType;

    const auto selected = SelectRuntime(c.found, settings);

    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->home, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RankingTest,
    testing::Values(
        RankCase{"NewestFirst", false, JvmType::Default,
                 {Entry(L"1.6", L"a"), Entry(L"1.8.0_301", L"b"), Entry(L"1.10", L"c"), Entry(L"1.8.0_41", L"d")},
                 L"c"},
        RankCase{"FavouredBeforeNewer", true, JvmType::Default,
                 {Entry(L"1.8", L"new"), Entry(L"1.7", L"favoured", true)}, L"favoured"},
        RankCase{"FavourIgnoredWithoutFavourSource", false, JvmType::Default,
                 {Entry(L"1.8", L"new"), Entry(L"1.7", L"favoured", true)}, L"new"},
        RankCase{"ServerBeforeNewerWithFavorServer", false, JvmType::FavorServer,
                 {Entry(L"1.8", L"client"), Entry(L"1.6", L"server", false, true)}, L"server"},
        RankCase{"ServerIgnoredWithoutFavorServer", false, JvmType::Default,
                 {Entry(L"1.8", L"client"), Entry(L"1.6", L"server", false, true)}, L"client"},
        RankCase{"FavouredBeforeServer", true, JvmType::FavorServer,
                 {Entry(L"1.8", L"server", false, true), Entry(L"1.6", L"favoured", true)}, L"favoured"},
        RankCase{"ServerDecidesAmongFavoured", true, JvmType::FavorServer,
                 {Entry(L"1.8", L"client", true), Entry(L"1.6", L"server", true, true)}, L"server"},
        RankCase{"TiesKeepTheOrderFound", true, JvmType::FavorServer,
                 {Entry(L"1.7", L"first", true, true), Entry(L"1.8", L"newer"),
                  Entry(L"1.7", L"second", true, true)},
                 L"first"}),
    [](const testing::TestParamInfo<RankCase>& info) { return info.param.name; });

struct PreferenceCase {
    const char* name;
    std::vector<std::wstring> preferred;
    const wchar_t* selected;
};

class PreferredVersionsTest : public testing::TestWithParam<PreferenceCase> {};

TEST_P(PreferredVersionsTest, TriesThePatternsInWrittenOrderOnTheRanking) {
    const PreferenceCase& c = GetParam();
    LauncherSettings settings;
    settings.favourSource = true;
    settings.preferredVersions = c.preferred;
    // Ranked: 1.8.0_301 (favoured), 1.7 (favoured), 1.8.0_401, 1.6.
    const std::vector<JavaRuntime> found = {Entry(L"1.6", L"1.6"), Entry(L"1.8.0_401", L"1.8.0_401"),
                                            Entry(L"1.7", L"1.7", true), Entry(L"1.8.0_301", L"1.8.0_301", true)};

    const auto selected = SelectRuntime(found, settings);

    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->home, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PreferredVersionsTest,
    testing::Values(PreferenceCase{"None", {}, L"1.8.0_301"},
                    PreferenceCase{"FirstPatternThatMatches", {L"1.5", L"1.6", L"1.7"}, L"1.6"},
                    PreferenceCase{"FirstMatchOfTheRanking", {L"1.8"}, L"1.8.0_301"},
                    PreferenceCase{"ExactPattern", {L"1.8.0_401"}, L"1.8.0_401"},
                    PreferenceCase{"NoMatchTakesTheFirst", {L"1.5", L"11"}, L"1.8.0_301"},
                    PreferenceCase{"PatternWithoutDigitsMatchesAll", {L"", L"1.6"}, L"1.8.0_301"}),
    [](const testing::TestParamInfo<PreferenceCase>& info) { return info.param.name; });

TEST(SelectRuntime, NothingFoundSelectsNothing) {
    LauncherSettings settings;
    settings.preferredVersions = {L"1.6"};
    EXPECT_FALSE(SelectRuntime({}, settings).has_value());
}

struct BoundsCase {
    const char* name;
    const wchar_t* minimum;  // parsed with missing parts 0
    const wchar_t* maximum;  // parsed with missing parts 65535
    const wchar_t* version;
    bool within;
};

class VersionBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(VersionBoundsTest, AdmitsVersionsBetweenTheBounds) {
    const BoundsCase& c = GetParam();
    LauncherSettings settings;
    settings.minimumVersion.Parse(c.minimum, 0);
    settings.maximumVersion.Parse(c.maximum, kVersionPartAny);
    JavaVersion version;
    version.Parse(c.version, 0);
    EXPECT_EQ(IsWithinVersionBounds(version, settings), c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, VersionBoundsTest,
    testing::Values(BoundsCase{"NoBounds", L"", L"", L"1.8.0_301", true},
                    BoundsCase{"NoBoundsAdmitsAVersionWithoutDigits", L"", L"", L"abc", true},
                    BoundsCase{"BelowTheMinimum", L"1.7", L"", L"1.6.0_45", false},
                    BoundsCase{"AtTheMinimum", L"1.7", L"", L"1.7", true},
                    BoundsCase{"MaximumAdmitsItsReleases", L"", L"1.7", L"1.7.0_80", true},
                    BoundsCase{"AboveTheMaximum", L"", L"1.7", L"1.8.0_301", false},
                    BoundsCase{"MaximumAnyIsUnset", L"", L"65535.65535.65535.65535", L"99", true},
                    BoundsCase{"Between", L"1.6", L"1.8", L"1.7", true}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

}  // namespace
