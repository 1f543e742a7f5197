// Where a dialog goes on the screen: arithmetic only.
#pragma once

namespace tavo::text {

struct ScreenBox {
    long left = 0, top = 0, right = 0, bottom = 0;
};

struct ScreenPoint {
    long x = 0, y = 0;
};

// The top-left corner of a window of the given size centred over `centre`,
// then moved back into `workArea` where it would stick out: right and
// bottom edges first, then left and top (so a window larger than the work
// area keeps its left and top edges inside).
ScreenPoint CentredPosition(const ScreenBox& centre, long width, long height, const ScreenBox& workArea);

}  // namespace tavo::text
