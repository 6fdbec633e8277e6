// The application's one style: the desktop's own, with the few changes the program's windows
// need.
#pragma once

class QMetaObject;

namespace ladomer::gui {

/// Makes the application's style the desktop's own, with two changes: the icons that every menu
/// bar makes for its hidden extension button are made when first drawn, so that no image format
/// plug-in loads at start, and the drop-down buttons of the combo boxes given them
/// (GiveNarrowDropDown: the main window's) are no wider than a scroll bar. Call once the
/// QApplication exists and before building any window; calling it again keeps the style already
/// installed.
void InstallApplicationStyle();

/// Under the application style, combo boxes of the class `comboClass` or one derived from it
/// have the narrow drop-down button. Call before the first such box is drawn or measured, at
/// the latest as its constructor begins.
void GiveNarrowDropDown(const QMetaObject& comboClass);

}  // namespace ladomer::gui
