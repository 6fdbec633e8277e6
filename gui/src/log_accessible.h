// What assistive technology sees of the log window: besides its headers, one read-only text
// per entry line (spacer lines left out), in order, each at its place in the window.
#pragma once

#include <cstddef>

namespace ladomer::gui {

class LogView;

/// Makes every log window expose its lines to assistive technology (once per program).
void InstallLogAccessibility();

/// Tells assistive technology that `window` has a new line at `index`.
void NotifyLineAdded(LogView& window, std::size_t index);

}  // namespace ladomer::gui
