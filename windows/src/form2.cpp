#include "ladomer/windows/form2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "ladomer/windows/look.h"
#include "ladomer/windows/placement.h"

namespace ladomer::windows {

namespace {

void addHeader(QWidget* window, const char* name, const QString& caption, int left) {
    auto* label = new QLabel(caption, window);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = defaultFont();
    bold.setBold(true);
    label->setFont(bold);
    // Opaque on the button face: the headers hide whatever is drawn in the first text line.
    setBackground(label, SystemColour::ButtonFace);
    label->setGeometry(left / kTwipsPerPixel, 0, label->sizeHint().width(), kTextLinePx);
}

}  // namespace

Form2::Form2() : QWidget(nullptr) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Log"));
    setFont(defaultFont());
    setBackground(this, SystemColour::ButtonFace);
    // Closing the log never ends the program; the main window decides that.
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(twipsRect(10860, 3015, 3450, 4425));
    keepOnScreen(this, LaidOut::ClientArea);
    addHeader(this, "Label1", QStringLiteral("Time"), 0);
    addHeader(this, "Label2", QStringLiteral("Quantity"), 720);
    addHeader(this, "Label3", QStringLiteral("Rate"), 1800);
    growDrawing(size());
}

Form2::~Form2() = default;

void Form2::growDrawing(QSize atLeast) {
    const QSize current =
        drawing_.isNull() ? QSize(0, 0) : drawing_.deviceIndependentSize().toSize();
    const QSize wanted = current.expandedTo(atLeast);
    if (wanted == current) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QImage grown((QSizeF(wanted) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    grown.setDevicePixelRatio(ratio);
    grown.fill(Qt::transparent);
    if (!drawing_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(QPoint(0, 0), drawing_);
    }
    drawing_ = std::move(grown);
}

void Form2::printLine(const QString& line) {
    const QFontMetrics metrics(font());
    // Lines below the window's lower edge are kept too: enlarging the window shows them.
    growDrawing(
        QSize(position_.x() + metrics.horizontalAdvance(line) + 1, position_.y() + kTextLinePx));
    DrawnLine drawn{QPoint(position_.x(), position_.y() + metrics.ascent()), line, font(),
                    palette().color(QPalette::WindowText)};
    {
        QPainter painter(&drawing_);
        painter.setFont(drawn.font);
        painter.setPen(drawn.colour);
        painter.drawText(drawn.baseline, drawn.text);
    }
    lines_.push_back(std::move(drawn));
    // One text line of the layout (195 twips) per line, whatever the font's own line spacing,
    // so entry n always starts at (2n - 1) lines under the headers' top.
    position_ = QPoint(0, position_.y() + kTextLinePx);
    update();
}

void Form2::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The screen (and every pixel grab) repaints from the image as it always has.
    if (painter.paintEngine()->type() == QPaintEngine::Raster) {
        painter.drawImage(QPoint(0, 0), drawing_);
        return;
    }
    // Pictures and printers get the lines as text: sharp on paper, and readable as text.
    const QRect area = event->rect();
    for (const DrawnLine& line : lines_) {
        const QFontMetrics metrics(line.font);
        const QRect box(line.baseline.x(), line.baseline.y() - metrics.ascent(),
                        metrics.horizontalAdvance(line.text) + 1, metrics.height());
        // A line outside the painted area would still be in the page's text, though unseen.
        if (!box.intersects(area)) {
            continue;
        }
        painter.setFont(line.font);
        painter.setPen(line.colour);
        painter.drawText(line.baseline, line.text);
    }
}

void Form2::resizeEvent(QResizeEvent* event) {
    growDrawing(event->size());
    QWidget::resizeEvent(event);
}

void Form2::closeEvent(QCloseEvent* event) {
    // Closing through the frame only hides the log: its lines are the officer's record.
    event->accept();
}

LogWindow::LogWindow() = default;

LogWindow::~LogWindow() = default;

Form2& LogWindow::ensureCreated() {
    if (!window_) {
        window_ = std::make_unique<Form2>();
    }
    return *window_;
}

void LogWindow::show() {
    Form2& window = ensureCreated();
    if (QWidget* active = QApplication::activeWindow(); active != &window) {
        activeBefore_ = active;
    }
    window.show();
    window.raise();
    window.activateWindow();
}

void LogWindow::hide() {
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

void LogWindow::printLine(std::string_view line) {
    ensureCreated().printLine(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

}  // namespace ladomer::windows
