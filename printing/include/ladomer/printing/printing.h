// Printing: File, "Print" prints the main window in its print look (the drop-down lists replaced
// by plain labels, the calculation commands hidden while "Show Log " stays, grey turned white,
// boxes unframed), which the window itself applies step by step, and puts the window back; File,
// "Print Log" prints the log window on white and gives it back its grey. Both print one window on
// the system's default printer, without a dialog (the log on as many pages as its lines take), and
// both run their steps under one printer failure policy (print_error_policy.h): no failure ends a
// command early or reaches the rest of the program.
#pragma once

#include <stdexcept>
#include <string>

class QPrinter;
class QWidget;

namespace ladomer::core {
class MessageBoxes;
}
namespace ladomer::gui {
class MainWindow;
class LogViewHost;
}  // namespace ladomer::gui

namespace ladomer::printing {

/// A window could not be printed: no default printer, a printer that can't be opened or
/// started, or a job the print scheduler refused.
class PrintFailure : public std::runtime_error {
public:
    explicit PrintFailure(const std::string& what) : std::runtime_error(what) {}
};

/// Prints one window's contents, as they appear at that moment, as one job: one page, or for a
/// log longer than its window, every line over as many pages as they take.
class PrintWindowOperation {
public:
    virtual ~PrintWindowOperation() = default;
    /// Prints `window` (shown or hidden) and returns once the page has been handed to the
    /// printer; throws PrintFailure when it can't.
    virtual void print(QWidget& window) = 0;
};

/// The real operation: Qt Print Support to the system's default printer, no dialog, on that
/// printer's own default paper and printable area. The window (a main window's client area,
/// without frame or menu bar) is drawn as vectors at its physical size, one pixel being 1/96
/// inch, at the top-left of the printable area, and scaled down to fit the printable width when
/// it is wider. A window that gives its pages (gui::PagedWindow: a log window whose lines run
/// past its lower edge) is printed page by page as it draws them: down the first page and on
/// over further pages.
class DefaultPrinterOperation final : public PrintWindowOperation {
public:
    void print(QWidget& window) override;
};

/// The page of DefaultPrinterOperation on `printer`, any printer (a PDF file among them): sets
/// the printer up as that operation does, draws `window` and ends the page; throws PrintFailure
/// when the printer can't be opened or started or does not take the page.
void PrintWindowOn(QPrinter& printer, QWidget& window);

/// File, "Print": runs the window's steps into its print look, prints it through `op` and runs
/// its steps back, each step under the printer failure policy; failures are reported through
/// `messages` ("Check printer", titled "Priter Error").
void PrintSheet(gui::MainWindow& window, core::MessageBoxes& messages, PrintWindowOperation& op);

/// File, "Print Log": prints the log window (created hidden if it does not exist yet, never
/// brought on screen) with every line on the window background colour, then gives it back its
/// button face.
void PrintLog(gui::LogViewHost& log, core::MessageBoxes& messages, PrintWindowOperation& op);

}  // namespace ladomer::printing
