// Where a dialog goes on the screen: centred over a box, kept in the work area.
#include "fuzz_input.h"
#include "text/ui/dialog_placement.h"

#include <cstring>

using namespace tavo::text;

namespace {
// Screen coordinates and sizes as Windows gives them: 16 bits each are
// plenty for any monitor layout and keep every sum far from overflow.
long Coordinate(const std::uint8_t* bytes) {
    std::int16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 20) return 0;
    ScreenBox centre{Coordinate(data), Coordinate(data + 2), Coordinate(data + 4), Coordinate(data + 6)};
    ScreenBox work{Coordinate(data + 8), Coordinate(data + 10), Coordinate(data + 12), Coordinate(data + 14)};
    const long width = Coordinate(data + 16) & 0x7FFF;
    const long height = Coordinate(data + 18) & 0x7FFF;
    if (centre.right < centre.left || centre.bottom < centre.top || work.right < work.left ||
        work.bottom < work.top) {
        return 0;
    }
    const ScreenPoint corner = CentredPosition(centre, width, height, work);

    for (int axis = 0; axis < 2; ++axis) {
        const long position = axis == 0 ? corner.x : corner.y;
        const long extent = axis == 0 ? width : height;
        const long low = axis == 0 ? work.left : work.top;
        const long high = axis == 0 ? work.right : work.bottom;
        const long boxLow = axis == 0 ? centre.left : centre.top;
        const long boxHigh = axis == 0 ? centre.right : centre.bottom;
        // The left and top edges always lie in the work area; a window that
        // fits lies wholly inside.
        FUZZ_CHECK(position >= low);
        if (extent <= high - low) FUZZ_CHECK(position + extent <= high);
        // Where the work area leaves room, the window is centred over the box.
        const long centred = boxLow + (boxHigh - boxLow - extent) / 2;
        if (centred >= low && centred + extent <= high) FUZZ_CHECK(position == centred);
    }
    return 0;
}
