// Program start: the main window and nothing else, with "Loading" selected and the icon.
#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <vector>

#include "ladomer/app/program.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::app {
namespace {

class ProgramTest : public test::GuiTest {};

QWidgetList VisibleWindows() {
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            shown << w;
        }
    }
    return shown;
}

TEST_F(ProgramTest, StartShowsTheMainWindowOnlyWithLoadingSelected) {
    SetApplicationIcon();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    Program program;
    EXPECT_TRUE(VisibleWindows().isEmpty());
    program.show();
    gui::MainWindow& form = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(VisibleWindows(), QWidgetList({&form}));
    EXPECT_EQ(form.log().window(), nullptr) << "the log is created on first use";
    EXPECT_TRUE(test::Control<QRadioButton>(form, "Option1")->isChecked());
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST_F(ProgramTest, ExitEndsTheEventLoop) {
    Program program;
    program.show();
    QTimer::singleShot(
        0, [&program] { test::ChooseMenuItem(program.mainWindow(), "mnuFile", "mnuExitItem"); });
    QTimer guard;  // ends a loop that Exit failed to end
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(VisibleWindows().isEmpty());
}

// The style makes the extension buttons' icons only when they are drawn, and then they are the
// desktop style's own.
TEST_F(ProgramTest, ExtensionButtonIconsAreTheDesktopStylesOwn) {
    const QStyle::StandardPixmap kinds[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_ToolBarVerticalExtensionButton};
    const auto image = [](QStyle::StandardPixmap kind) {
        return QApplication::style()->standardIcon(kind).pixmap(16).toImage();
    };
    std::vector<QImage> plain;
    for (const auto kind : kinds) {
        plain.push_back(image(kind));
    }
    SetApplicationStyle();
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const QImage drawn = image(kinds[i]);
        EXPECT_FALSE(drawn.isNull()) << "icon " << i;
        EXPECT_EQ(drawn, plain[i]) << "icon " << i;
    }
}

}  // namespace
}  // namespace ladomer::app
