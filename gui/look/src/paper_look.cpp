// While a page is drawn, the window it is drawn from takes the paper's look (look.h).
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include "ladomer/gui/look.h"

namespace ladomer::gui {
namespace {

// Paper is white: the desktop's palette where it is light, else the style's own light one (the
// classic grey face where even that is dark). The colours the window was given itself stay, and
// every role becomes the window's own, so that nothing in it takes the desktop's dark tones; a
// selection shows as plain text.
QPalette PaperPalette(const QWidget& window) {
    const QPalette desktop = QApplication::palette();
    const QPalette& own = window.palette();
    QPalette paper = desktop;
    if (IsDarkPalette(paper)) {
        paper = QApplication::style()->standardPalette();
        if (IsDarkPalette(paper)) {
            paper = QPalette(QColor(240, 240, 240));
        }
    }
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = static_cast<QPalette::ColorGroup>(g);
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            const bool ownColour = own.brush(group, role) != desktop.brush(group, role);
            paper.setBrush(group, role,
                           ownColour ? own.brush(group, role) : paper.brush(group, role));
        }
        paper.setBrush(group, QPalette::Highlight, paper.brush(group, QPalette::Base));
        paper.setBrush(group, QPalette::HighlightedText, paper.brush(group, QPalette::Text));
    }
    return paper;
}

bool InWindow(const QWidget* w, const QWidget& window) {
    return w != nullptr && (w == &window || window.isAncestorOf(w));
}

// What a popup menu tells the input with the focus as it opens and as it closes: the focus is
// away meanwhile, so its text cursor is not drawn; its selection and its place stay.
void TellFocus(QWidget* w, QEvent::Type type) {
    QFocusEvent event(type, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(w, &event);
}

}  // namespace

PaperLook::PaperLook(QWidget& window)
    : window_(window),
      windowPalette_(window.palette()),
      ownPalette_(window.testAttribute(Qt::WA_SetPalette)),
      paper_(PaperPalette(window)),
      outerPaper_(detail::PaperPaletteInUse()) {
    detail::UsePaperPalette(&paper_);
    window_.setPalette(paper_);
    detail::RefreshSystemColours(window_);
    if (QWidget* focused = QApplication::focusWidget(); InWindow(focused, window_)) {
        focused_ = focused;
        TellFocus(focused, QEvent::FocusOut);
    }
}

PaperLook::~PaperLook() {
    if (focused_ != nullptr && QApplication::focusWidget() == focused_) {
        TellFocus(focused_, QEvent::FocusIn);
    }
    detail::UsePaperPalette(outerPaper_);
    window_.setPalette(ownPalette_ ? windowPalette_ : QPalette());
    detail::RefreshSystemColours(window_);
}

bool PaperLook::active() {
    return detail::PaperPaletteInUse() != nullptr;
}

}  // namespace ladomer::gui
