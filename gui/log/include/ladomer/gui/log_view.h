// The log window: a drawing surface captioned "Log" into which each entered reading is drawn
// as a line of text at a moving print position, under three bold column headers. The window
// keeps every line as text and paints from those lines, so they survive hiding, covering and
// minimizing, and the cost of a line does not grow with the lines before it. Once the lines no
// longer fit, the drawing scrolls by whole entries so that the newest stays in view under the
// headers. On paper the log runs on over as many pages as it takes; a screen reader reads its
// lines. LogViewHost (log_view_host.h) creates it on first use.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "ladomer/gui/paged_window.h"

class QLabel;
class QPainter;

namespace ladomer::gui {

/// The "Log" window (objectName "Form2"; header labels "Label1", "Label2", "Label3").
class LogView : public QWidget, public PagedWindow {
    Q_OBJECT
    Q_INTERFACES(ladomer::gui::PagedWindow)
public:
    /// A hidden log window at its place and size, with its headers, no lines and the print
    /// position at (0, 0). It has no owner window; it opens beside `neighbour` (the main
    /// window) where the screen has room for both. It never takes the keyboard: the officer
    /// only looks at it.
    explicit LogView(const QWidget* neighbour = nullptr);
    ~LogView() override;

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
    /// line of each page, none while every line fits. Every page holds whole entries, under
    /// the headers like the window.
    std::vector<std::size_t> pageStarts(int pageHeight) const override;

    /// Draws the page that starts at line `first` onto `painter` at its origin, as the window
    /// would look there: its background, the headers, and the lines from `first` on that fit
    /// whole in `pageHeight`. The page is the window's width and at least its height.
    void renderPage(QPainter& painter, std::size_t first, int pageHeight) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void drawLines(QPainter& painter, std::size_t first, std::size_t count) const;

    std::vector<QString> lines_;
    std::array<QLabel*, 3> headers_{};  // over the time, quantity and rate columns
};

}  // namespace ladomer::gui
