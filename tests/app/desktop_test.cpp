// The program on a desktop: a real X server under a real window manager, driven by real key
// presses and mouse buttons (xdotool, through the X server), so that activation, the keyboard
// focus across windows, placement and minimising are the window manager's as the officer meets
// them. Run by tools/stages/15-desktop.sh; elsewhere (offscreen, no window manager) it skips.
// On Windows the keyboard's tests run on Windows' own platform, the keys sent as the keyboard
// sends them (SendInput), the windows managed by the system (under wine, its own desktop).
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "ladomer/app/program.h"
#include "ladomer/gui/log_view.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/gui/message_box.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::app {
namespace {

QString Xdotool(const QStringList& args, bool mayFail = false) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        // Where the pointer is tells a move that never arrived from a server too busy to answer.
        QProcess where;
        where.start(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
        where.waitForFinished(10000);
        ADD_FAILURE() << "xdotool " << args.join(' ').toStdString()
                      << " did not finish in 10 s; the pointer: "
                      << where.readAllStandardOutput().trimmed().toStdString();
    } else if (p.exitCode() != 0 && !mayFail) {
        ADD_FAILURE() << "xdotool " << args.join(' ').toStdString()
                      << " failed: " << p.readAllStandardError().trimmed().toStdString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

#ifdef _WIN32
// One key as the keyboard sends it, pressed or let go.
INPUT KeyInput(WORD key, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// The virtual key for one of the key names the tests use (xdotool's names), 0 for none.
WORD VirtualKey(const QString& name) {
    static const std::vector<std::pair<QString, WORD>> named{
        {QStringLiteral("Return"), VK_RETURN}, {QStringLiteral("Tab"), VK_TAB},
        {QStringLiteral("Escape"), VK_ESCAPE}, {QStringLiteral("Down"), VK_DOWN},
        {QStringLiteral("shift"), VK_SHIFT},   {QStringLiteral("alt"), VK_MENU}};
    for (const auto& [n, key] : named) {
        if (n == name) {
            return key;
        }
    }
    if (name.size() == 1 && name.at(0).isLetterOrNumber() && name.at(0).unicode() < 128) {
        return static_cast<WORD>(name.at(0).toUpper().unicode());
    }
    ADD_FAILURE() << "no key named " << name.toStdString();
    return 0;
}

void Send(std::vector<INPUT> inputs) {
    const auto count = static_cast<UINT>(inputs.size());
    if (SendInput(count, inputs.data(), sizeof(INPUT)) != count) {
        ADD_FAILURE() << "SendInput failed";
    }
}

// Keys pressed on the keyboard, "alt+f Return": they go to the foreground window.
void Keys(const QString& keys) {
    for (const QString& chord : keys.split(' ')) {
        std::vector<INPUT> inputs;
        const QStringList parts = chord.split('+');
        for (const QString& part : parts) {
            inputs.push_back(KeyInput(VirtualKey(part), false));
        }
        for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
            inputs.push_back(KeyInput(VirtualKey(*part), true));
        }
        Send(std::move(inputs));
    }
}

// Digits and letters only, as the readings are.
void Type(const QString& text) {
    for (const QChar c : text) {
        Keys(QString(c));
    }
}

// The foreground window.
WId KeyboardWindow() {
    return reinterpret_cast<WId>(GetForegroundWindow());
}

bool UnderWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("windows") &&
           !qEnvironmentVariableIsEmpty("LADOMER_DESKTOP");
}
#else
// Keys pressed on the keyboard: they go to whichever window the X server gives the focus.
void Keys(const QString& keys) {
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} +
            keys.split(' '));
}

void Type(const QString& text) {
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), text});
}

// The window that holds the X keyboard focus; 0 for none, as for a moment after a box is gone.
WId KeyboardWindow() {
    return Xdotool({QStringLiteral("getwindowfocus")}, true).toULongLong();
}

bool UnderWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           !qEnvironmentVariableIsEmpty("LADOMER_DESKTOP");
}
#endif

std::string Name(const QWidget* w) {
    return w != nullptr ? w->objectName().toStdString() : std::string("nothing");
}

