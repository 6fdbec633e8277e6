#include "ladomer/gui/activation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "ladomer/gui/x11_events.h"

namespace ladomer::gui {

namespace {

// A menu or tooltip takes the focus only while it is open; it is no other window.
bool IsPassing(const QWindow* window) {
    return window->type() == Qt::Popup || window->type() == Qt::ToolTip;
}

// The top-level widget an event went to, whether to the widget or to its window.
QWidget* TopOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        return widget->window();
    }
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window) {
                return top;
            }
        }
    }
    return nullptr;
}

// After the keyboard was given back to a window: a window manager that hands the activation on
// from a closed box to another of the program's windows (at once, or only after the program's
// request) is overruled. What the officer does ends it: his first key or mouse button in the
// program, or the focus gone to another program. A click-to-focus window manager activates the
// window clicked before the click reaches the program: that click then has the activation it
// asked for back. Decided by events alone, never by how long anything took.
class ActivationKeeper final : public QObject {
public:
    explicit ActivationKeeper(QWidget* window) : QObject(window), window_(window) {
        // The newest hand-back is where the officer goes on; an older one has had its turn.
        if (current_ != nullptr) {
            current_->end();
        }
        current_ = this;
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow* now) { handedOn(now); });
        // The X server's own word on the focus, which Qt may learn of late or not at all.
        x11::WatchFocus(
            this, [this](QWindow* now) { handedOn(now); }, [this] { end(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            QWidget* top = TopOf(watched);
            const bool undo = overruled_ && top != nullptr && top != window_ && top->isVisible() &&
                              top->windowType() != Qt::Popup;
            end();
            if (undo && QApplication::activeModalWidget() == nullptr) {
                top->activateWindow();
            }
        } else if (event->type() == QEvent::KeyPress) {
            end();
        }
        return false;
    }

private:
    void handedOn(QWindow* now) {
        if (window_ == nullptr || now == nullptr || IsPassing(now) ||
            now == window_->windowHandle()) {
            return;
        }
        // A window manager that insists is not fought for ever.
        constexpr int kMostOverrulings = 3;
        if (QApplication::activeModalWidget() == nullptr && window_->isVisible() &&
            !window_->isMinimized() && overrulings_ < kMostOverrulings) {
            ++overrulings_;
            overruled_ = true;
            window_->activateWindow();
        }
    }

    void end() {
        qApp->removeEventFilter(this);
        disconnect(qApp, nullptr, this, nullptr);
        x11::StopWatchingFocus(this);
        window_ = nullptr;
        deleteLater();
    }

    static inline QPointer<ActivationKeeper> current_;
    QPointer<QWidget> window_;
    int overrulings_ = 0;
    bool overruled_ = false;
};

}  // namespace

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
    // Behind an open box (one that ended a hold of "Show Log ", say) the window waits: the
    // box's own command gives the keyboard back to where the officer asked from.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window) {
        return;
    }
    if (focus != nullptr && focus->window() == window && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Asked of the window manager even where Qt already counts the window active: a box just
    // gone may have left the X focus elsewhere, and Qt learns of that only later.
    window->activateWindow();
    new ActivationKeeper(window);
}

}  // namespace ladomer::gui
