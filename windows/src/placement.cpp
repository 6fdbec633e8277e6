/*
 * Moves a window so that its whole frame, not just its client area, lies within the usable part of
 * a screen. An event filter waits for the first show and places the window then; if no frame can
 * be measured yet, it also watches the native window and places it again once the frame appears.
 */
#include "ladomer/windows/placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ladomer::windows {

namespace {

QMargins frameMarginsOf(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Watches one window until it has been placed on the screen.
class ScreenKeeper final : public QObject {
public:
    explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first show places the window, so a later hide and show leaves it where the user
        // put it.
        if (watched == window_ && event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            framed_ = !frameMarginsOf(window_).isNull();
            place();
            if (!framed_ && window_->windowHandle() != nullptr) {
                // Expose events go to the native window, not the widget, so the filter is needed
                // there too.
                window_->windowHandle()->installEventFilter(this);
            }
        } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
            // Some window managers add the frame only as they put the window on the screen.
            if (!frameMarginsOf(window_).isNull()) {
                // Removed before placing, so later exposes don't move the window again.
                window_->windowHandle()->removeEventFilter(this);
                place();
            }
        }
        // Events are only observed; the window still handles them itself.
        return false;
    }

private:
    void place() {
        QMargins margins = frameMarginsOf(window_);
        if (margins.isNull()) {
            // Not framed yet: the frames of the program's other windows are the best guess.
            for (const QWidget* other : QApplication::topLevelWidgets()) {
                if (other != window_ && other->isVisible() && !frameMarginsOf(other).isNull()) {
                    margins = frameMarginsOf(other);
                    break;
                }
            }
        }
        const QRect frame = window_->geometry().marginsAdded(margins);
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (screen == nullptr) {
            screen = QGuiApplication::screenAt(frame.topLeft());
        }
        if (screen == nullptr) {
            screen = window_->screen();
        }
        if (screen == nullptr) {
            return;
        }
        // The available geometry leaves out space reserved by the desktop, such as a taskbar.
        const QPoint corner = placeOnArea(frame, screen->availableGeometry());
        if (corner != frame.topLeft()) {
            // Placed by its client area, which stands inside the frame by the margins.
            window_->setGeometry(
                QRect(corner + QPoint(margins.left(), margins.top()), window_->size()));
        }
    }

    QPointer<QWidget> window_;
    bool shown_ = false;
    bool framed_ = false;
};

}  // namespace

// Right and bottom are corrected first, left and top last, so a frame larger than the area keeps
// its top left corner in view. With an area from 0 to 1919, a frame 300 wide at 1800 ends at 2099
// and moves left by 180 to 1620.
QPoint placeOnArea(const QRect& frame, const QRect& area) {
    QPoint corner = frame.topLeft();
    corner.rx() -= std::max(0, frame.right() - area.right());
    corner.ry() -= std::max(0, frame.bottom() - area.bottom());
    corner.setX(std::max(corner.x(), area.left()));
    corner.setY(std::max(corner.y(), area.top()));
    return corner;
}

void keepOnScreen(QWidget* window) {
    // The window owns the keeper as its parent. Placement happens at the next show event, so call
    // this before showing the window.
    window->installEventFilter(new ScreenKeeper(window));
}

}  // namespace ladomer::windows