// Centre of `inner` within this many pixels of the centre of `outer`: a window manager that
// centres a transient box itself (xfwm4) may, on a busy machine, win over the program's own
// centring and count its title bar differently, by up to a title bar's height. On Windows only
// the program places a box: centred but for rounding.
#ifdef _WIN32
constexpr int kCentreSlack = 1;
#else
constexpr int kCentreSlack = 24;
#endif

bool CentredOver(const QRect& inner, const QRect& outer) {
    const QPoint d = inner.center() - outer.center();
    return std::abs(d.x()) <= kCentreSlack && std::abs(d.y()) <= kCentreSlack;
}

std::string Describe(const QRect& r) {
    return QStringLiteral("%1, %2 %3 x %4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// One message box as the officer met it.
struct BoxSeen {
    QString text;
    QRect frame;          // the box's frame on the screen
    QRect ownerFrame;     // the frame of the window it belongs to
    QString owner;        // that window's objectName
    bool active = false;  // it held the keyboard: Return answered it
};

// Answers every message box by pressing Return once the box is on the screen, active and
// settled; a box that never becomes active is closed by hand after two seconds, so that the
// test goes on. Runs from a timer, so it works inside the box's own event loop.
class BoxAnswerer final : public QObject {
public:
    BoxAnswerer() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    const std::vector<BoxSeen>& seen() const { return seen_; }
    // The keys that answer the next box, instead of Return (its default button, Yes or OK).
    void answerNextWith(QString keys) { nextKeys_ = std::move(keys); }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == answered_ || box->windowHandle() == nullptr ||
            !box->windowHandle()->isExposed()) {
            return;
        }
        if (box != current_) {
            current_ = box;
            since_.start();
            lastFrame_ = QRect();
        }
        // Framed by the window manager and still for a while: where the officer sees it.
        const QRect frame = test::FrameOnScreen(*box);
        const bool settled =
            frame != box->geometry() && frame == lastFrame_ && since_.elapsed() > 200;
        lastFrame_ = frame;
        const bool active = box->isActiveWindow() && KeyboardWindow() == box->winId();
        if (!(settled && active) && since_.elapsed() < 2000) {
            return;
        }
        QWidget* owner = box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
        seen_.push_back({box->text(), frame, owner ? test::FrameOnScreen(*owner) : QRect(),
                         owner ? owner->objectName() : QString(), active});
        answered_ = box;
        const QString keys = std::exchange(nextKeys_, QStringLiteral("Return"));
        if (active) {
            Keys(keys);
        } else {
            box->done(QMessageBox::Yes);
        }
    }

    QTimer timer_;
    QPointer<QMessageBox> current_;
    QPointer<QMessageBox> answered_;
    QElapsedTimer since_;
    QRect lastFrame_;
    QString nextKeys_ = QStringLiteral("Return");
    std::vector<BoxSeen> seen_;
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UnderWindowManager()) {
            GTEST_SKIP() << "needs an X server with a window manager (LADOMER_DESKTOP=1)";
        }
        gui::SetMessageAnswerer({});
        program = std::make_unique<Program>();
        program->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    void TearDown() override {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    gui::MainWindow& form() { return program->mainWindow(); }
    template <class T = QWidget>
    T* control(const char* name) {
        return test::Control<T>(form(), name);
    }

    // The main window is active (for Qt and for the X server) with the focus on `control`.
    bool mainWindowHasFocusOn(QWidget* focused) {
        return QTest::qWaitFor(
            [&] {
                return QApplication::activeWindow() == &form() &&
                       QApplication::focusWidget() == focused && KeyboardWindow() == form().winId();
            },
            2000);
    }

    // `target`, or the combo box whose text it is, has the focus.
    static bool focused(const QWidget* target) {
        const QWidget* f = QApplication::focusWidget();
        return f != nullptr && (f == target || f->focusProxy() == target ||
                                target->focusProxy() == f || f->parentWidget() == target);
    }

    // Presses Tab (or Shift+Tab) until `target` has the focus; false after 20 presses.
    static bool tabTo(QWidget* target, bool backwards = false) {
        for (int i = 0; i < 20; ++i) {
            if (focused(target)) {
                return true;
            }
            QWidget* before = QApplication::focusWidget();
            Keys(backwards ? QStringLiteral("shift+Tab") : QStringLiteral("Tab"));
            (void)QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 1000);
        }
        return focused(target);
    }

    // Types `text` into the focused box and waits until it shows there.
    static bool typeInto(QLineEdit* edit, const QString& text) {
        Type(text);
        return QTest::qWaitFor([&] { return edit->text() == text; }, 2000);
    }

    // Alt+F opens the File menu; Escape closes it again.
    bool fileMenuOpens() {
        auto* file = form().findChild<QMenu*>(QStringLiteral("mnuFile"));
        Keys(QStringLiteral("alt+f"));
        const bool opened = QTest::qWaitFor([file] { return file->isVisible(); }, 2000);
        if (opened) {
            Keys(QStringLiteral("Escape"));
            (void)QTest::qWaitFor([file] { return !file->isVisible(); }, 2000);
        }
        // Qt's menu bar keeps the keyboard after Escape closes its menu; Escape again leaves it.
        if (QApplication::focusWidget() == form().menuBar()) {
            Keys(QStringLiteral("Escape"));
            (void)QTest::qWaitFor(
                [this] { return QApplication::focusWidget() != form().menuBar(); }, 1000);
        }
        return opened;
    }

    QWidget* log() { return form().log().window(); }

    // Help, About by the keyboard: the About box once it is shown and active, else nullptr.
    static QWidget* openAboutByKeys() {
        Keys(QStringLiteral("alt+h Return"));
        QWidget* about = nullptr;
        (void)QTest::qWaitFor(
            [&about] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->objectName() == QLatin1String("frmAbout1") && w->isVisible() &&
                        w->isActiveWindow()) {
                        about = w;
                    }
                }
                return about != nullptr;
            },
            3000);
        return about;
    }

    // A click of the first mouse button at `at` in `w`, through the X server.
    static void ClickAt(const QWidget* w, QPoint at) {
        const QPoint p = w->mapToGlobal(at) * w->devicePixelRatio();
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                 QString::number(p.y())});
        Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

    std::unique_ptr<Program> program;
};

