// The log window: a drawing surface captioned "Log" into which each entered reading is drawn
// as a line of text at a moving print position, under three bold column headers. The lines
// live in an off-screen image that the window repaints from, so they survive hiding, covering
// and minimizing; beside it the window keeps each line as text, which it draws instead of the
// image when it is rendered for paper or into a picture, so printed lines stay text. LogWindow
// creates the window on first use and hands it to the calculation core as its log.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "ladomer/core/outside.h"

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

    /// The print position in pixels of the client area.
    QPoint printPosition() const { return position_; }

    /// The persistent drawing: the printed lines on a transparent ground (the window's
    /// background and the headers are not part of it). It grows to hold every line. The window
    /// paints from it on screen; rendered onto any other device (a picture, a printer) it draws
    /// the same lines as text instead.
    const QImage& drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One printed line as it was drawn into the image.
    struct DrawnLine {
        QPoint baseline;
        QString text;
        QFont font;
        QColor colour;
    };

    void growDrawing(QSize atLeast);

    QImage drawing_;
    std::vector<DrawnLine> lines_;
    QPoint position_;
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
