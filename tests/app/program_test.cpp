// Program start: the main window and nothing else, with "Loading" selected and the icon.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ladomer/app/program.h"
#include "ladomer/gui/application_style.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::app {
namespace {

class ProgramTest : public test::GuiTest {};

// Qt's list also holds hidden top-level widgets, such as menus not yet opened, so only the visible
// ones count. It comes in no promised order: compare the result whole only where at most one
// window is expected.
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
    // Qt gives a window without an icon of its own the application's icon, so this has to come
    // before the check of the form's icon below.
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
    // Queued with a zero delay so that Exit is chosen once exec() is running; a quit asked for
    // before the loop starts would be lost.
    QTimer::singleShot(
        0, [&program] { test::ChooseMenuItem(program.mainWindow(), "mnuFile", "mnuExitItem"); });
    QTimer guard;  // ends a loop that Exit failed to end
    guard.setSingleShot(true);
    // Exit code 1 tells this rescue from a proper Exit, which must end exec() with 0.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(VisibleWindows().isEmpty());
}

// The style makes the extension buttons' icons only when they are drawn, and then they are the
// desktop style's own. Other combo boxes than the sheet's keep the desktop style's drop-down
// button.
TEST_F(ProgramTest, ApplicationStyleDrawsAsTheDesktopStyle) {
    gui::InstallApplicationStyle();
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    // A second, unwrapped instance of the style under the proxy serves as the reference. The
    // factory hands over ownership, hence the unique_ptr.
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_NE(desktop, nullptr);
    for (const auto kind :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        // Icons have no comparison of their own, so both are drawn at 16 pixels and the images
        // compared.
        const QImage drawn = style->standardIcon(kind).pixmap(16).toImage();
        EXPECT_FALSE(drawn.isNull()) << "icon " << kind;
        EXPECT_EQ(drawn, desktop->standardIcon(kind).pixmap(16).toImage()) << "icon " << kind;
    }

    QComboBox box;
    box.setEditable(true);
    box.resize(80, box.sizeHint().height());
    QStyleOptionComboBox option;
    // initFrom() fills only the fields common to all style options, so editable is set by hand to
    // match the box.
    option.initFrom(&box);
    option.editable = true;
    for (const auto sub : {QStyle::SC_ComboBoxArrow, QStyle::SC_ComboBoxEditField}) {
        EXPECT_EQ(style->subControlRect(QStyle::CC_ComboBox, &option, sub, &box),
                  desktop->subControlRect(QStyle::CC_ComboBox, &option, sub, &box))
            << "sub-control " << sub;
    }
}

}  // namespace
}  // namespace ladomer::app
