// Keeping windows on the screen. Each window opens at its laid-out place; where that place
// would put part of its frame outside the screen's available area (off the screen, or under a
// desktop panel), as on a small screen at a large scale factor, the window moves onto the area
// instead, as little as it can.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace ladomer::gui {

/// The top-left corner for a window frame `frame` so that it lies on `area`: the frame's own
/// corner when it fits, otherwise the frame moved the least distance onto the area. A frame
/// larger than the area keeps its top-left corner on it, so that the title bar can be reached.
QPoint PlaceOnArea(const QRect& frame, const QRect& area);

/// The top-left corner for a window frame `frame`, already on `area`, that lies over the
/// window frame `neighbour`: beside it, to the right or to the left, whichever moves it the
/// less, where the area has room for both; `frame`'s own corner where it lies clear of the
/// neighbour or where neither side has room.
QPoint PlaceBeside(const QRect& frame, const QRect& neighbour, const QRect& area);

/// What a window's laid-out place gives: the top-left corner of its client area (set with
/// setGeometry) or of its frame (set with move).
enum class LaidOut { ClientArea, Frame };

/// From now on, when the top-level `window` is first shown, it moves onto the available area
/// of the screen it is placed on (`placeOnArea`); a window that fits stays exactly at its
/// laid-out place. Where the window frame's size is known only once the window is on the
/// screen, the window is placed once more then. Later moves, by the user or the program, are
/// left alone. With a `neighbour` on the screen, the window is kept beside it as well
/// (`PlaceBeside`).
void KeepOnScreen(QWidget* window, LaidOut laidOut, const QWidget* neighbour = nullptr);

}  // namespace ladomer::gui
