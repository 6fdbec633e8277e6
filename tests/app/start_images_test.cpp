// The program's start loads no image format plug-in (nor the JPEG library): the main window,
// its menus and the icon need none. The About box's picture, a JPEG, still shows. Its own
// executable, so that no other test has loaded a plug-in into the process first.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <string>

#include "ladomer/app/program.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::app {
namespace {

// The image format plug-ins and the JPEG library mapped into this process, by file name.
std::string MappedImageLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return "(no /proc/self/maps)";
    }
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        const QString name = path.section(QLatin1Char('/'), -1);
        if ((path.contains(QStringLiteral("/imageformats/")) ||
             name.startsWith(QStringLiteral("libjpeg"))) &&
            !found.contains(name)) {
            found << name;
        }
    }
    return found.join(QLatin1Char(' ')).toStdString();
}

class StartImagesTest : public test::GuiTest {};

TEST_F(StartImagesTest, StartLoadsNoImagePluginAndTheAboutPictureStillShows) {
    // The test main has installed the application style, as the program does.
    ASSERT_EQ(MappedImageLibraries(), "") << "loaded before the program started";
    SetApplicationIcon();
    Program program;
    gui::MainWindow& form = program.mainWindow();
    ASSERT_TRUE(test::ShowAndWait(form));
    // The officer looks into the File menu and closes it again.
    QMenuBar* bar = form.menuBar();
    auto* file = test::Control<QMenu>(form, "mnuFile");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 1000));
    QTest::keyClick(file, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(MappedImageLibraries(), "");

    ASSERT_TRUE(test::ChooseMenuItem(form, "mnuHelp", "mnuAboutItem"));
    QLabel* picture = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&picture] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->objectName() == QStringLiteral("frmAbout1")) {
                    picture = w->findChild<QLabel*>(QStringLiteral("Picture1"));
                }
            }
            return picture != nullptr;
        },
        2000));
    EXPECT_FALSE(picture->pixmap().isNull());
}

}  // namespace
}  // namespace ladomer::app
