// The main window "Ladomer": every control of the officer's working surface at its fixed
// place, the menu bar, and the handlers that bind the controls to the calculation core. The
// controls are the reading sheet: each field is a control's displayed text, so what the core
// reads is what the window shows at that moment. Every control bears its layout name as its
// objectName ("Combo7", "Label26", "Command2", "mnuPrintItem"...); the client area is the
// central widget "client". Positions are the layout's twips in device-independent pixels.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "ladomer/core/ports.h"
#include "ladomer/core/reading_sheet.h"
#include "ladomer/gui/log_view_host.h"
#include "ladomer/gui/message_box.h"

namespace ladomer::gui {

namespace detail {
class WidgetSheet;
struct MainWindowControls;
struct MainWindowMenu;
}  // namespace detail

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
    /// The control that shows `field` (a label, a text box or a combo box).
    QWidget& fieldControl(core::Field field) const;
    /// The log window, created on first use.
    LogViewHost& log();
    /// The message boxes, placed over this window.
    core::MessageBoxes& messages();

    /// One single change of the window for paper: the copy of one list's text into the print
    /// label that takes its place, one property of one control, or the test of "mt to m3 ".
    /// The print command runs each as one unit, so that a failing one is retried or skipped
    /// alone.
    using PrintLookStep = std::function<void()>;
    /// The steps into the print look, in order: each list's text copied into its print label,
    /// then the calculation commands hidden ("Show Log " stays), the window, the captions and
    /// the results on the window background, the boxes unframed, the lists hidden and the
    /// print labels shown.
    std::vector<PrintLookStep> enterPrintLook();
    /// The steps back, in order: the same groups set to their design values (the temperature
    /// and density lists aside), then the test of "mt to m3 " and the six conversion inputs
    /// shown or hidden as it found; they are left alone when the test did not run.
    std::vector<PrintLookStep> leavePrintLook();

signals:
    /// File, "Print" was chosen.
    void printRequested();
    /// File, "Print Log" was chosen.
    void printLogRequested();
    /// Help, "About" was chosen.
    void aboutRequested();

protected:
    /// Closing the main window ends the program: every other window closes too.
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void bindEvents();

    std::unique_ptr<detail::MainWindowControls> controls_;
    std::unique_ptr<detail::MainWindowMenu> menu_;
    std::unique_ptr<detail::WidgetSheet> sheet_;
    LogViewHost log_;
    QtMessageBoxes messages_;
};

}  // namespace ladomer::gui