void ExpectCentredOverItsWindow(const BoxSeen& box, const char* owner) {
    EXPECT_EQ(box.owner.toStdString(), owner) << box.text.toStdString();
    EXPECT_TRUE(CentredOver(box.frame, box.ownerFrame))
        << "\"" << box.text.toStdString() << "\" at " << Describe(box.frame) << " over "
        << Describe(box.ownerFrame);
    const QScreen* screen = QGuiApplication::screenAt(box.frame.center());
    EXPECT_TRUE(screen != nullptr && screen->availableGeometry().contains(box.frame))
        << "\"" << box.text.toStdString() << "\" off the screen at " << Describe(box.frame);
    EXPECT_TRUE(box.active) << "\"" << box.text.toStdString() << "\" did not take the keyboard";
}

// A watch by the keyboard alone: each reading typed into the current time and quantity, Tab to
// "Enter next time", Return, and Return again for Yes; every tenth is first answered No (Tab to
// it, Return) and entered after.
TEST_F(DesktopTest, AWholeWatchByTheKeyboard) {
    constexpr int kEntries = 50;
    BoxAnswerer answerer;
    auto* hour = control<QComboBox>("Combo9");
    auto* minute = control<QComboBox>("Combo6");
    auto* quantity = control<QLineEdit>("Text3");
    auto* enter = control<QPushButton>("Command1");
    std::vector<int> lost;
    std::vector<int> lostAfterNo;
    std::vector<int> noMenu;
    for (int i = 0; i < kEntries; ++i) {
        ASSERT_TRUE(tabTo(hour->lineEdit(), true)) << "entry " << i + 1;
        ASSERT_TRUE(
            typeInto(hour->lineEdit(), QStringLiteral("%1").arg(i % 24, 2, 10, QChar('0'))));
        ASSERT_TRUE(tabTo(minute->lineEdit()));
        ASSERT_TRUE(typeInto(minute->lineEdit(), QStringLiteral("30")));
        ASSERT_TRUE(tabTo(quantity));
        ASSERT_TRUE(typeInto(quantity, QString::number(200 + 100 * i)));
        ASSERT_TRUE(tabTo(enter));
        if (i % 10 == 9) {
            answerer.answerNextWith(QStringLiteral("Tab Return"));
            const std::size_t boxes = answerer.seen().size();
            Keys(QStringLiteral("Return"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.seen().size() > boxes; }, 5000))
                << "no question at entry " << i + 1;
            if (!mainWindowHasFocusOn(enter)) {
                lostAfterNo.push_back(i + 1);
                form().activateWindow();
                enter->setFocus();
                (void)mainWindowHasFocusOn(enter);
            }
            EXPECT_EQ(quantity->text(), QString::number(200 + 100 * i)) << "entered after No";
        }
        const std::size_t boxes = answerer.seen().size();
        Keys(QStringLiteral("Return"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return answerer.seen().size() > boxes && quantity->text().isEmpty(); }, 5000))
            << "entry " << i + 1 << " was not made";
        if (!mainWindowHasFocusOn(enter)) {
            lost.push_back(i + 1);
            // Back to the window by hand, as the officer would have to, to go on.
            form().activateWindow();
            enter->setFocus();
            (void)mainWindowHasFocusOn(enter);
        }
        if (!fileMenuOpens()) {
            noMenu.push_back(i + 1);
        }
    }
    EXPECT_EQ(lost.size(), 0U) << "main window not active with the focus on \"Enter next time\" "
                                  "after "
                               << lost.size() << " of " << kEntries << " entries, first entry "
                               << (lost.empty() ? 0 : lost.front());
    EXPECT_EQ(lostAfterNo.size(), 0U)
        << "main window not active with the focus on \"Enter next time\" after No at "
        << lostAfterNo.size() << " of " << kEntries / 10 << " entries";
    EXPECT_EQ(noMenu.size(), 0U) << "Alt+F did not open File after " << noMenu.size() << " entries";
    auto* lines = qobject_cast<gui::LogView*>(log());
    ASSERT_NE(lines, nullptr);
    // A spacer and an entry line for every reading.
    EXPECT_EQ(lines->printPosition().y(), 2 * kEntries * gui::kTextLinePx);
    ASSERT_FALSE(answerer.seen().empty());
    std::vector<const BoxSeen*> misplaced;
    for (const BoxSeen& box : answerer.seen()) {
        if (!CentredOver(box.frame, box.ownerFrame)) {
            misplaced.push_back(&box);
        }
    }
    EXPECT_EQ(misplaced.size(), 0U)
        << "of " << answerer.seen().size() << " boxes, the first misplaced at "
        << (misplaced.empty() ? std::string() : Describe(misplaced.front()->frame)) << " over "
        << (misplaced.empty() ? std::string() : Describe(misplaced.front()->ownerFrame));
    ExpectCentredOverItsWindow(answerer.seen().front(), "Form1");
}

