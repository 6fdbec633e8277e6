#include "ladomer/windows/form2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ladomer/windows/look.h"
#include "ladomer/windows/placement.h"
#include "log_accessible.h"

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

// Whole entries of two text lines to a page, at least one.
std::size_t linesPerPage(int pageHeight) {
    return 2 * static_cast<std::size_t>(std::max(1, pageHeight / kTextLinePx / 2));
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
    installLogAccessibility();
}

Form2::~Form2() = default;

void Form2::printLine(const QString& line) {
    lines_.push_back(line);
    notifyLineAdded(*this, lines_.size() - 1);
    update();
}

QPoint Form2::printPosition() const {
    // One text line of the layout (195 twips) per line, whatever the font's own line spacing,
    // so entry n always starts at (2n - 1) lines under the headers' top.
    return {0, static_cast<int>(lines_.size()) * kTextLinePx};
}

bool Form2::linesFit() const {
    return lines_.size() <= static_cast<std::size_t>(std::max(0, height()) / kTextLinePx);
}

std::size_t Form2::topLine() const {
    if (linesFit()) {
        return 0;
    }
    const std::size_t rows = static_cast<std::size_t>(std::max(0, height()) / kTextLinePx);
    // Whole entries scroll away, so the first visible line is a spacer under the headers
    // exactly as in a log that fits.
    std::size_t first = lines_.size() - rows;
    first += first % 2;
    return first;
}

std::vector<std::size_t> Form2::pageStarts(int pageHeight) const {
    if (linesFit()) {
        return {0};
    }
    const std::size_t perPage = linesPerPage(pageHeight);
    std::vector<std::size_t> starts;
    for (std::size_t first = 0; first < lines_.size(); first += perPage) {
        starts.push_back(first);
    }
    return starts;
}

void Form2::renderPage(QPainter& painter, std::size_t first, int pageHeight) {
    const std::size_t count =
        std::min(linesPerPage(pageHeight), lines_.size() - std::min(first, lines_.size()));
    const int ground = std::max(height(), static_cast<int>(count) * kTextLinePx);
    painter.fillRect(QRect(0, 0, width(), std::min(ground, std::max(height(), pageHeight))),
                     palette().brush(backgroundRole()));
    painter.save();
    painter.setClipRect(QRect(0, 0, width(), pageHeight));
    drawLines(painter, first, count);
    painter.restore();
    for (QLabel* header : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        header->render(&painter, header->pos(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

void Form2::drawLines(QPainter& painter, std::size_t first, std::size_t count) const {
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int ascent = QFontMetrics(font()).ascent();
    const std::size_t end = std::min(lines_.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        painter.drawText(QPoint(0, static_cast<int>(i - first) * kTextLinePx + ascent), lines_[i]);
    }
}

void Form2::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const std::size_t top = topLine();
    // Only the text lines that the painted area touches, however long the log.
    const auto firstRow = static_cast<std::size_t>(std::max(0, area.top()) / kTextLinePx);
    const auto lastRow = static_cast<std::size_t>(std::max(0, area.bottom()) / kTextLinePx);
    painter.translate(0, static_cast<int>(firstRow) * kTextLinePx);
    drawLines(painter, top + firstRow, lastRow - firstRow + 1);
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
