#include "ladomer/gui/placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ladomer::gui {

namespace {

QMargins FrameMarginsOf(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Watches one window until it has been placed on the screen.
class ScreenKeeper final : public QObject {
public:
    ScreenKeeper(QWidget* window, LaidOut laidOut)
        : QObject(window), window_(window), byFrame_(laidOut == LaidOut::Frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            // Only the first show places the window; later moves are the user's.
            window_->removeEventFilter(this);
            laidOut_ = byFrame_ ? window_->frameGeometry() : window_->geometry();
            const bool framed = !FrameMarginsOf(window_).isNull();
            place();
            if (!framed && window_->windowHandle() != nullptr) {
                window_->windowHandle()->installEventFilter(this);
            }
        } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
            // Some window managers add the frame only as they put the window on the screen.
            window_->windowHandle()->removeEventFilter(this);
            if (!FrameMarginsOf(window_).isNull()) {
                place();
            }
        }
        return false;
    }

private:
    void place() {
        QMargins margins = FrameMarginsOf(window_);
        if (margins.isNull()) {
            // Not framed yet: the frames of the program's other windows are the best guess.
            for (const QWidget* other : QApplication::topLevelWidgets()) {
                if (other != window_ && other->isVisible() && !FrameMarginsOf(other).isNull()) {
                    margins = FrameMarginsOf(other);
                    break;
                }
            }
        }
        const QRect frame = byFrame_ ? QRect(laidOut_.topLeft(), window_->size().grownBy(margins))
                                     : laidOut_.marginsAdded(margins);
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
        const QPoint corner = PlaceOnArea(frame, screen->availableGeometry());
        if (corner != window_->frameGeometry().topLeft()) {
            window_->move(corner);
        }
    }

    QPointer<QWidget> window_;
    const bool byFrame_;
    QRect laidOut_;  // where the window was placed before it was first shown
};

}  // namespace

QPoint PlaceOnArea(const QRect& frame, const QRect& area) {
    QPoint corner = frame.topLeft();
    corner.rx() -= std::max(0, frame.right() - area.right());
    corner.ry() -= std::max(0, frame.bottom() - area.bottom());
    corner.setX(std::max(corner.x(), area.left()));
    corner.setY(std::max(corner.y(), area.top()));
    return corner;
}

void KeepOnScreen(QWidget* window, LaidOut laidOut) {
    window->installEventFilter(new ScreenKeeper(window, laidOut));
}

}  // namespace ladomer::gui