// A fast watch by the keyboard, each entry typed in one go as a practised officer types it
// (Shift+Tab back to the hour, the hour, the minute, the quantity, Tab to "Enter next time",
// Return, and Return again for Yes), the program given no moment to catch up in between: the
// box's Return is typed before the box is up. Every key must land: each entry made with the
// figures typed, no box left open, the focus back on "Enter next time".
// LADOMER_DESKTOP_ENTRIES sets the count (50; the starved desktop stage types 200).
TEST_F(DesktopTest, AFastWatchTypedAhead) {
    const int entries = qEnvironmentVariableIsSet("LADOMER_DESKTOP_ENTRIES")
                            ? qEnvironmentVariableIntValue("LADOMER_DESKTOP_ENTRIES")
                            : 50;
    auto* enter = control<QPushButton>("Command1");
    ASSERT_TRUE(tabTo(enter));
    ASSERT_TRUE(mainWindowHasFocusOn(enter));
    const auto digits = [](const QString& text) {
        QStringList keys;
        for (const QChar c : text) {
            keys << QString(c);
        }
        return keys.join(' ');
    };
    const auto logLines = [this] {
        auto* view = qobject_cast<gui::LogView*>(log());
        return view != nullptr ? view->lines().size() : std::size_t{0};
    };
    // A box its Return did not reach is closed after 5 s by hand (the waiting below runs
    // inside the box's own event loop only through a timer), and counted.
    std::vector<int> leftOpen;
    int entry = 0;
    QElapsedTimer openFor;
    QTimer watchdog;
    watchdog.setInterval(50);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            openFor.invalidate();
        } else if (!openFor.isValid()) {
            openFor.start();
        } else if (openFor.elapsed() > 5000) {
            leftOpen.push_back(entry);
            box->done(QMessageBox::Yes);
        }
    });
    watchdog.start();
    for (int i = 0; i < entries; ++i) {
        entry = i + 1;
        const QString hour = QStringLiteral("%1").arg(i % 24, 2, 10, QChar('0'));
        const QString quantity = QString::number(200 + 100 * i);
        // The second Return a moment after the first: at once, the X server's two would be one
        // key held down that repeats.
        Xdotool(QStringLiteral("key --delay 0 shift+Tab shift+Tab shift+Tab %1 Tab 3 0 Tab %2 Tab "
                               "Return sleep 0.02 key --delay 0 Return")
                    .arg(digits(hour), digits(quantity))
                    .split(' '));
        // A spacer and an entry line for each reading.
        const std::size_t lines = 2 * (static_cast<std::size_t>(i) + 1);
        const bool made = QTest::qWaitFor(
            [&] {
                // The window manager too shows the main window focused before the next entry.
                return logLines() == lines && QApplication::activeModalWidget() == nullptr &&
                       QApplication::focusWidget() == enter &&
                       QApplication::activeWindow() == &form() &&
                       KeyboardWindow() == form().winId();
            },
            10000);
        ASSERT_TRUE(leftOpen.empty())
            << "the box of entry " << (leftOpen.empty() ? 0 : leftOpen.front())
            << " stayed open after its Return";
        ASSERT_TRUE(made) << "entry " << i + 1 << " of " << entries << ": " << logLines()
                          << " log lines, focus on " << Name(QApplication::focusWidget()) << " in "
                          << Name(QApplication::activeWindow());
        const QString line = qobject_cast<gui::LogView*>(log())->lines().back();
        ASSERT_TRUE(line.contains(hour + QStringLiteral(":30")) && line.contains(quantity))
            << "entry " << i + 1 << " logged as \"" << line.toStdString() << "\"";
    }
}

