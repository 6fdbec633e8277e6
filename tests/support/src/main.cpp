#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "ladomer/gui/application_style.h"

namespace {

// LADOMER_TEST_SCREEN=<width>x<height>[@<scale>] gives the offscreen platform one screen of
// that many pixels, run at that scale factor: the small screens that windows must fit on.
bool SetUpTestScreen(QTemporaryFile& config) {
    const QString wanted = qEnvironmentVariable("LADOMER_TEST_SCREEN");
    if (wanted.isEmpty()) {
        return true;
    }
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(^(\d+)x(\d+)(?:@([0-9.]+))?$)")).match(wanted);
    if (!m.hasMatch() || !config.open()) {
        return false;
    }
    config.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, )"
                                R"("width": %1, "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                     .arg(m.captured(1), m.captured(2))
                     .toUtf8());
    config.close();
    // Relative: the colon after a drive letter would end the platform argument.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" +
                QDir::current().relativeFilePath(config.fileName()).toLocal8Bit());
    if (!m.captured(3).isEmpty()) {
        qputenv("QT_SCALE_FACTOR", m.captured(3).toLatin1());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // In the working folder, which the screen's file is named relative to.
    QTemporaryFile screenConfig(QStringLiteral("ladomer-test-screen-XXXXXX.json"));
    if (!SetUpTestScreen(screenConfig)) {
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The program's own style, which every window of the program is built with.
    ladomer::gui::InstallApplicationStyle();
    // Tests close windows at will; ending the program is the main window's own business.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
