/*
 * Turns one kind of change for paper into a step to run later, towards the print look or back to
 * fixed screen values.
 */
#include "ladomer/gui/paper_change.h"

#include <QWidget>

#include "ladomer/gui/look.h"

namespace ladomer::gui {

// Nothing changes until the returned step runs; it holds the bare pointer, so `w` must outlive it.
std::function<void()> PaperChangeStep(QWidget* w, PaperChange change, bool forPrinting) {
    switch (change) {
        case PaperChange::Hidden:
        case PaperChange::Shown: {
            // On the way back both kinds flip: Hidden gives false == false, so the control is
            // shown; Shown gives true == false, so it is hidden.
            const bool shown = (change == PaperChange::Shown) == forPrinting;
            return [w, shown] { w->setVisible(shown); };
        }
        case PaperChange::White: {
            const SystemColour ground =
                forPrinting ? SystemColour::WindowBackground : SystemColour::ButtonFace;
            return [w, ground] { SetBackground(w, ground); };
        }
        // The way back always sets a border, whether or not `w` had one before.
        case PaperChange::Unframed:
            return [w, forPrinting] { SetBorderStyle(w, forPrinting ? 0 : 1); };
    }
    return [] {};  // there is no other change
}

}  // namespace ladomer::gui