// Calculate with nothing entered, File Print and File Print Log without a printer: each box
// over the main window, and the focus back where the officer left it.
TEST_F(DesktopTest, FailureBoxesOverTheMainWindowGiveTheFocusBack) {
    BoxAnswerer answerer;
    auto* calculate = control<QPushButton>("Command2");
    ASSERT_TRUE(tabTo(calculate));
    Keys(QStringLiteral("Return"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.seen().size() == 1; }, 5000));
    EXPECT_TRUE(mainWindowHasFocusOn(calculate)) << "after Calculate's message";
    ExpectCentredOverItsWindow(answerer.seen().back(), "Form1");

    // File, Print (P) and File, Print Log (L): "Check printer" twice each.
    for (const char* item : {"p", "l"}) {
        const std::size_t before = answerer.seen().size();
        Keys(QStringLiteral("alt+f"));
        auto* file = form().findChild<QMenu*>(QStringLiteral("mnuFile"));
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000));
        // The items have no access keys: the arrow keys reach them.
        Keys(QString::fromLatin1(item) == QLatin1String("p") ? QStringLiteral("Down Return")
                                                             : QStringLiteral("Down Down Return"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.seen().size() == before + 2; }, 10000))
            << "print " << item;
        EXPECT_TRUE(mainWindowHasFocusOn(calculate)) << "after printing " << item;
        for (std::size_t i = before; i < answerer.seen().size(); ++i) {
            ExpectCentredOverItsWindow(answerer.seen()[i], "Form1");
        }
    }
    EXPECT_TRUE(fileMenuOpens());
}

