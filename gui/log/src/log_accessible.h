// What assistive technology sees of the log window: besides its headers, one read-only text
// per entry line (spacer lines left out), in order, each at its place in the window.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

class QMetaObject;
class QWidget;

namespace ladomer::gui {

/// What assistive technology reads of a log window, as the window's class hands it over.
struct LogReading {
    /// Every line printed so far into `window`, in order.
    const std::vector<QString>& (*lines)(const QWidget& window);
    /// The line drawn in `window`'s first text line, under the headers.
    std::size_t (*topLine)(const QWidget& window);
};

/// Makes every log window, a widget of exactly the class `logClass`, expose its lines to
/// assistive technology as `reading` reads them (once per program).
void InstallLogAccessibility(const QMetaObject& logClass, LogReading reading);

/// Tells assistive technology that the log window `window` has a new line at `index`.
void NotifyLineAdded(QWidget& window, std::size_t index);

}  // namespace ladomer::gui
