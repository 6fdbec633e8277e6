// The program's File menu reaches both print commands, their pages and their message boxes; on
// Windows also through wine's print spooler, as the officer prints there.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSizeF>
#include <QtGlobal>
#include <optional>

#include "ladomer/app/program.h"
#include "ladomer/core/fixed_texts.h"
#include "ladomer/core/reading_sheet.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"
#include "print_fakes.h"
#include "printed_ink.h"
#include "private_printer.h"
#include "watch.h"

namespace ladomer::printing {
namespace {

// The program running, its main window on screen.
class PrintMenuTest : public test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        program.show();
        ASSERT_TRUE(test::ShowAndWait(form));
    }
    app::Program program;
    gui::MainWindow& form = program.mainWindow();
};

#ifndef _WIN32
// The Windows tests' system has no printer: there, only the case without one.
TEST_F(PrintMenuTest, PrintAndPrintLogEachPrintOnePage) {
    testing::PrivatePrinter paper;
    ASSERT_TRUE(test::ChooseMenuItem(form, "mnuFile", "mnuPrintItem"));
    ASSERT_TRUE(test::ChooseMenuItem(form, "mnuFile", "mnuPrintLogItem"));

    const auto jobs = paper.newJobs();
    ASSERT_EQ(jobs.size(), 2U);
    EXPECT_NE(testing::PageText(jobs[0]).find("Previous Time"), std::string::npos);
    EXPECT_NE(testing::PageText(jobs[1]).find("Quantity"), std::string::npos);
    ASSERT_NE(form.log().window(), nullptr);
    EXPECT_FALSE(form.log().window()->isVisible());
}
#endif

TEST_F(PrintMenuTest, WithoutAPrinterEachCommandShowsCheckPrinterTwice) {
#ifdef _WIN32
    if (testing::ThroughSpooler()) {
        GTEST_SKIP() << "this run has printers";
    }
#endif
    testing::PrivatePrinter paper;
    for (const char* item : {"mnuPrintItem", "mnuPrintLogItem"}) {
        SCOPED_TRACE(item);
        const testing::NoPrinter noPrinter;
        expectMessage("Check printer", "Priter Error");
        expectMessage("Check printer", "Priter Error");
        ASSERT_TRUE(test::ChooseMenuItem(form, "mnuFile", item));
        verifyMessages();
    }
    EXPECT_TRUE(paper.newJobs().empty());
}

#ifdef _WIN32
// The runs with wine's print spooler name what their default printer does: the paper it takes,
// as width x height in points ("595x842"), or "refused" for a queue that refuses every job.
QString SpoolerPrinter() {
    return testing::ThroughSpooler() ? qEnvironmentVariable("LADOMER_TEST_PAPER") : QString();
}

// The paper of the default printer in the runs with a spooler whose printer takes jobs.
std::optional<QSizeF> SpoolerPaper() {
    const QStringList size = SpoolerPrinter().split('x');
    if (size.size() != 2) {
        return std::nullopt;
    }
    return QSizeF(size[0].toDouble(), size[1].toDouble());
}

void ExpectPaper(const std::filesystem::path& job, QSizeF wanted) {
    const QSizeF page = testing::PageSize(job);
    EXPECT_NEAR(page.width(), wanted.width(), 1);
    EXPECT_NEAR(page.height(), wanted.height(), 1);
}

// wine's printer driver spaces the letters of a word apart: the texts are read without blanks.
QString Unspaced(const std::string& text) {
    return QString::fromStdString(text).remove(QRegularExpression(QStringLiteral("\\s")));
}

// Two readings and the rate on the sheet, two entries in the log, as the officer has them.
void TakeReadings(gui::MainWindow& form) {
    using core::Field;
    core::ReadingSheet& sheet = form.sheet();
    const auto reading = [&sheet](const char* hour, const char* quantity) {
        sheet.setText(Field::CurrentHour, hour);
        sheet.setText(Field::CurrentMinute, "00");
        sheet.setText(Field::CurrentOnBoard, quantity);
    };
    auto* enter = test::Control<QPushButton>(form, "Command1");
    auto* calculate = test::Control<QPushButton>(form, "Command2");
    reading("08", "200");
    test::Click(enter);
    reading("10", "300");
    test::Click(calculate);
    test::Click(enter);
    reading("12", "400");
    test::Click(calculate);
}