// Help, About by the keyboard; System Info's message over the About box; the About box active
// again after it, Escape closing it, the main window active again.
TEST_F(DesktopTest, AboutBoxKeepsTheKeyboardAcrossSystemInfosMessage) {
    BoxAnswerer answerer;
    auto* loading = control("Option1");
    ASSERT_TRUE(mainWindowHasFocusOn(loading));
    QWidget* about = openAboutByKeys();
    ASSERT_NE(about, nullptr) << "Help, About did not open an active About box";
    // Its access key presses "System Info..." and leaves the focus on OK.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    Keys(QStringLiteral("alt+s"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.seen().size() == 1; }, 5000));
    ExpectCentredOverItsWindow(answerer.seen().front(), "frmAbout1");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::activeWindow() == about && QApplication::focusWidget() == focus &&
                   KeyboardWindow() == about->winId();
        },
        2000))
        << "active " << Name(QApplication::activeWindow()) << ", focus on "
        << Name(QApplication::focusWidget()) << ", X focus " << KeyboardWindow() << " (the box "
        << about->winId() << ", the main window " << form().winId() << ")";
    QPointer<QWidget> box = about;
    Keys(QStringLiteral("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isNull() || !box->isVisible(); }, 2000))
        << "Escape did not close the About box";
    EXPECT_TRUE(mainWindowHasFocusOn(loading));
}

// The About box open beside the main window; a click into the main window, Calculate there
// with nothing entered, its box answered, and at once a click on the About box: the
// activation stays where the officer put it, though the keyboard was given back to the main
// window a moment before.
TEST_F(DesktopTest, AClickIntoTheAboutBoxRightAfterABoxKeepsItActive) {
    BoxAnswerer answerer;
    QWidget* about = openAboutByKeys();
    ASSERT_NE(about, nullptr) << "Help, About did not open an active About box";
    QPointer<QWidget> box = about;
    // Apart, as far as the screen allows: the main window top left, the About box bottom right.
    const QRect area = form().screen()->availableGeometry();
    form().move(area.topLeft());
    about->move(area.bottomRight() -
                QPoint(about->frameGeometry().width() - 1, about->frameGeometry().height() - 1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return form().frameGeometry().topLeft() == area.topLeft() &&
                   about->frameGeometry().bottomRight() == area.bottomRight();
        },
        3000))
        << "main window at " << Describe(form().frameGeometry()) << ", About box at "
        << Describe(about->frameGeometry());
    const QPoint inMain(8, form().height() / 2);
    ASSERT_FALSE(about->frameGeometry().contains(form().mapToGlobal(inMain)));
    ClickAt(&form(), inMain);
    ASSERT_TRUE(QTest::qWaitFor([this] { return KeyboardWindow() == form().winId(); }, 2000));
    auto* calculate = control<QPushButton>("Command2");
    ASSERT_TRUE(tabTo(calculate));
    Keys(QStringLiteral("Return"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return answerer.seen().size() == 1 && QApplication::activeModalWidget() == nullptr; },
        5000))
        << "Calculate's box did not come and go";
    // On the box's face, clear of its buttons and of the main window.
    ClickAt(about, about->rect().bottomRight() - QPoint(6, 6));
    const auto aboutHasIt = [&] {
        return QApplication::activeWindow() == about && KeyboardWindow() == about->winId();
    };
    EXPECT_TRUE(QTest::qWaitFor(aboutHasIt, 2000)) << "the click did not activate the About box";
    // Past the moment in which the main window takes a handed-on activation back.
    QTest::qWait(1200);
    EXPECT_TRUE(aboutHasIt()) << "active " << Name(QApplication::activeWindow()) << ", X focus "
                              << KeyboardWindow() << " (the About box " << about->winId()
                              << ", the main window " << form().winId() << ")";
    Keys(QStringLiteral("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isNull() || !box->isVisible(); }, 2000))
        << "Escape did not close the About box";
    EXPECT_TRUE(mainWindowHasFocusOn(calculate));
}

// Another program's window beside the main window; Calculate's box answered, and a moment
// later (0.05 to 0.3 s, about when the window manager hands the focus on from the box) a click
// into the other program: it keeps the keyboard, whatever moment the click came at.
TEST_F(DesktopTest, AClickIntoAnotherProgramRightAfterABoxKeepsIt) {
#ifdef _WIN32
    GTEST_SKIP() << "another program's window: xmessage, on X";
#else
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("-0-0"),
                                             QStringLiteral("another program")});
    ASSERT_TRUE(other.waitForStarted());
    const QString id = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                QStringLiteral("Xmessage")})
                           .section('\n', 0, 0);
    ASSERT_FALSE(id.isEmpty());
    // Apart: the main window top left, the other program bottom right (clear of it at scale 2).
    const QRect area = form().screen()->availableGeometry();
    form().move(area.topLeft());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form().frameGeometry().topLeft() == area.topLeft(); }, 3000));
    BoxAnswerer answerer;
    auto* calculate = control<QPushButton>("Command2");
    for (const int ms : {50, 150, 200, 300}) {
        ClickAt(&form(), QPoint(8, form().height() / 2));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return QApplication::activeWindow() == &form() &&
                       KeyboardWindow() == form().winId();
            },
            3000))
            << "the click did not activate the main window";
        ASSERT_TRUE(tabTo(calculate));
        const std::size_t boxes = answerer.seen().size();
        Keys(QStringLiteral("Return"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return answerer.seen().size() > boxes &&
                       QApplication::activeModalWidget() == nullptr;
            },
            5000));
        QTest::qWait(ms);
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
                 id, QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("click"),
                 QStringLiteral("1")});
        const auto otherHasIt = [&] { return KeyboardWindow() == id.toULongLong(); };
        (void)QTest::qWaitFor(otherHasIt, 2000);
        QTest::qWait(500);
        EXPECT_TRUE(otherHasIt()) << "a click " << ms << " ms after the box: X focus "
                                  << KeyboardWindow() << ", the other program " << id.toStdString()
                                  << ", the main window " << form().winId();
    }
    other.kill();
    other.waitForFinished();
