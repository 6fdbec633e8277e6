// Pastes a 1 MB text through the clipboard into each input of the main window, as an officer
// would with Ctrl+V, repaints the window, enters the pasted reading into the log with "Enter
// next time", and reports the resident memory before and after, the peak, and the time taken.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ladomer/gui/main_window.h"
#include "ladomer/gui/message_box.h"

namespace {

long StatusKib(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ladomer::gui::MainWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was never exposed\n");
        return 1;
    }
    // Open both groups so that every input is on screen.
    for (const char* box : {"Check1", "Check3"}) {
        auto* check = form.findChild<QWidget*>(QString::fromLatin1(box));
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    }
    QApplication::processEvents();
    const long before = StatusKib("VmRSS");

    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    QElapsedTimer timer;
    timer.start();
    int longest = 0;
    for (const char* name : {"Combo7", "Combo8", "Text2", "Combo9", "Combo6", "Text3", "Combo1",
                             "Combo2", "Combo3", "Text4"}) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            edit = combo->lineEdit();
        }
        edit->setReadOnly(false);  // the locked previous reading takes the paste too
        w->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        longest = std::max(longest, static_cast<int>(edit->text().size()));
    }
    form.grab();
    // The confirmation is answered Yes; the entry line goes into the log's drawing.
    ladomer::gui::SetMessageAnswerer([](const ladomer::gui::MessageRequest&) { return true; });
    auto* enter = form.findChild<QWidget*>(QStringLiteral("Command1"));
    QTest::mouseClick(enter, Qt::LeftButton, {}, enter->rect().center());
    QApplication::processEvents();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;

    std::printf("longest text held: %d characters\n", longest);
    std::printf("resident before: %ld KiB, after: %ld KiB, peak: %ld KiB\n", before,
                StatusKib("VmRSS"), StatusKib("VmHWM"));
    std::printf("ten pastes, a repaint and the log entry: %.3f s\n", seconds);
    return 0;
}
