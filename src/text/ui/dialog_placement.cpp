#include "text/ui/dialog_placement.h"

namespace tavo::text {

ScreenPoint CentredPosition(const ScreenBox& centre, long width, long height, const ScreenBox& workArea) {
    ScreenPoint corner;
    corner.x = centre.left + (centre.right - centre.left - width) / 2;
    corner.y = centre.top + (centre.bottom - centre.top - height) / 2;
    if (corner.x + width > workArea.right) corner.x = workArea.right - width;
    if (corner.y + height > workArea.bottom) corner.y = workArea.bottom - height;
    if (corner.x < workArea.left) corner.x = workArea.left;
    if (corner.y < workArea.top) corner.y = workArea.top;
    return corner;
}

}  // namespace tavo::text
