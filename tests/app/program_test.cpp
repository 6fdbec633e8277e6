// Program start: the main window and nothing else, with "Loading" selected and the icon.
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ladomer/app/program.h"
#include "ladomer/test_support/gui_test.h"
#include "ladomer/windows/form1.h"

namespace ladomer::app {
namespace {

class ProgramTest : public test::GuiTest {};

QWidgetList visibleWindows() {
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            shown << w;
        }
    }
    return shown;
}

TEST_F(ProgramTest, StartShowsTheMainWindowOnlyWithLoadingSelected) {
    setApplicationIcon();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    Program program;
    EXPECT_TRUE(visibleWindows().isEmpty());
    program.show();
    windows::Form1& form = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(visibleWindows(), QWidgetList({&form}));
    EXPECT_EQ(form.log().window(), nullptr) << "the log is created on first use";
    EXPECT_TRUE(test::control<QRadioButton>(form, "Option1")->isChecked());
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST_F(ProgramTest, ExitEndsTheEventLoop) {
    Program program;
    program.show();
    QTimer::singleShot(
        0, [&program] { test::chooseMenuItem(program.mainWindow(), "mnuFile", "mnuExitItem"); });
    QTimer guard;  // ends a loop that Exit failed to end
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(visibleWindows().isEmpty());
}

}  // namespace
}  // namespace ladomer::app
