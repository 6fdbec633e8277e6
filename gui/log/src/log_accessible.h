// What assistive technology sees of the log window: besides its headers, one read-only text
// per entry line (spacer lines left out), in order, each at its place in the window.
#pragma once

#include <cstddef>

class QMetaObject;
class QWidget;

namespace ladomer::gui {

/// Makes every log window, a widget of exactly the class `logClass` that is a ReadableLog
/// (readable_log.h), expose its lines to assistive technology (once per program).
void InstallLogAccessibility(const QMetaObject& logClass);

/// Tells assistive technology that the log window `window` has a new line at `index`.
void NotifyLineAdded(QWidget& window, std::size_t index);

}  // namespace ladomer::gui
