// The program's File menu reaches both print commands, their pages and their message boxes.
#include <gtest/gtest.h>

#include "ladomer/app/program.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"
#include "private_printer.h"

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

}  // namespace
}  // namespace ladomer::printing
