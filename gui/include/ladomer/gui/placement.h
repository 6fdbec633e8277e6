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

/// What a window's laid-out place gives: the top-left corner of its client area (set with
/// setGeometry) or of its frame (set with move).
enum class LaidOut { ClientArea, Frame };

/// From now on, when the top-level `window` is first shown, it moves onto the available area
/// of the screen it is placed on (`placeOnArea`); a window that fits stays exactly at its
/// laid-out place. Where the window frame's size is known only once the window is on the
/// screen, the window is placed once more then. Later moves, by the user or the program, are
/// left alone.
void KeepOnScreen(QWidget* window, LaidOut laidOut);

}  // namespace ladomer::gui
