#include "ladomer/gui/placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ladomer::gui {

namespace {

// The window's frame margins as the window system has them now. QWidget's frameGeometry()
// and move() count by the widget's own copy of them, renewed only as the window moves or is
// resized: a copy read while the window manager was still framing the window says "no
// frame" or holds a frame not yet of its size (negative margins) until the window next moves.
// Margins no frame has (negative, or a frame that takes half the screen or more, as a window
// manager reports that mistook the window's size) count as no frame.
QMargins FrameMarginsOf(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    const QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
        return {};
    }
    const QScreen* screen = w->screen();
    if (screen != nullptr) {
        const QSize room = screen->geometry().size() / 2;
        if (margins.left() + margins.right() >= room.width() ||
            margins.top() + margins.bottom() >= room.height()) {
            return {};
        }
    }
    return margins;
}

QRect FrameOf(const QWidget* w) {
    return w->geometry().marginsAdded(FrameMarginsOf(w));
}

// Puts the frame's corner at `corner` for a frame of `margins`. QWidget::move() puts the
// client area at the corner plus the widget's copy of the margins: allowed for here.
void MoveFrameTo(QWidget* w, QPoint corner, const QMargins& margins) {
    const QPoint client = corner + QPoint(margins.left(), margins.top());
    if (client != w->geometry().topLeft()) {
        w->move(client - (w->geometry().topLeft() - w->frameGeometry().topLeft()));
    }
}

// Watches one window until it has been placed on the screen.
class ScreenKeeper final : public QObject {
public:
    ScreenKeeper(QWidget* window, LaidOut laidOut, const QWidget* neighbour)
        : QObject(window),
          window_(window),
          neighbour_(neighbour),
          byFrame_(laidOut == LaidOut::Frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            return windowEvent(event);
        }
        if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
            window_->windowHandle()->removeEventFilter(this);
            if (std::exchange(reshowing_, false)) {
                putBack();
            } else {
                placeFramed();
            }
        }
        return false;
    }

