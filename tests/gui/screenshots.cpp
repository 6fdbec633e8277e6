// Takes the README's screenshots from the running program: run under Xvfb at 96 dpi with the
// xcb platform (or, for Windows, under wine). Drives the real windows as the officer does, then
// grabs the screen. With a name, the files are main-window-<name>.png and log-window-<name>.png.
//   xvfb-run -s "-screen 0 1280x800x24 -dpi 96" gui_screenshots <out-dir> [name]
// With --guide it takes the officer's guide's pictures instead, of the watch the guide walks
// through: guide-window.png, the main window with its parts numbered as the guide's list names
// them, and guide-log.png, the log window after that watch,
// taken at twice the size, for a sharp picture on paper and on fine screens:
//   QT_SCALE_FACTOR=2 xvfb-run -s "-screen 0 1280x800x24 -dpi 96" gui_screenshots --guide <out-dir>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <vector>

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

QPixmap Grab(QWidget& window) {
    QTest::qWait(300);
    const QRect frame = window.frameGeometry();
    return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

bool Save(QWidget& window, const QString& path) {
    return Grab(window).save(path);
}

// Where a part's number stands: in the free room the layout leaves beside its widgets.
enum class Side { Left, Right, Above };

// One numbered part of the window: the widgets it covers, where its number stands, and the
// widgets the guide's part names too that its number doesn't point at.
struct Callout {
    std::vector<QWidget*> widgets;
    Side side = Side::Left;
    std::vector<QWidget*> alsoNamed = {};
};

// Draws each callout's number in a small disc beside its widgets, on the window's picture.
void DrawCallouts(QPixmap& picture, QWidget& window, const std::vector<Callout>& callouts) {
    const QPoint origin = window.geometry().topLeft() - window.frameGeometry().topLeft();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = window.font();
    font.setBold(true);
    font.setPixelSize(8);
    painter.setFont(font);
    constexpr int kDisc = 12;
    int number = 0;
    for (const Callout& callout : callouts) {
        ++number;
        QRect area;
        for (QWidget* w : callout.widgets) {
            area |= QRect(w->mapTo(&window, QPoint(0, 0)) + origin, w->size());
        }
        QRect disc(0, 0, kDisc, kDisc);
        switch (callout.side) {
            case Side::Left:
                disc.moveTo(area.left() - kDisc - 2, area.center().y() - kDisc / 2);
                break;
            case Side::Right:
                disc.moveTo(area.right() + 3, area.center().y() - kDisc / 2);
                break;
            case Side::Above:
                disc.moveTo(area.center().x() - kDisc / 2, area.top() - kDisc - 2);
                break;
        }
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor(0xc0, 0x10, 0x20));
        painter.drawEllipse(disc);
        painter.setPen(Qt::white);
        painter.drawText(disc, Qt::AlignCenter, QString::number(number));
    }
}

// The officer's guide's watch: loading in mt, a start reading at 08:00, the next at 10:30 with
// the time to go and the conversion; then two more readings for the log.
int GuidePictures(const QDir& out) {
    ladomer::app::Program program;
    program.show();
    ladomer::gui::MainWindow& form = program.mainWindow();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    Reading(form, "08", "00", "1200");
    Click(form, "Command1");
    Reading(form, "10", "30", "2450");
    Click(form, "Check1");
    Click(form, "Check3");
    Pick(Find<QComboBox>(form, "Combo2"), QStringLiteral("25.0"));
    Pick(Find<QComboBox>(form, "Combo3"), QStringLiteral("0.8500"));
    Find<QLineEdit>(form, "Text4")->setText(QStringLiteral("5000"));
    Click(form, "Command2");

    QPixmap window = Grab(form);
    QMenuBar* bar = form.menuBar();
    // The menu bar's number goes after its last heading, "Help".
    auto* help = new QWidget(bar);
    help->setGeometry(bar->actionGeometry(bar->actions().constLast()));
    const auto at = [&form](std::initializer_list<const char*> names) {
        std::vector<QWidget*> widgets;
        for (const char* name : names) {
            widgets.push_back(Find(form, name));
        }
        return widgets;
    };
    // In the order of the guide's list of the window's parts; every result is in one
    // (docs.guide_parts_match_the_picture holds the two and the layout together).
    const std::vector<Callout> callouts = {
        {{help}, Side::Right},
        {at({"Option1", "Option2"})},
        {at({"Check1"})},
        {at({"Check3"})},
        {at({"Command2"})},
        {at({"Command3"})},
        {at({"Label5", "Combo7", "Combo8", "Text2"})},
        {at({"Combo1"}), Side::Above},
        {at({"Label8", "Combo9", "Combo6", "Text3"})},
        {at({"Command1"})},
        {at({"Label3"})},
        {at({"Label16", "Combo2", "Combo3"})},
        {at({"Label4"})},
        {at({"Text4"})},
        {at({"Label28", "Label29"})},
        {at({"Label31", "Label30"}), Side::Left, at({"Label45"})},
    };
    DrawCallouts(window, form, callouts);
    bool ok = window.save(out.filePath(QStringLiteral("guide-window.png")));

    Click(form, "Command1");
    Reading(form, "12", "45", "3580");
    Click(form, "Command2");
    Click(form, "Command1");
    form.log().show();
    ok = Save(*form.log().window(), out.filePath(QStringLiteral("guide-log.png"))) && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ladomer"));
    ladomer::gui::InstallApplicationStyle();
    ladomer::app::SetApplicationIcon();
    ladomer::gui::SetMessageAnswerer([](const ladomer::gui::MessageRequest& r) {
        std::fprintf(stderr, "box: %s\n", r.text.c_str());
        return true;
    });
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--guide")) {
        return GuidePictures(
            QDir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(".")));
    }
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QString name = argc > 2 ? QLatin1Char('-') + QString::fromLocal8Bit(argv[2]) : QString();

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
