#include "ladomer/gui/log_view_host.h"

#include <QApplication>
#include <QString>

namespace ladomer::gui {

LogViewHost::LogViewHost(const QWidget* neighbour) : neighbour_(neighbour) {}

LogViewHost::~LogViewHost() = default;

LogView& LogViewHost::ensureCreated() {
    if (!window_) {
        window_ = std::make_unique<LogView>(neighbour_);
    }
    return *window_;
}

void LogViewHost::show() {
    LogView& window = ensureCreated();
    if (QWidget* active = QApplication::activeWindow(); active != &window) {
        activeBefore_ = active;
    }
    // Minimised through its frame, or left so by the window manager: shown again restored.
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.show();
    window.raise();
}

void LogViewHost::hide() {
    if (!window_) {
        return;
    }
    const bool wasActive = window_->isActiveWindow();
    window_->hide();
    // The officer goes on typing in the main window after a glance at the log.
    if (wasActive && activeBefore_ && activeBefore_->isVisible()) {
        activeBefore_->activateWindow();
    }
}

void LogViewHost::printLine(std::string_view line) {
    ensureCreated().printLine(QString::fromUtf8(line));
}

}  // namespace ladomer::gui