TEST_F(PrintMenuTest, ThroughThePrintSpoolerEachCommandGivesOneJobOnTheDefaultPrintersPaper) {
    const std::optional<QSizeF> wanted = SpoolerPaper();
    if (!wanted) {
        GTEST_SKIP() << "no print spooler with a printer taking jobs in this run";
    }
    expectQuestion(std::string(core::kConfirmEntry), true);
    expectQuestion(std::string(core::kConfirmEntry), true);
    TakeReadings(form);
    ASSERT_EQ(form.sheet().text(core::Field::Rate), "50");
    testing::PrivatePrinter paper;

    ASSERT_TRUE(test::ChooseMenuItem(form, "mnuFile", "mnuPrintItem"));
    ASSERT_TRUE(test::ChooseMenuItem(form, "mnuFile", "mnuPrintLogItem"));

    const auto jobs = paper.newJobs();
    ASSERT_EQ(jobs.size(), 2U);
    const QString sheet = Unspaced(testing::PageText(jobs[0]));
    for (const char* shown :
         {"PreviousTime", "10", "300", "Lasttime", "12", "400", "Rate", "50", "mt/h"}) {
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(shown)))
            << shown << " not in: " << sheet.toStdString();
    }
    const QString log = Unspaced(testing::PageText(jobs[1]));
    for (const char* entry : {"Quantity", "08:00200mt", "10:00300mt50mt/h"}) {
        EXPECT_TRUE(log.contains(QString::fromLatin1(entry)))
            << entry << " not in: " << log.toStdString();
    }
    for (const auto& job : jobs) {
        EXPECT_EQ(testing::PageCount(job), 1);
        ExpectPaper(job, *wanted);
    }
}

// The sheet in every look it can have, printed from the File menu through wine's PostScript
// driver, which sends each face of the page to the printer as a TrueType font: one page of the
// default printer's paper with the look's texts, each inked whole (the page printed once more
// as it is and see-through, to compare).
TEST_F(PrintMenuTest, ThroughThePrintSpoolerEveryLookOfTheSheetPrintsWholeOnOnePage) {
    const std::optional<QSizeF> wanted = SpoolerPaper();
    if (!wanted) {
        GTEST_SKIP() << "no print spooler with a printer taking jobs in this run";
    }
    for (const testing::SheetLook& look : testing::EverySheetLook()) {
        SCOPED_TRACE(look.name());
        app::Program officer;
        gui::MainWindow& sheetWindow = officer.mainWindow();
        officer.show();
        ASSERT_TRUE(test::ShowAndWait(sheetWindow));
        testing::KeepWatch(sheetWindow, look);
        const core::ReadingSheet& sheet = sheetWindow.sheet();
        ASSERT_EQ(sheet.text(core::Field::Rate), "500");
        testing::PrivatePrinter paper;

        ASSERT_TRUE(test::ChooseMenuItem(sheetWindow, "mnuFile", "mnuPrintItem"));
        DefaultPrinterOperation real;
        testing::PrintedTwice twice(real);
        testing::RecordedBoxes boxes;
        PrintSheet(sheetWindow, boxes, twice);

        EXPECT_TRUE(boxes.shown.empty());
        const auto jobs = paper.newJobs();
        ASSERT_EQ(jobs.size(), 3U);
        std::vector<QString> shown = {"PreviousTime", "Lasttime", "1200", "2450", "500", "mt/h"};
        if (look.convert) {
            shown.insert(shown.end(),
                         {"Temp.", "Density", "25.0", "0.8500", "m3/h",
                          QString::fromStdString(sheet.text(core::Field::ConvertedRate))});
        }
        if (look.timeToGo) {
            shown.insert(shown.end(),
                         {look.discharging ? "Onboardafterdischarging" : "Onboardafterloading",
                          "Timetogo", "Complitionat"});
        }
        const QString text = Unspaced(testing::PageText(jobs[0]));
        for (const QString& expected : shown) {
            EXPECT_TRUE(text.contains(expected))
                << expected.toStdString() << " not in: " << text.toStdString();
        }
        EXPECT_EQ(testing::PageCount(jobs[0]), 1);
        ExpectPaper(jobs[0], *wanted);
        QFile postScript(QString::fromStdWString(
            std::filesystem::path(jobs[0]).replace_extension(".ps").wstring()));
        ASSERT_TRUE(postScript.open(QIODevice::ReadOnly));
        EXPECT_TRUE(postScript.readAll().contains("/FontType 42"))
            << "the driver sent no TrueType font";
        EXPECT_EQ(testing::LostInkOnPaper(jobs[1], jobs[2]), "");
    }
}

TEST_F(PrintMenuTest, ThroughThePrintSpoolerAQueueThatRefusesJobsShowsCheckPrinterTwice) {
    if (SpoolerPrinter() != "refused") {
        GTEST_SKIP() << "no print spooler with a queue refusing jobs in this run";
    }
    testing::PrivatePrinter paper;
    for (const char* item : {"mnuPrintItem", "mnuPrintLogItem"}) {
        SCOPED_TRACE(item);
        expectMessage("Check printer", "Priter Error");
        expectMessage("Check printer", "Priter Error");
        ASSERT_TRUE(test::ChooseMenuItem(form, "mnuFile", item));
        verifyMessages();
    }
    EXPECT_TRUE(paper.newJobs().empty());
    // The window put back: the lists and the commands shown, the print labels hidden.
    EXPECT_TRUE(test::Control(form, "Combo7")->isVisible());
    EXPECT_TRUE(test::Control(form, "Command2")->isVisible());
    EXPECT_FALSE(test::Control(form, "Label26")->isVisible());
}
#endif

}  // namespace
}  // namespace ladomer::printing
