// The log window: a drawing surface captioned "Log" into which each entered reading is drawn
// as a line of text at a moving print position, under three bold column headers. The window
// keeps every line as text and paints from those lines, so they survive hiding, covering and
// minimizing, and the cost of a line does not grow with the lines before it. Once the lines no
// longer fit, the drawing scrolls by whole entries so that the newest stays in view under the
// headers. On paper the log runs on over as many pages as it takes; a screen reader reads its
// lines. LogWindow creates the window on first use and hands it to the calculation core as its
// log.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "ladomer/core/outside.h"

class QPainter;

namespace ladomer::windows {

/// The "Log" window (objectName "Form2"; header labels "Label1", "Label2", "Label3").
class Form2 : public QWidget {
    Q_OBJECT
public:
    /// A hidden log window at its place and size, with its headers, no lines and the print
    /// position at (0, 0). It has no owner window.
    Form2();
    ~Form2() override;

    /// Draws `line` with its top-left corner at the print position, then moves the print
    /// position to the start of the next text line. Works whether the window is shown or not.
    void printLine(const QString& line);

    /// The print position in pixels of the whole drawing (line n starts at y = 13 n).
    QPoint printPosition() const;

    /// Every line printed so far, in order.
    const std::vector<QString>& lines() const { return lines_; }

    /// The line drawn in the client area's first text line, under the headers: 0 while every
    /// line fits, otherwise the first line of the fewest whole entries (two text lines each,
    /// counted from the top) that must scroll away for the last line to fit.
    std::size_t topLine() const;

    /// True when every line fits within the client area at its current height.
    bool linesFit() const;

    /// The log on paper whose printable height is `pageHeight` pixels (1/96 inch): the first
    /// line of each page. Every page holds whole entries, under the headers like the window.
    std::vector<std::size_t> pageStarts(int pageHeight) const;

    /// Draws the page that starts at line `first` onto `painter` at its origin, as the window
    /// would look there: its background, the headers, and the lines from `first` on that fit
    /// whole in `pageHeight`. The page is the window's width and at least its height.
    void renderPage(QPainter& painter, std::size_t first, int pageHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void drawLines(QPainter& painter, std::size_t first, std::size_t count) const;

    std::vector<QString> lines_;
};

/// The program's single log window, created on first use and kept until the program ends.
class LogWindow final : public core::LogSink {
public:
    LogWindow();
    ~LogWindow() override;
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;

    /// Creates the window if needed, shows it modeless and makes it the active window.
    void show() override;
    /// Hides the window if it exists; its lines stay. If it was the active window, the window
    /// that was active before it was shown becomes active again.
    void hide() override;
    /// Draws one line (UTF-8) into the window, creating it hidden if needed.
    void printLine(std::string_view line) override;

    /// The window, or nullptr before its first use.
    Form2* window() const { return window_.get(); }
    /// The window, created hidden if it does not exist yet; never shows it.
    Form2& ensureCreated();

private:
    std::unique_ptr<Form2> window_;
    QPointer<QWidget> activeBefore_;
};

}  // namespace ladomer::windows