#endif
}

// The log while "Show Log " is held: beside the main window where the screen has room, never
// taking the keyboard, and shown again after the officer minimised it.
TEST_F(DesktopTest, ShowLogShowsTheLogBesideEvenAfterItWasMinimised) {
    auto* showLog = control<QPushButton>("Command3");
    const QPoint at = showLog->mapToGlobal(showLog->rect().center()) * showLog->devicePixelRatio();
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
             QString::number(at.y())});
    const auto hold = [&] {
        Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        return QTest::qWaitFor(
            [this] {
                return log() != nullptr && log()->isVisible() && log()->windowHandle() != nullptr &&
                       log()->windowHandle()->isExposed() && !log()->isMinimized();
            },
            3000);
    };
    const auto letGo = [&] {
        Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        return QTest::qWaitFor([this] { return !log()->isVisible(); }, 3000);
    };
    ASSERT_TRUE(hold());
    QTest::qWait(100);
    EXPECT_TRUE(mainWindowHasFocusOn(showLog)) << "the log took the keyboard";
    const QRect area = form().screen()->availableGeometry();
    const QRect main = test::FrameOnScreen(form());
    const QRect beside = test::FrameOnScreen(*log());
    EXPECT_TRUE(area.contains(beside)) << Describe(beside) << " on " << Describe(area);
    if (main.width() + beside.width() <= area.width()) {
        EXPECT_FALSE(main.intersects(beside))
            << "log at " << Describe(beside) << " over the main window at " << Describe(main);
    }

    Xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"),
             QString::number(log()->winId())});
    EXPECT_TRUE(QTest::qWaitFor([this] { return log()->isMinimized(); }, 3000));
    ASSERT_TRUE(letGo());
    ASSERT_TRUE(hold()) << "the minimised log did not come back";
    EXPECT_EQ(test::FrameOnScreen(*log()), beside);
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(log());
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(seen->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(letGo());
    EXPECT_TRUE(mainWindowHasFocusOn(showLog));
    EXPECT_TRUE(fileMenuOpens());
}

}  // namespace
}  // namespace ladomer::app
