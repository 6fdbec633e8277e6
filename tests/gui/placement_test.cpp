// Placing a window frame on a screen's available area.
#include <gtest/gtest.h>

#include "ladomer/gui/placement.h"

namespace ladomer::gui {
namespace {

// Where a frame already fits, its corner must come back unchanged. Otherwise each axis is judged
// on its own, and an edge that sticks out is pulled back just to the area's edge.
TEST(PlaceOnArea, KeepsAFittingFrameAndMovesOthersTheLeastOntoTheArea) {
    struct Case {
        const char* what;
        QRect frame;
        QRect area;
        QPoint corner;
    };
    const QRect screen(0, 0, 1366, 768);
    for (const Case& c : {
             // The far-edge corners are the area's end less the frame's size: on the second screen
             // x is 1366 + 1280 - 422 = 2224 and y is 1024 - 319 = 705.
             Case{"fits", {297, 181, 422, 319}, screen, {297, 181}},
             Case{"touches every edge", {0, 0, 1366, 768}, screen, {0, 0}},
             Case{"off the right edge", {722, 182, 234, 323}, {0, 0, 683, 384}, {449, 61}},
             Case{"under a panel at the foot", {297, 420, 422, 319}, {0, 0, 1366, 728}, {297, 409}},
             Case{"under a panel at the top", {297, 10, 422, 319}, {0, 28, 1366, 740}, {297, 28}},
             Case{"under a panel on the left", {20, 181, 422, 319}, {48, 0, 1318, 768}, {48, 181}},
             Case{"off the left and top edges", {-50, -20, 422, 319}, screen, {0, 0}},
             Case{"larger than the area", {300, 200, 800, 500}, {0, 0, 683, 384}, {0, 0}},
             Case{"second screen", {2500, 900, 422, 319}, {1366, 0, 1280, 1024}, {2224, 705}},
         }) {
        EXPECT_EQ(PlaceOnArea(c.frame, c.area), c.corner) << c.what;
    }
}

}  // namespace
}  // namespace ladomer::gui
