#include "text/ui/dialog_placement.h"

#include <gtest/gtest.h>

using namespace tavo::text;

namespace {

struct PlacementCase {
    const char* name;
    ScreenBox centre;
    long width, height;
    ScreenBox workArea;
    ScreenPoint expected;
};

TEST(CentredPositionTest, CentresAndKeepsInsideTheWorkArea) {
    const ScreenBox work = {0, 0, 1280, 1000};
    const PlacementCase cases[] = {
        {"centred on the work area", work, 400, 300, work, {440, 350}},
        {"centred on an owner", {100, 100, 501, 401}, 200, 100, work, {200, 200}},
        {"odd difference rounds toward the left", {0, 0, 101, 101}, 50, 50, work, {25, 25}},
        {"owner at the right and bottom edges", {1100, 900, 1280, 1000}, 400, 300, work, {880, 700}},
        {"owner partly off the left and top", {-300, -200, 100, 100}, 400, 300, work, {0, 0}},
        {"work area beside the taskbar", {0, 0, 1280, 1024}, 400, 300, {0, 0, 1280, 994}, {440, 362}},
        {"second monitor left of the first", {-1280, 0, 0, 1024}, 400, 300, {-1280, 0, 0, 1024}, {-840, 362}},
        {"wider and taller than the work area keep left and top", work, 1400, 1100, work, {0, 0}},
    };
    for (const PlacementCase& c : cases) {
        const ScreenPoint corner = CentredPosition(c.centre, c.width, c.height, c.workArea);
        EXPECT_EQ(corner.x, c.expected.x) << c.name;
        EXPECT_EQ(corner.y, c.expected.y) << c.name;
    }
}

}  // namespace
