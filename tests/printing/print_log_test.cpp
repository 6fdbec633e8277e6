// File, "Print Log" through the real log window and the private printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <string>
#include <vector>

#include "ladomer/printing/printing.h"
#include "ladomer/windows/form2.h"
#include "ladomer/windows/look.h"
#include "print_fakes.h"
#include "private_printer.h"

namespace ladomer::printing {
namespace {

using testing::RecordedBoxes;
using testing::ScriptedOperation;
using windows::LogWindow;
using windows::SystemColour;

// Counts the times a window is brought on screen.
struct ShowCounter final : QObject {
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

// Readings as the entry command writes them: a spacer line, then the entry line.
void enterReadings(LogWindow& log, const QStringList& entries) {
    for (const QString& entry : entries) {
        log.printLine(" ");
        log.printLine(entry.toStdString());
    }
}

const QStringList kThreeEntries = {"08:00       200mt       mt/h", "10:00       300mt       50mt/h",
                                   "12:00       420mt       60mt/h"};

void enterThreeReadings(LogWindow& log) {
    enterReadings(log, kThreeEntries);
}

// The page's text lines, each with its runs of spaces made one, blank lines left out.
std::vector<std::string> pageLines(const std::filesystem::path& pdf) {
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(testing::pageText(pdf)).split('\n')) {
        if (const QString words = line.simplified(); !words.isEmpty()) {
            lines.push_back(words.toStdString());
        }
    }
    return lines;
}

// An entry line as the page's text gives it back.
std::string asPrinted(const QString& entry) {
    return entry.simplified().toStdString();
}

// Whether a page row band (at 72 dpi, window pixels y0 to y1) holds any dark ink.
bool inkBetween(const QImage& page, int y0, int y1) {
    for (int y = 36 + y0 * 3 / 4; y < 36 + y1 * 3 / 4; ++y) {
        for (int x = 18; x < 18 + 230 * 3 / 4; ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

TEST(PrintLog, BeforeAnyEntryPrintsTheThreeHeadingsOnWhiteWithoutShowingTheWindow) {
    testing::PrivatePrinter paper;
    LogWindow log;
    ASSERT_EQ(log.window(), nullptr);
    RecordedBoxes boxes;
    testing::PagePrinter printer;

    PrintLog(log, boxes, printer);

    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_NE(log.window(), nullptr);
    EXPECT_FALSE(log.window()->isVisible());
    EXPECT_EQ(windows::background(log.window()), SystemColour::ButtonFace);
    const auto jobs = paper.newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(testing::pageCount(jobs[0]), 1);
    QString words = QString::fromStdString(testing::pageText(jobs[0]));
    words.remove(QRegularExpression("\\s"));
    EXPECT_EQ(words, "TimeQuantityRate");

    // The window on white, the headings on their own button face.
    const QImage page = testing::pageImage(jobs[0], 72);
    EXPECT_EQ(QColor(page.pixel(18 + 100, 36 + 100)).name().toStdString(), "#ffffff");
    EXPECT_FALSE(inkBetween(page, 13, 295));
    const QRect heading = log.window()->findChild<QLabel*>("Label2")->geometry();
    const QColor headingGround(page.pixel(18 + heading.right() * 3 / 4, 36 + 1));
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    EXPECT_NEAR(headingGround.red(), buttonFace.red(), 3);
    EXPECT_NE(headingGround, QColor(Qt::white));
}

TEST(PrintLog, PrintsTheEntriesOfAHiddenLogAndKeepsThemOnButtonFace) {
    testing::PrivatePrinter paper;
    LogWindow log;
    enterThreeReadings(log);
    windows::Form2& window = *log.window();
    const QImage lines = window.drawing();
    ShowCounter counter;
    window.installEventFilter(&counter);
    RecordedBoxes boxes;
    testing::PagePrinter printer;

    PrintLog(log, boxes, printer);

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(counter.shows, 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.drawing(), lines);
    EXPECT_EQ(windows::background(&window), SystemColour::ButtonFace);
    const auto jobs = paper.newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    // The lines reach the paper as text, in order under the headings.
    std::vector<std::string> expected = {"Time Quantity Rate"};
    for (const QString& entry : kThreeEntries) {
        expected.push_back(asPrinted(entry));
    }
    EXPECT_EQ(pageLines(jobs[0]), expected);
    // Entry n stands on text line 2n - 1 (13 pixels a line), under the headings' line.
    const QImage page = testing::pageImage(jobs[0], 72);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(inkBetween(page, (2 * n - 1) * 13, 2 * n * 13));
        EXPECT_FALSE(inkBetween(page, 2 * n * 13 + 1, (2 * n + 1) * 13 - 1));
    }
    EXPECT_FALSE(inkBetween(page, 7 * 13, 295));
}

TEST(PrintLog, OfALogLongerThanTheWindowThePaperHoldsOnlyTheLinesWithinIt) {
    testing::PrivatePrinter paper;
    LogWindow log;
    // Twelve entries: at the window's size the twelfth lies below its lower edge.
    QStringList entries;
    for (int hour = 1; hour <= 12; ++hour) {
        entries << QString("%1:00       %2mt       50mt/h")
                       .arg(hour, 2, 10, QChar('0'))
                       .arg(hour * 100);
    }
    enterReadings(log, entries);
    RecordedBoxes boxes;
    testing::PagePrinter printer;

    PrintLog(log, boxes, printer);

    const auto jobs = paper.newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    std::vector<std::string> expected = {"Time Quantity Rate"};
    for (int n = 0; n < 11; ++n) {
        expected.push_back(asPrinted(entries[n]));
    }
    EXPECT_EQ(pageLines(jobs[0]), expected);
}

TEST(PrintLog, PrinterFailuresFollowThePrinterPolicyAndLeaveTheLogAsItWas) {
    testing::PrivatePrinter paper;
    LogWindow log;
    enterThreeReadings(log);
    const QImage lines = log.window()->drawing();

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
        ScriptedOperation printer({1},
                                  [&](QWidget& w) { grounds.push_back(windows::background(&w)); });
        RecordedBoxes boxes;
        PrintLog(log, boxes, printer);
        EXPECT_EQ(boxes.checkPrinterBoxes(), 1);
        EXPECT_EQ(grounds, std::vector{SystemColour::WindowBackground});
    }
    EXPECT_EQ(log.window()->drawing(), lines);
    EXPECT_EQ(windows::background(log.window()), SystemColour::ButtonFace);
    EXPECT_FALSE(log.window()->isVisible());
}

}  // namespace
}  // namespace ladomer::printing
