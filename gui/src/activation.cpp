#include "ladomer/gui/activation.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ladomer::gui {

QWidget* WorkingWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active->windowType() == Qt::Popup ||
        active->windowType() == Qt::ToolTip) {
        return fallback != nullptr ? fallback->window() : nullptr;
    }
    return active;
}

void GiveBackKeyboard(QWidget* window, QWidget* focus) {
    if (window == nullptr || !window->isVisible() || window->isMinimized()) {
        return;
    }
    if (focus != nullptr && focus->window() == window && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Asked of the window manager even where Qt already counts the window active: a box just
    // gone may have left the X focus elsewhere, and Qt learns of that only later.
    window->activateWindow();
    // Some window managers hand the focus on from a closed box only after that request: ask
    // once more when they have settled, unless the officer has gone to another window since.
    constexpr int kSettleMs = 150;
    QTimer::singleShot(kSettleMs, window, [target = QPointer<QWidget>(window)] {
        if (target && target->isVisible() && !target->isMinimized() &&
            QApplication::activeModalWidget() == nullptr &&
            QApplication::activeWindow() == target) {
            target->activateWindow();
        }
    });
}

}  // namespace ladomer::gui
