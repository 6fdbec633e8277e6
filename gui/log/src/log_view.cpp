#include "ladomer/gui/log_view.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <tuple>

#include "fixed_texts.h"
#include "ladomer/core/fixed_texts.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/placement.h"
#include "ladomer/gui/screen_pixels_accessible.h"
#include "log_accessible.h"

namespace ladomer::gui {

namespace {

QLabel* AddHeader(QWidget* window, const QString& name, const QString& caption, int left) {
    auto* label = new QLabel(caption, window);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = DefaultFont();
    bold.setBold(true);
    label->setFont(bold);
    // Opaque on the button face: the headers hide whatever is drawn in the first text line.
    SetBackground(label, SystemColour::ButtonFace);
    label->setGeometry(TwipsToPixels(left), 0, label->sizeHint().width(), kTextLinePx);
    return label;
}

// The text lines a window of this height shows.
std::size_t Rows(int height) {
    return static_cast<std::size_t>(std::max(0, height) / kTextLinePx);
}

// Whole entries of two text lines to a page, at least one.
std::size_t LinesPerPage(int pageHeight) {
    return 2 * static_cast<std::size_t>(std::max(1, pageHeight / kTextLinePx / 2));
}

}  // namespace

LogView::LogView(const QWidget* neighbour) : QWidget(nullptr) {
    // Its interface (log_accessible.h) tells its places in the screen's pixels itself.
    LeaveAccessiblePlacesTo(staticMetaObject);
    setObjectName(QStringLiteral("Form2"));
    // Shown for a glance or while it is drawn into, never made the active window: the officer
    // goes on typing where he was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowTitle(QString::fromLatin1(text::kLogTitle));
    setFont(DefaultFont());
    SetBackground(this, SystemColour::ButtonFace);
    // Closing the log never ends the program; the main window decides that.
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(TwipsToPixels(QRect(10860, 3015, 3450, 4425)));
    KeepOnScreen(this, LaidOut::ClientArea, neighbour);
    // One header over each column, "Label1" to "Label3" from the left.
    static_assert(std::size(core::kLogColumns) == std::tuple_size_v<decltype(headers_)>);
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        const core::LogColumn& column = core::kLogColumns[i];
        headers_[i] = AddHeader(this, QStringLiteral("Label%1").arg(i + 1),
                                QString::fromUtf8(column.header), column.headerLeftTwips);
    }
    InstallLogAccessibility(staticMetaObject, {[](const QWidget& w) -> const std::vector<QString>& {
                                                   return static_cast<const LogView&>(w).lines();
                                               },
                                               [](const QWidget& w) {
                                                   return static_cast<const LogView&>(w).topLine();
                                               }});
}

LogView::~LogView() = default;

void LogView::printLine(const QString& line) {
    lines_.push_back(line);
    NotifyLineAdded(*this, lines_.size() - 1);
    update();
}

QPoint LogView::printPosition() const {
    // One text line of the layout (195 twips) per line, whatever the font's own line spacing,
    // so entry n always starts at (2n - 1) lines under the headers' top.
    return {0, static_cast<int>(lines_.size()) * kTextLinePx};
}

bool LogView::linesFit() const {
    return lines_.size() <= Rows(height());
}

std::size_t LogView::topLine() const {
    if (linesFit()) {
        return 0;
    }
    // Whole entries scroll away, so the first visible line is a spacer under the headers
    // exactly as in a log that fits.
    std::size_t first = lines_.size() - Rows(height());
    first += first % 2;
    return first;
}

std::vector<std::size_t> LogView::pageStarts(int pageHeight) const {
    if (linesFit()) {
        return {};
    }
    const std::size_t perPage = LinesPerPage(pageHeight);
    std::vector<std::size_t> starts;
    for (std::size_t first = 0; first < lines_.size(); first += perPage) {
        starts.push_back(first);
    }
    return starts;
}

void LogView::renderPage(QPainter& painter, std::size_t first, int pageHeight) {
    const std::size_t count =
        std::min(LinesPerPage(pageHeight), lines_.size() - std::min(first, lines_.size()));
    const int ground = std::max(height(), static_cast<int>(count) * kTextLinePx);
    painter.fillRect(QRect(0, 0, width(), std::min(ground, std::max(height(), pageHeight))),
                     palette().brush(backgroundRole()));
    painter.save();
    painter.setClipRect(QRect(0, 0, width(), pageHeight));
    drawLines(painter, first, count);
    painter.restore();
    for (QLabel* header : headers_) {
        header->render(&painter, header->pos(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

void LogView::drawLines(QPainter& painter, std::size_t first, std::size_t count) const {
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int ascent = QFontMetrics(font()).ascent();
    const std::size_t end = std::min(lines_.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        painter.drawText(QPoint(0, static_cast<int>(i - first) * kTextLinePx + ascent),
                         LeftToRight(lines_[i]));
    }
}

void LogView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const std::size_t top = topLine();
    // Only the text lines that the painted area touches, however long the log.
    const auto firstRow = static_cast<std::size_t>(std::max(0, area.top()) / kTextLinePx);
    const auto lastRow = static_cast<std::size_t>(std::max(0, area.bottom()) / kTextLinePx);
    painter.translate(0, static_cast<int>(firstRow) * kTextLinePx);
    drawLines(painter, top + firstRow, lastRow - firstRow + 1);
}

void LogView::closeEvent(QCloseEvent* event) {
    // Closing through the frame only hides the log: its lines are the officer's record.
    event->accept();
}

}  // namespace ladomer::gui
