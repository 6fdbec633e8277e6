// The main window "Ladomer": every control of the officer's working surface at its fixed
// place, the menu bar, and the handlers that bind the controls to the calculation core. The
// controls are the reading sheet: each field is a control's displayed text, so what the core
// reads is what the window shows at that moment. Every control bears its layout name as its
// objectName ("Combo7", "Label26", "Command2", "mnuPrintItem"...); the client area is the
// central widget "client". Positions are layout twips / 15 in device-independent pixels.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "ladomer/core/ports.h"
#include "ladomer/core/reading_sheet.h"
#include "ladomer/gui/log_view_host.h"
#include "ladomer/gui/message_box.h"

namespace ladomer::gui {

namespace detail {
class WidgetSheet;
}

/// The main window (objectName "Form1").
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the window as it opens: every control with its start contents, "Loading"
    /// selected (its captions written) and holding the focus. It is not shown yet.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The sheet backed by this window's controls.
    core::ReadingSheet& sheet();
    /// The log window, created on first use.
    LogViewHost& log();
    /// The message boxes, placed over this window.
    core::MessageBoxes& messages();

    /// The Click handlers of File "Print", File "Print Log" and Help "About". An empty
    /// function leaves its item doing nothing.
    void setCommandHandlers(std::function<void()> print, std::function<void()> printLog,
                            std::function<void()> about);

protected:
    /// Closing the main window ends the program: every other window closes too.
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void bindEvents();

    std::unique_ptr<detail::WidgetSheet> sheet_;
    LogViewHost log_;
    QtMessageBoxes messages_;
    std::function<void()> print_;
    std::function<void()> printLog_;
    std::function<void()> about_;
};

}  // namespace ladomer::gui
