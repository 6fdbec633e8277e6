// The changes a window makes to its controls for paper, each one property of one control, and
// how each is undone: a window's print look is a list of them.
#pragma once

#include <functional>

class QWidget;

namespace ladomer::gui {

/// What the print look changes about one control: for paper, and back after.
enum class PaperChange {
    Hidden,    ///< hidden for printing, shown after
    White,     ///< on the window background for printing, on the button face after
    Unframed,  ///< no border for printing, the single-line border after
    Shown,     ///< shown for printing, hidden after
};

/// The single step that makes `change` to `w`: for paper when `forPrinting`, else back to the
/// design value.
std::function<void()> PaperChangeStep(QWidget* w, PaperChange change, bool forPrinting);

}  // namespace ladomer::gui
