// File, "Print Log" through the real log window and the private printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "ladomer/gui/log_view_host.h"
#include "ladomer/gui/look.h"
#include "ladomer/printing/printing.h"
#include "print_fakes.h"
#include "private_printer.h"

namespace ladomer::printing {
namespace {

using gui::LogViewHost;
using gui::SystemColour;
using testing::RecordedBoxes;
using testing::ScriptedOperation;

// Counts the times a window is brought on screen.
struct ShowCounter final : QObject {
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

// Readings as the entry command writes them: a spacer line, then the entry line.
void EnterReadings(LogViewHost& log, const QStringList& entries) {
    for (const QString& entry : entries) {
        log.printLine(" ");
        log.printLine(entry.toStdString());
    }
}

const QStringList kThreeEntries = {"08:00       200mt       mt/h", "10:00       300mt       50mt/h",
                                   "12:00       420mt       60mt/h"};

void EnterThreeReadings(LogViewHost& log) {
    EnterReadings(log, kThreeEntries);
}

// The page's text lines, each with its runs of spaces made one, blank lines left out.
std::vector<std::string> PageLines(const std::filesystem::path& pdf, int page = 1) {
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(testing::PageText(pdf, page)).split('\n')) {
        if (const QString words = line.simplified(); !words.isEmpty()) {
            lines.push_back(words.toStdString());
        }
    }
    return lines;
}

// An entry line as the page's text gives it back.
std::string AsPrinted(const QString& entry) {
    return entry.simplified().toStdString();
}

// Whether a page row band (at 72 dpi, window pixels y0 to y1) holds any dark ink; the
// printable area starts at `origin` points.
bool InkBetween(const QImage& page, int y0, int y1, QPoint origin = {18, 36}) {
    for (int y = origin.y() + y0 * 3 / 4; y < origin.y() + y1 * 3 / 4; ++y) {
        for (int x = origin.x(); x < origin.x() + 230 * 3 / 4; ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

TEST(PrintLog, BeforeAnyEntryPrintsTheThreeHeadingsOnWhiteWithoutShowingTheWindow) {
    testing::PrivatePrinter paper;
    LogViewHost log;
    ASSERT_EQ(log.window(), nullptr);
    RecordedBoxes boxes;
    testing::PagePrinter printer;

    PrintLog(log, boxes, printer);

    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_NE(log.window(), nullptr);
    EXPECT_FALSE(log.window()->isVisible());
    EXPECT_EQ(gui::Background(log.window()), SystemColour::ButtonFace);
    const auto jobs = paper.newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(testing::PageCount(jobs[0]), 1);
    QString words = QString::fromStdString(testing::PageText(jobs[0]));
    words.remove(QRegularExpression("\\s"));
    EXPECT_EQ(words, "TimeQuantityRate");

    // The window on white, the headings on their own button face.
    const QImage page = testing::PageImage(jobs[0], 72);
    EXPECT_EQ(QColor(page.pixel(18 + 100, 36 + 100)).name().toStdString(), "#ffffff");
    EXPECT_FALSE(InkBetween(page, 13, 295));
    const QRect heading = log.window()->findChild<QLabel*>("Label2")->geometry();
    const QColor headingGround(page.pixel(18 + heading.right() * 3 / 4, 36 + 1));
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    EXPECT_NEAR(headingGround.red(), buttonFace.red(), 3);
    EXPECT_NE(headingGround, QColor(Qt::white));
}

TEST(PrintLog, PrintsTheEntriesOfAHiddenLogAndKeepsThemOnButtonFace) {
    testing::PrivatePrinter paper;
    LogViewHost log;
    EnterThreeReadings(log);
    gui::LogView& window = *log.window();
    const std::vector<QString> lines = window.lines();
    ShowCounter counter;
    window.installEventFilter(&counter);
    RecordedBoxes boxes;
    testing::PagePrinter printer;

    PrintLog(log, boxes, printer);

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(counter.shows, 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.lines(), lines);
    EXPECT_EQ(gui::Background(&window), SystemColour::ButtonFace);
    const auto jobs = paper.newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    // The lines reach the paper as text, in order under the headings.
    std::vector<std::string> expected = {"Time Quantity Rate"};
    for (const QString& entry : kThreeEntries) {
        expected.push_back(AsPrinted(entry));
    }
    EXPECT_EQ(PageLines(jobs[0]), expected);
    // Entry n stands on text line 2n - 1 (13 pixels a line), under the headings' line.
    const QImage page = testing::PageImage(jobs[0], 72);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(InkBetween(page, (2 * n - 1) * 13, 2 * n * 13));
        EXPECT_FALSE(InkBetween(page, 2 * n * 13 + 1, (2 * n + 1) * 13 - 1));
    }
    EXPECT_FALSE(InkBetween(page, 7 * 13, 295));
}

// `count` entries, each telling its entry apart.
QStringList NumberedEntries(int count) {
    QStringList entries;
    for (int n = 1; n <= count; ++n) {
        entries << QString("%1:%2       %3mt       50mt/h")
                       .arg(n / 60 % 24, 2, 10, QChar('0'))
                       .arg(n % 60, 2, 10, QChar('0'))
                       .arg(n * 100);
    }
    return entries;
}

TEST(PrintLog, OfALogLongerThanTheWindowEveryEntryGoesOnDownThePageAndOverFurtherPages) {
    struct Case {
        const char* printer;
        int entries;
        QSizeF paper;
        QPoint printable;    // the printable area's top-left, in points
        int entriesPerPage;  // whole entries within the printable height, at 26 pixels each
    };
    const Case cases[] = {
        {"ladomer-pdf", 12, {595, 842}, {18, 36}, 39},      // 770 pt: 1026 pixels
        {"ladomer-pdf", 100, {595, 842}, {18, 36}, 39},     //
        {"ladomer-letter", 100, {612, 792}, {27, 45}, 36},  // 711 pt: 948 pixels
    };
    testing::PrivatePrinter paper;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + ", " + std::to_string(c.entries) + " entries");
#ifdef _WIN32
        // The Windows tests have one page printer, with the A4 page of the default one here.
        if (std::string_view(c.printer) != "ladomer-pdf") {
            continue;
        }
        testing::PagePrinter printer;
#else
        const testing::DefaultDestination destination(c.printer);
        DefaultPrinterOperation printer;
#endif
        LogViewHost log;
        const QStringList entries = NumberedEntries(c.entries);
        EnterReadings(log, entries);
        RecordedBoxes boxes;

        PrintLog(log, boxes, printer);

        EXPECT_TRUE(boxes.shown.empty());
        const auto jobs = paper.newJobs();
        ASSERT_EQ(jobs.size(), 1U);
        EXPECT_EQ(testing::PageSize(jobs[0]), c.paper);
        const int pages = (c.entries + c.entriesPerPage - 1) / c.entriesPerPage;
        ASSERT_EQ(testing::PageCount(jobs[0]), pages);
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            std::vector<std::string> expected = {"Time Quantity Rate"};
            const int first = (page - 1) * c.entriesPerPage;
            for (int n = first; n < std::min(c.entries, first + c.entriesPerPage); ++n) {
                expected.push_back(AsPrinted(entries[n]));
            }
            EXPECT_EQ(PageLines(jobs[0], page), expected);
        }
        // The first page is the window's picture, run on: the entries keep their lines.
        const QImage first = testing::PageImage(jobs[0], 72);
        EXPECT_TRUE(InkBetween(first, 23 * 13, 24 * 13, c.printable));
        EXPECT_FALSE(InkBetween(first, 24 * 13 + 1, 25 * 13 - 1, c.printable));
    }
}

TEST(PrintLog, PrinterFailuresFollowThePrinterPolicyAndLeaveTheLogAsItWas) {
    testing::PrivatePrinter paper;
    LogViewHost log;
    EnterThreeReadings(log);
    const std::vector<QString> lines = log.window()->lines();

    {
        SCOPED_TRACE("no printer");
        testing::NoPrinter noPrinter;
        RecordedBoxes boxes;
        DefaultPrinterOperation printer;
        PrintLog(log, boxes, printer);
        EXPECT_EQ(boxes.checkPrinterBoxes(), 2);
    }
    EXPECT_TRUE(paper.newJobs().empty());
    {
        SCOPED_TRACE("a printer that fails once, on white");
        std::vector<SystemColour> grounds;
        ScriptedOperation printer({1}, [&](QWidget& w) { grounds.push_back(gui::Background(&w)); });
        RecordedBoxes boxes;
        PrintLog(log, boxes, printer);
        EXPECT_EQ(boxes.checkPrinterBoxes(), 1);
        EXPECT_EQ(grounds, std::vector{SystemColour::WindowBackground});
    }
    EXPECT_EQ(log.window()->lines(), lines);
    EXPECT_EQ(gui::Background(log.window()), SystemColour::ButtonFace);
    EXPECT_FALSE(log.window()->isVisible());
}

}  // namespace
}  // namespace ladomer::printing