private:
    bool windowEvent(QEvent* event) {
        switch (event->type()) {
            case QEvent::Show:
                if (placedOnce_) {
                    // Shown again: some window managers (metacity) map the window again by
                    // another rule than the first time, a title bar's height off where it was.
                    if (window_->windowHandle() != nullptr) {
                        reshowing_ = true;
                        window_->windowHandle()->installEventFilter(this);
                    }
                    return false;
                }
                placeFirst(event);
                return true;
            case QEvent::Move:
                moved(event);
                return false;
            case QEvent::Resize:
                if (event->spontaneous() && placedOnce_) {
                    keepLaidOutSize();
                }
                return false;
            default:
                return false;
        }
    }

    // Only the first show places the window; later moves are the user's.
    void placeFirst(QEvent* event) {
        placedOnce_ = true;
        if (QWindow* handle = window_->windowHandle()) {
            // Qt hands the window manager its unset base size scaled (-2 x -2 at scale 2)
            // along with a resize step; fluxbox counts the size from it and makes the window
            // 65534 pixels wide and high.
            handle->setBaseSize(QSize(0, 0));
        }
        // The window's own handler first: a dialog centres itself over its owner there, and
        // that is the place to keep on the screen.
        centred_ = qobject_cast<QDialog*>(window_) != nullptr &&
                   window_->parentWidget() != nullptr && !window_->testAttribute(Qt::WA_Moved);
        static_cast<QObject*>(window_.data())->event(event);
        laidOut_ = byFrame_ ? FrameOf(window_) : window_->geometry();
        laidOutSize_ = window_->size();
        const bool framed = !FrameMarginsOf(window_).isNull();
        if (centred_ && framed && byFrame_) {
            // Framed already (Windows): the dialog centred itself before its contents gave it
            // its size, so it is centred again at the size it has.
            laidOut_ = frameCentredOverOwner();
        }
        place();
        if (!framed && window_->windowHandle() != nullptr) {
            window_->windowHandle()->installEventFilter(this);
        }
    }

    // Some window managers add the frame only as they put the window on the screen.
    void placeFramed() {
        if (FrameMarginsOf(window_).isNull()) {
            return;
        }
        if (centred_) {
            // Centred on a guess of its frame: centred again on the frame it has.
            laidOut_ = frameCentredOverOwner();
        }
        place();
        if (centred_) {
            watchWindowManager();
        }
    }

    // Shown again and on the screen: back where it was when it was hidden.
    void putBack() {
        const QMargins margins = FrameMarginsOf(window_);
        if (!margins.isNull() && window_->geometry().marginsAdded(margins).topLeft() != shownAt_) {
            MoveFrameTo(window_, shownAt_, margins);
        }
    }

    void moved(const QEvent* event) {
        const QMargins margins = FrameMarginsOf(window_);
        if (placedOnce_ && !reshowing_ && window_->isVisible() && !window_->isMinimized() &&
            !margins.isNull()) {
            // Where the officer last saw it, moved by him or not: it comes back there.
            shownAt_ = window_->geometry().marginsAdded(margins).topLeft();
        }
        // Only while watching the window manager: on Windows the system reports a move as it
        // creates the window, before it is shown and placed.
        if (watchingWindowManager_ && event->spontaneous() &&
            FrameOf(window_).topLeft() != placed_) {
            // The window manager placed the box by its own rule after the program had: once,
            // back over the owner.
            watchingWindowManager_ = false;
            MoveFrameTo(window_, placed_, margins);
        }
    }

    // A window manager that mistook the window's size hints may give it a size beyond the
    // screen (fluxbox, before the base size was set); the window goes back to its own size.
    void keepLaidOutSize() {
        const QScreen* screen = window_->screen();
        const QSize size = window_->size();
        if (screen != nullptr && size != laidOutSize_ && !resizedBack_ &&
            (size.width() > screen->geometry().width() ||
             size.height() > screen->geometry().height())) {
            // Once: a window manager that insists is not fought.
            resizedBack_ = true;
            window_->resize(laidOutSize_);
        }
    }

    // The window's frame at its own size, moved to be centred over its owner's. Not at the
    // size the window system reports now: as fluxbox frames a box it may report it for a
    // moment at the 100 x 30 pixels it was made with, and the box then stood 127 pixels off.
    QRect frameCentredOverOwner() const {
        QRect frame(FrameOf(window_).topLeft(), laidOutSize_.grownBy(FrameMarginsOf(window_)));
        frame.moveCenter(FrameOf(window_->parentWidget()->window()).center());
        return frame;
    }

    // A window manager may place a new box by its own rule when it maps it, after the program
    // has placed it; for a moment, such a move is undone. Later moves are the officer's.
    void watchWindowManager() {
        constexpr int kPlacingMs = 1000;
        watchingWindowManager_ = true;
        QTimer::singleShot(kPlacingMs, this, [this] { watchingWindowManager_ = false; });
    }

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
        const QRect frame = byFrame_ ? QRect(laidOut_.topLeft(), laidOutSize_.grownBy(margins))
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
        QPoint corner = PlaceOnArea(frame, screen->availableGeometry());
        if (neighbour_ && neighbour_->isVisible() && !neighbour_->isMinimized()) {
            corner = PlaceBeside(QRect(corner, frame.size()), FrameOf(neighbour_),
                                 screen->availableGeometry());
        }
        placed_ = corner;
        shownAt_ = corner;
        MoveFrameTo(window_, corner, margins);
    }

    QPointer<QWidget> window_;
    QPointer<const QWidget> neighbour_;
    const bool byFrame_;
    bool centred_ = false;  // a dialog that centred itself over its owner
    bool watchingWindowManager_ = false;
    QPoint placed_;      // the frame's corner the program placed it at
    QRect laidOut_;      // where the window was placed before it was first shown
    QSize laidOutSize_;  // its client area's size then
    bool placedOnce_ = false;
    bool reshowing_ = false;  // shown again, until it is on the screen
    bool resizedBack_ = false;
    QPoint shownAt_;  // its frame's corner when it was last hidden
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

QPoint PlaceBeside(const QRect& frame, const QRect& neighbour, const QRect& area) {
    if (!frame.intersects(neighbour)) {
        return frame.topLeft();
    }
    QPoint best = frame.topLeft();
    int moved = -1;
    for (const int left : {neighbour.right() + 1, neighbour.left() - frame.width()}) {
        const int distance = std::abs(left - frame.left());
        if (left >= area.left() && left + frame.width() - 1 <= area.right() &&
            (moved < 0 || distance < moved)) {
            best.setX(left);
            moved = distance;
        }
    }
    return best;
}

void KeepOnScreen(QWidget* window, LaidOut laidOut, const QWidget* neighbour) {
    window->installEventFilter(new ScreenKeeper(window, laidOut, neighbour));
}

}  // namespace ladomer::gui
