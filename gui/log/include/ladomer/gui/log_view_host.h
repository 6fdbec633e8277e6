// The holder of the program's one log view: it creates the view on first use, keeps it until
// the program ends, and is the log the calculation core writes to.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string_view>

#include "ladomer/core/ports.h"
#include "ladomer/gui/log_view.h"

namespace ladomer::gui {

/// The program's single log window, created on first use and kept until the program ends.
class LogViewHost final : public core::LogSink {
public:
    /// The window, once created, opens beside `neighbour` where the screen has room.
    explicit LogViewHost(const QWidget* neighbour = nullptr);
    ~LogViewHost() override;
    LogViewHost(const LogViewHost&) = delete;
    LogViewHost& operator=(const LogViewHost&) = delete;

    /// Creates the window if needed and shows it modeless, brought forward and restored if it
    /// was minimised, without taking the activation from the window that has it.
    void show() override;
    /// Hides the window if it exists; its lines stay. If it had become the active window, the
    /// window that was active before it was shown becomes active again.
    void hide() override;
    /// Draws one line (UTF-8) into the window, creating it hidden if needed.
    void printLine(std::string_view line) override;

    /// The window, or nullptr before its first use.
    LogView* window() const { return window_.get(); }
    /// The window, created hidden if it does not exist yet; never shows it.
    LogView& ensureCreated();

private:
    const QWidget* neighbour_;
    std::unique_ptr<LogView> window_;
    QPointer<QWidget> activeBefore_;
};

}  // namespace ladomer::gui
