// Takes the README's screenshots from the running program: run under Xvfb at 96 dpi with the
// xcb platform (or, for Windows, under wine). Drives the real windows as the officer does, then
// grabs the screen. With a name, the files are main-window-<name>.png and log-window-<name>.png.
//   xvfb-run -s "-screen 0 1280x800x24 -dpi 96" gui_screenshots <out-dir> [name]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "ladomer/app/program.h"
#include "ladomer/gui/application_style.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/gui/message_box.h"

namespace {

template <typename T = QWidget>
T* Find(QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
}

void Pick(QComboBox* box, const QString& item) {
    box->showPopup();
    QTest::qWait(50);
    box->hidePopup();
    box->setCurrentIndex(box->findText(item));
}

void Reading(QWidget& form, const char* hour, const char* minute, const char* quantity) {
    Pick(Find<QComboBox>(form, "Combo9"), hour);
    Pick(Find<QComboBox>(form, "Combo6"), minute);
    auto* text = Find<QLineEdit>(form, "Text3");
    text->setFocus();
    QTest::keyClicks(text, quantity);
}

void Click(QWidget& form, const char* name) {
    QTest::mouseClick(Find<QAbstractButton>(form, name), Qt::LeftButton);
    QTest::qWait(100);
}

bool Save(QWidget& window, const QString& path) {
    QTest::qWait(300);
    const QRect frame = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return shot.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ladomer"));
    ladomer::gui::InstallApplicationStyle();
    ladomer::app::SetApplicationIcon();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QString name = argc > 2 ? QLatin1Char('-') + QString::fromLocal8Bit(argv[2]) : QString();
    ladomer::gui::SetMessageAnswerer([](const ladomer::gui::MessageRequest& r) {
        std::fprintf(stderr, "box: %s\n", r.text.c_str());
        return true;
    });

    ladomer::app::Program program;
    program.show();
    ladomer::gui::MainWindow& form = program.mainWindow();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    Reading(form, "08", "00", "200");
    Click(form, "Command1");
    Reading(form, "10", "00", "300");
    Click(form, "Check1");
    Click(form, "Check3");
    Pick(Find<QComboBox>(form, "Combo2"), QStringLiteral("15.0"));
    Pick(Find<QComboBox>(form, "Combo3"), QStringLiteral("0.8500"));
    Find<QLineEdit>(form, "Text4")->setText(QStringLiteral("900"));
    Click(form, "Command2");
    bool ok = Save(form, out.filePath(QStringLiteral("main-window%1.png").arg(name)));

    Click(form, "Command1");
    Reading(form, "12", "00", "400");
    Click(form, "Command2");
    Click(form, "Command1");
    form.log().show();
    ok = Save(*form.log().window(), out.filePath(QStringLiteral("log-window%1.png").arg(name))) &&
         ok;
    return ok ? 0 : 1;
}
