#include "ladomer/gui/activation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ladomer::gui {

namespace {

// A menu or tooltip takes the focus only while it is open; it is no other window.
bool IsPassing(const QWindow* window) {
    return window->type() == Qt::Popup || window->type() == Qt::ToolTip;
}

// For a moment after the keyboard was given back: a window manager that hands the activation
// on from a closed box only after that request, to another of the program's windows, is
// overruled, once. Ends at the officer's first key or button, or after a second.
// A click-to-focus window manager activates the window clicked before the click itself reaches
// the program, so the overruling waits for a short moment and is dropped if a mouse button
// comes meanwhile: that activation was the officer's.
class ActivationKeeper final : public QObject {
public:
    explicit ActivationKeeper(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow* now) { handedOn(now); });
        constexpr int kClickMs = 100;
        overruling_.setSingleShot(true);
        overruling_.setInterval(kClickMs);
        connect(&overruling_, &QTimer::timeout, this, [this] { overrule(); });
        constexpr int kHandingOnMs = 1000;
        QTimer::singleShot(kHandingOnMs, this, [this] {
            if (!overruling_.isActive()) {
                end();
            }
        });
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            end();
        } else if (event->type() == QEvent::KeyPress) {
            // A key the program answers comes before the activation it brings; one that comes
            // after a handing on was typed into the wrong window.
            if (overruling_.isActive()) {
                overrule();
            } else {
                end();
            }
        }
        return false;
    }

private:
    void handedOn(QWindow* now) {
        if (window_ == nullptr || now == nullptr || IsPassing(now)) {
            return;
        }
        if (now == window_->windowHandle()) {
            overruling_.stop();
        } else {
            overruling_.start();
        }
    }

    void overrule() {
        QWindow* now = QGuiApplication::focusWindow();
        if (window_ != nullptr && now != nullptr && now != window_->windowHandle() &&
            !IsPassing(now) && QApplication::activeModalWidget() == nullptr &&
            window_->isVisible() && !window_->isMinimized()) {
            window_->activateWindow();
        }
        end();
    }

    void end() {
        overruling_.stop();
        qApp->removeEventFilter(this);
        disconnect(qApp, nullptr, this, nullptr);
        window_ = nullptr;
        deleteLater();
    }

    QPointer<QWidget> window_;
    QTimer overruling_;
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
    if (focus != nullptr && focus->window() == window && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Asked of the window manager even where Qt already counts the window active: a box just
    // gone may have left the X focus elsewhere, and Qt learns of that only later.
    window->activateWindow();
    new ActivationKeeper(window);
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
