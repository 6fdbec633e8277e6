// The keyboard across the program's windows: once a box or a command is done, the window the
// officer worked in is the active window again, with the focus on the control he left it on,
// whatever the window manager made of the windows shown and hidden meanwhile.
#pragma once

class QWidget;

namespace ladomer::gui {

/// The window that the officer works in now: the active window when it is one of the
/// program's own windows (not a menu or a list's pop-up), otherwise `fallback`.
QWidget* WorkingWindow(QWidget* fallback);

/// Makes `window` the active window again and puts the focus back on `focus` (a control of
/// it; nullptr keeps the window's own focus). Nothing happens to a window that is hidden or
/// minimised.
void GiveBackKeyboard(QWidget* window, QWidget* focus);

}  // namespace ladomer::gui
