#include "watch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the bytes in use (gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <QGuiApplication>

#include "ladomer/app/program.h"
#include "ladomer/core/fixed_texts.h"
#include "ladomer/gui/log_view.h"
#include "ladomer/gui/main_window.h"
#include "model.h"
#include "private_printer.h"

namespace ladomer::monkey {

namespace {

using core::Field;

// Bytes on the heap in use now (under AddressSanitizer, without its quarantine).
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Handles what is pending for up to `ms` or until `done`, without running timers: the watch's
// own step runs on a timer and must not start inside its own waiting.
template <class Done>
bool WaitFor(Done done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::usleep(500);
    }
    return true;
}

// Where the keys go now: the active window and its focused control.
std::string FocusDescription() {
    QWindow* window = QGuiApplication::focusWindow();
    QWidget* focus = QApplication::focusWidget();
    return std::string("window ") +
           (window
                ? window->objectName().toStdString() + " \"" + window->title().toStdString() + "\""
                : "none") +
           ", control " + (focus ? focus->objectName().toStdString() : "none");
}

// Injected events pass the X server by, so Qt's idea of the officer's last input time stays
// where the last real event left it, and the window manager refuses the focus to every window
// the program opens after it as stealing. A property change on the main window brings a fresh
// server time in, as the officer's real input would.
void BringInUserTime(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return;
    }
    Display* display = x11->display();
    static const Atom tick = XInternAtom(display, "_LADOMER_MONKEY_TICK", False);
    static unsigned long count = 0;
    ++count;
    XChangeProperty(display, static_cast<::Window>(window->winId()), tick, XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&count), 1);
    XSync(display, False);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers, 2);
    }
}

void Settle() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
}

QString ToQ(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ToUtf8(const QString& s) {
    return s.toUtf8().toStdString();
}

QMessageBox* OpenBox() {
    QMessageBox* open = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            open = box;
        }
    }
    return open;
}

int OpenBoxCount() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) {
            ++n;
        }
    }
    return n;
}

QWidget* OpenAbout() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmAbout1") && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// A box seen by the event filter: shown (with the window as it was then) or closed.
struct BoxEvent {
    bool shown = true;
    gui::MessageRequest request;
    ModelState window;
    bool answerYes = false;
    int openAlready = 0;
};

class Session final : public QObject {
public:
    Session(WatchOptions options, const ActionSource& next,
            const std::function<void(const Action&)>& record, std::size_t& drawn, std::size_t& done,
            std::string& summary)
        : options_(options),
          next_(next),
          record_(record),
          drawn_(drawn),
          done_(done),
          summary_(summary) {
        sysInfoToolFound_ =
            !QStandardPaths::findExecutable(QStringLiteral("kinfocenter")).isEmpty() ||
            !QStandardPaths::findExecutable(QStringLiteral("hardinfo")).isEmpty();
    }

    std::optional<Fault> run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reading the window.
    ModelState observe() const;
    QWidget* control(const char* name) const;
    bool mainUsable() const { return !boxOpen() && !mainMinimised_; }
    bool keyboardOnMain() const { return mainUsable() && !aboutActive_; }
    static bool boxOpen() { return OpenBox() != nullptr; }
    // "Show Log " held by the mouse takes the hand on the mouse; held by a key, the keyboard,
    // which the button keeps to itself until the key comes up.
    bool handsBusy() const { return mouseHeld_ != Qt::NoButton || keyHeld_ != Qt::Key_unknown; }
    bool keysFree() const { return keyHeld_ == Qt::Key_unknown; }

    // Checking.
    void check();
    void takeBoxEvents();
    void checkLook();
    void checkFocus();
    void checkScreen();
    void checkMemory();
    void finishCommand();
    void fail(const char* kind, const std::string& detail);

    // Doing.
    void tick();
    void perform(const Action& a);
    void start(Command c);
    // Sets whether the log is shown, in the model and in the command still waiting on a box.
    void logShownInModel(bool shown);
    void windDown(bool insideAction);
    static void activateForClick(QWidget* top);
    void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void click(QWidget* w) { click(w, w->rect().center()); }
    QWindow* keyWindow();
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void typeText(const QString& text);
    bool tabTo(QWidget* target);
    void edit(const Action& a);
    void pick(const Action& a);
    void menu(const Action& a);
    void hold(const Action& a);
    void release();
    void answerBox(const Action& a);
    void about(const Action& a);
    void window(const Action& a);
    void printer(const Action& a);
    void press(const std::string& target);
    void clickControl(const Action& a);
    void keys(const Action& a);
    void menuByKeys(QMenu* heading, QAction* item, bool lands);

    WatchOptions options_;
    const ActionSource& next_;
    const std::function<void(const Action&)>& record_;
    std::size_t& drawn_;
    std::size_t& done_;
    std::string& summary_;
    std::array<int, 5> commands_{};  // started, by Command
    int boxes_ = 0;

    std::unique_ptr<app::Program> program_;
    gui::MainWindow* form_ = nullptr;
    QTimer timer_;
    QEventLoop loop_;

    ModelState model_ = ModelState::Opening();
    struct Pending {
        Command command;
        ModelState before;
        std::vector<bool> answers;
        std::size_t seen = 0;
        std::optional<ModelState> atOpenBox;
    };
    std::optional<Pending> pending_;
    std::vector<BoxEvent> boxEvents_;

    PrinterMode printerMode_ = PrinterMode::Accept;
    std::optional<printing::testing::DefaultDestination> refusing_;
    std::optional<printing::testing::SchedulerAway> away_;

    bool aboutActive_ = false;
    bool mainMinimised_ = false;
    Qt::MouseButton mouseHeld_ = Qt::NoButton;
    Qt::Key keyHeld_ = Qt::Key_unknown;
    bool sysInfoToolFound_ = false;

    int closedBoxesAlive_ = 0;
    bool performing_ = false;
    bool acted_ = false;
    bool holdLive_ = false;  // "Show Log " held and showing the log
    QWidget* modalAtPerform_ = nullptr;
    bool ending_ = false;
    bool over_ = false;
    std::optional<Fault> fault_;
    std::size_t heapBase_ = 0;
};

QWidget* Session::control(const char* name) const {
    return form_->findChild<QWidget*>(QString::fromLatin1(name));
}

ModelState Session::observe() const {
    ModelState s;
    for (std::size_t i = 0; i < core::kFieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        QWidget& c = form_->fieldControl(f);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(&c)) {
            text = label->text();
        } else if (auto* line = qobject_cast<QLineEdit*>(&c)) {
            text = line->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(&c)) {
            text = combo->currentText();
        }
        s.sheet.setText(f, ToUtf8(text));
    }
    auto* previousHour = qobject_cast<QComboBox*>(control("Combo7"));
    s.sheet.setPreviousLocked(previousHour->lineEdit()->isReadOnly());
    s.sheet.setConvertOn(qobject_cast<QCheckBox*>(control("Check1"))->isChecked());
    s.sheet.setTimeToGoOn(qobject_cast<QCheckBox*>(control("Check3"))->isChecked());
    s.option = qobject_cast<QRadioButton*>(control("Option2"))->isChecked() ? 2 : 1;
    if (gui::LogView* log = form_->log().window()) {
        s.logCreated = true;
        s.logShown = log->isVisible() && !log->isMinimized();
        for (const QString& line : log->lines()) {
            s.log.push_back(ToUtf8(line));
        }
    }
    return s;
}

void Session::fail(const char* kind, const std::string& detail) {
    if (!fault_) {
        fault_ = Fault{kind, detail};
        ending_ = true;
    }
}

bool Session::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) {
        return false;
    }
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr || box->property("monkeySeen").toBool()) {
        return false;
    }
    box->setProperty("monkeySeen", true);
    BoxEvent shown;
    shown.request = {ToUtf8(box->text()), ToUtf8(box->windowTitle()),
                     box->button(QMessageBox::Yes) != nullptr};
    shown.window = observe();
    shown.openAlready = OpenBoxCount() - 1;
    boxEvents_.push_back(shown);
    // Only the answer that closes the box counts; a letter's late click after it does not.
    auto answered = std::make_shared<bool>(false);
    connect(box, &QDialog::finished, this, [this, box, answered] {
        if (std::exchange(*answered, true)) {
            return;
        }
        BoxEvent closed;
        closed.shown = false;
        // Closed by its frame, a box gives its Escape button's answer: No.
        QAbstractButton* clicked = box->clickedButton();
        closed.answerYes = clicked != nullptr && box->standardButton(clicked) == QMessageBox::Yes;
        boxEvents_.push_back(closed);
        ++closedBoxesAlive_;
        connect(box, &QObject::destroyed, this, [this] { --closedBoxesAlive_; });
    });
    return false;
}

void Session::takeBoxEvents() {
    std::vector<BoxEvent> events;
    events.swap(boxEvents_);
    for (BoxEvent& e : events) {
        if (!e.shown) {
            if (pending_) {
                pending_->answers.push_back(e.answerYes);
                pending_->atOpenBox.reset();
            }
            continue;
        }
        const std::string what = "\"" + e.request.text + "\" (" + e.request.title + ")";
        if (e.openAlready > 0) {
            return fail("box", "a second box opened over one still open: " + what);
        }
        if (!pending_) {
            return fail("box", "a box no action could give: " + what);
        }
        // A box ends a hold of "Show Log ", whose release it takes.
        if (handsBusy()) {
            logShownInModel(false);
            holdLive_ = false;
        }
        const Outcome out =
            RunModel(pending_->command, pending_->before, pending_->answers, printerMode_);
        if (pending_->seen >= out.boxes.size()) {
            return fail("box", "a box the command does not show: " + what);
        }
        const Outcome::Box& expected = out.boxes[pending_->seen];
        if (expected.request.text != e.request.text || expected.request.title != e.request.title ||
            expected.request.yesNo != e.request.yesNo) {
            return fail("box", "the box " + what + " where the model shows \"" +
                                   expected.request.text + "\" (" + expected.request.title + ")");
        }
        if (handsBusy()) {
            e.window.logShown = expected.atBox.logShown;  // the box ends the hold just after
        }
        if (const std::string diff = Differences(e.window, expected.atBox); !diff.empty()) {
            return fail(
                "field",
                std::string("when the box ").append(what).append(" opened:\n").append(diff));
        }
        ++pending_->seen;
        ++boxes_;
        pending_->atOpenBox = expected.atBox;
    }
}

void Session::check() {
    takeBoxEvents();
    if (fault_) {
        return;
    }
    if (OpenBoxCount() > 1) {
        return fail("box", "more than one box open");
    }
    QMessageBox* open = OpenBox();
    const ModelState shown = observe();
    if (open != nullptr) {
        if (pending_ && pending_->atOpenBox) {
            if (const std::string diff = Differences(shown, *pending_->atOpenBox); !diff.empty()) {
                return fail("field", "while a box is open:\n" + diff);
            }
        }
    } else {
        finishCommand();
        if (fault_) {
            return;
        }
        if (const std::string diff = Differences(shown, model_); !diff.empty()) {
            return fail("field", diff);
        }
        checkLook();
        if (!fault_ && options_.windowManager) {
            checkFocus();
        }
    }
    if (fault_) {
        return;
    }
    checkScreen();
    if (!fault_) {
        checkMemory();
    }
}

// With no box open, a command still waiting for its boxes has run to its end.
void Session::finishCommand() {
    if (!pending_) {
        return;
    }
    const Outcome out =
        RunModel(pending_->command, pending_->before, pending_->answers, printerMode_);
    if (out.boxes.size() > pending_->seen) {
        return fail("box",
                    "the box \"" + out.boxes[pending_->seen].request.text + "\" never opened");
    }
    model_ = out.final;
    // The program gives the keyboard back to the window the command came from.
    aboutActive_ = pending_->command == Command::SysInfo;
    pending_.reset();
}

void Session::checkMemory() {
    if (done_ % 100 != 0 || done_ == 0) {
        return;
    }
    const std::size_t heap = HeapInUse();
    if (done_ == 200) {
        heapBase_ = heap;
    } else if (heapBase_ != 0) {
        // The log keeps its lines; everything else must come back to where it was.
        const std::size_t allowed = heapBase_ + (64U << 20U) + model_.log.size() * 8192U;
        if (heap > allowed) {
            fail("memory", std::to_string(heap >> 20U) + " MiB on the heap after " +
                               std::to_string(done_) + " actions, " +
                               std::to_string(heapBase_ >> 20U) + " MiB after 200");
        }
    }
}

void Session::checkLook() {
    // Lists are fixed: nothing the officer does changes them.
    const std::array<std::pair<const char*, int>, 7> lists = {{{"Combo7", 24},
                                                               {"Combo8", 60},
                                                               {"Combo9", 24},
                                                               {"Combo6", 60},
                                                               {"Combo1", 2},
                                                               {"Combo2", 1131},
                                                               {"Combo3", 3750}}};
    for (const auto& [name, count] : lists) {
        if (const int n = qobject_cast<QComboBox*>(control(name))->count(); n != count) {
            return fail("list", std::string(name) + " lists " + std::to_string(n) + " items");
        }
    }
    // Outside a print the window has its own look: the lists, not the print labels.
    for (const char* name :
         {"Label26", "Label27", "Label36", "Label37", "Label39", "Label44", "Label46"}) {
        if (control(name)->isVisibleTo(form_)) {
            return fail("look", std::string("the print label ") + name + " is shown");
        }
    }
    const bool convert = model_.sheet.convertOn();
    const bool timeToGo = model_.sheet.timeToGoOn();
    const std::array<std::pair<const char*, bool>, 11> shownWhen = {{{"Combo7", true},
                                                                     {"Combo8", true},
                                                                     {"Combo9", true},
                                                                     {"Combo6", true},
                                                                     {"Combo1", true},
                                                                     {"Command1", true},
                                                                     {"Command2", true},
                                                                     {"Command3", true},
                                                                     {"Combo2", convert},
                                                                     {"Combo3", convert},
                                                                     {"Text4", timeToGo}}};
    for (const auto& [name, visible] : shownWhen) {
        if (control(name)->isVisibleTo(form_) != visible) {
            return fail("look", std::string(name) + (visible ? " is hidden" : " is shown"));
        }
    }
}

void Session::checkFocus() {
    if (mainMinimised_ || mouseHeld_ != Qt::NoButton) {
        return;
    }
    // The About box is a box too: while it is open the window manager may leave the focus in
    // it or give it back to the main window.
    if (OpenAbout() != nullptr) {
        return;
    }
    QWidget* expected = form_;
    const auto holds = [expected] {
        QWidget* focus = QApplication::focusWidget();
        return QApplication::activeWindow() == expected && focus != nullptr && focus != expected &&
               focus->window() == expected;
    };
    // The window manager takes a moment to hand the activation on.
    if (!WaitFor(holds, 1500)) {
        QWidget* active = QApplication::activeWindow();
        QWidget* focus = QApplication::focusWidget();
        fail("focus", std::string("expected ") + ToUtf8(expected->objectName()) +
                          " active with a control focused; active: " +
                          (active ? ToUtf8(active->objectName()) : "none") +
                          ", focus: " + (focus ? ToUtf8(focus->objectName()) : "none"));
    }
}

void Session::checkScreen() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || (w->windowType() == Qt::Popup) ||
            w->windowType() == Qt::ToolTip || w->screen() == nullptr) {
            continue;
        }
        const QRect screen = w->screen()->geometry();
        const QRect frame = w->frameGeometry();
        if (!screen.contains(frame)) {
            const auto r = [](const QRect& q) {
                return std::to_string(q.x()) + "," + std::to_string(q.y()) + " " +
                       std::to_string(q.width()) + "x" + std::to_string(q.height());
            };
            return fail("screen", ToUtf8(w->objectName()) + " " + ToUtf8(w->windowTitle()) +
                                      " at " + r(frame) + " off the screen " + r(screen));
        }
    }
}

// --- Doing --------------------------------------------------------------------------------------

void Session::activateForClick(QWidget* top) {
    // A click into a window activates it: the window manager's part, done here as it would.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != top) {
        return;
    }
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        WaitFor([top] { return QApplication::activeWindow() == top; }, 1000);
    }
}

void Session::click(QWidget* w, QPoint at, Qt::MouseButton button) {
    QWidget* top = w->window();
    activateForClick(top);
    QWindow* handle = top->windowHandle();
    if (handle == nullptr) {
        return;
    }
    QTest::mouseClick(handle, button, {}, w->mapTo(top, at));
    acted_ = true;
    Settle();
}

QWindow* Session::keyWindow() {
    // Without a window manager nothing activates a box as it opens, nor the next window when
    // one closes; the officer's keys go to the window on top. Under one, they go where it
    // sends them.
    // Offscreen, every window shown becomes active, even one that takes no focus (the log).
    QWidget* box = OpenBox();
    QWindow* focus = QGuiApplication::focusWindow();
    if (!options_.windowManager &&
        (focus == nullptr || (focus->flags() & Qt::WindowDoesNotAcceptFocus) != 0 ||
         (box != nullptr && focus != box->windowHandle()))) {
        QWidget* top = box;
        if (top == nullptr && aboutActive_) {
            top = OpenAbout();
        }
        if (top == nullptr && !mainMinimised_) {
            top = form_;
        }
        if (top != nullptr) {
            top->activateWindow();
            Settle();
        }
    }
    return QGuiApplication::focusWindow();
}

void Session::key(Qt::Key k, Qt::KeyboardModifiers mods) {
    // Keys go where the desktop sends them: to the active window, or nowhere.
    if (QWindow* target = keyWindow()) {
        QTest::keyClick(target, k, mods);
        acted_ = true;
        Settle();
    }
}

// The text as the keys that type it: one a character, a pair of surrogates together.
QStringList Keystrokes(const QString& text) {
    QStringList keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        keys << text.mid(i, n);
        i += n - 1;
    }
    return keys;
}

void Session::typeText(const QString& text) {
    QWindow* first = keyWindow();
    bool waited = false;
    for (const QString& stroke : Keystrokes(text)) {
        if (options_.windowManager && !waited && QGuiApplication::focusWindow() != first) {
            // A window manager hands the focus on a moment late; fingers are slower.
            WaitFor([first] { return QGuiApplication::focusWindow() == first; }, 200);
            waited = true;
        }
        QWindow* target = keyWindow();
        if (target == nullptr) {
            return;
        }
        // Qt's key codes for Latin-1 are the upper-case characters' own.
        const QChar c = stroke.at(0);
        const Qt::Key k = stroke.size() == 1 && c.unicode() < 0x100
                              ? static_cast<Qt::Key>(c.toUpper().unicode())
                              : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, k, stroke, Qt::NoModifier);
        acted_ = true;
    }
    Settle();
}

bool Session::tabTo(QWidget* target) {
    for (int i = 0; i < 30; ++i) {
        if (QApplication::focusWidget() == target) {
            return true;
        }
        if (keyWindow() == nullptr) {
            return false;
        }
        key(Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

void Session::start(Command c) {
    if (pending_) {
        return fail("box", "a command started while another is still running");
    }
    pending_ = Pending{c, model_, {}, 0, std::nullopt};
    ++commands_.at(static_cast<std::size_t>(c));
}

void Session::logShownInModel(bool shown) {
    for (ModelState* m : {&model_, pending_ ? &pending_->before : nullptr,
                          pending_ && pending_->atOpenBox ? &*pending_->atOpenBox : nullptr}) {
        if (m != nullptr) {
            m->logCreated = m->logCreated || shown;
            m->logShown = shown;
        }
    }
}

// The model's input rules: what typing or pasting leaves in a line edit of `maxLength`.
struct Edited {
    QString text;
    bool changed = false;
};
Edited EditText(QString old, const QString& added, bool replace, int maxLength, bool byKeys) {
    Edited e{std::move(old), false};
    if (replace && !e.text.isEmpty()) {
        e.text.clear();
        e.changed = true;
    }
    if (byKeys) {
        // A line edit full to its length takes nothing more; one with room takes what fits,
        // even half of a surrogate pair.
        for (const QString& stroke : Keystrokes(added)) {
            if (e.text.size() < maxLength) {
                e.text += stroke.left(maxLength - e.text.size());
                e.changed = true;
            }
        }
    } else {
        const QString fits = added.left(maxLength - e.text.size());
        if (!fits.isEmpty()) {
            e.text += fits;
            e.changed = true;
        }
    }
    return e;
}

Field FieldOf(const std::string& name) {
    static const std::array<std::pair<const char*, Field>, 10> inputs = {{
        {"Combo7", Field::PreviousHour},
        {"Combo8", Field::PreviousMinute},
        {"Text2", Field::PreviousOnBoard},
        {"Combo9", Field::CurrentHour},
        {"Combo6", Field::CurrentMinute},
        {"Text3", Field::CurrentOnBoard},
        {"Combo1", Field::Unit},
        {"Combo2", Field::Temperature},
        {"Combo3", Field::Density},
        {"Text4", Field::TargetOnBoard},
    }};
    for (const auto& [n, f] : inputs) {
        if (name == n) {
            return f;
        }
    }
    return Field::CurrentOnBoard;
}

bool Lockable(Field f) {
    return f == Field::PreviousHour || f == Field::PreviousMinute || f == Field::PreviousOnBoard;
}

bool ShownInModel(const ModelState& m, Field f) {
    if (f == Field::Temperature || f == Field::Density) {
        return m.sheet.convertOn();
    }
    if (f == Field::TargetOnBoard) {
        return m.sheet.timeToGoOn();
    }
    return true;
}

QLineEdit* LineEditOf(QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(w);
}

void Session::edit(const Action& a) {
    const Field f = FieldOf(a.target);
    QWidget* w = control(a.target.c_str());
    QLineEdit* line = LineEditOf(w);
    if (mainMinimised_ || handsBusy() || !ShownInModel(model_, f)) {
        return;  // nothing to click on, or a hand is busy holding "Show Log "
    }
    const bool lands = mainUsable();
    const bool replace = a.how == "replace";
    const bool byKeys = a.verb == Verb::Type;
    const QString text = ToQ(a.text);
    if (lands) {
        aboutActive_ = false;
        const std::string old = model_.sheet.text(f);
        if (!(Lockable(f) && model_.sheet.previousLocked())) {
            const Edited e = EditText(ToQ(old), text, replace, line->maxLength(), byKeys);
            model_.sheet.setText(f, ToUtf8(e.text));
            if (f == Field::Unit && e.changed) {
                model_.sheet.setText(Field::RateUnit, core::kCubicMetresPerHour);
            }
        }
    }
    click(line);
    if (options_.windowManager && lands) {
        WaitFor([line] { return QApplication::focusWidget() == line; }, 500);
    }
    if (a.verb == Verb::ReturnIn) {
        key(Qt::Key_Return);
        return;
    }
    if (replace) {
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
    } else {
        key(Qt::Key_End);
    }
    if (byKeys) {
        typeText(text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    }
}

void Session::pick(const Action& a) {
    const Field f = FieldOf(a.target);
    auto* combo = qobject_cast<QComboBox*>(control(a.target.c_str()));
    if (mainMinimised_ || mouseHeld_ != Qt::NoButton || !ShownInModel(model_, f)) {
        return;
    }
    const bool lands = mainUsable() && !(Lockable(f) && model_.sheet.previousLocked());
    if (mainUsable()) {
        aboutActive_ = false;
    }
    if (lands) {
        model_.sheet.setText(f, a.text);
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    click(combo, arrow.center());
    QAbstractItemView* view = combo->view();
    if (!view->isVisible()) {
        return;
    }
    const int row = combo->findText(ToQ(a.text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QModelIndex index = combo->model()->index(row, combo->modelColumn());
    view->scrollTo(index);
    Settle();
    QWidget* popup = view->window();
    const QPoint where = view->viewport()->mapTo(popup, view->visualRect(index).center());
    if (QWindow* handle = popup->windowHandle()) {
        QTest::mouseMove(handle, where);
        QTest::mouseClick(handle, Qt::LeftButton, {}, where);
    }
    Settle();
    if (view->isVisible()) {
        combo->hidePopup();  // the click missed the list: the officer closes it
        fail("list",
             "the list of " + a.target + " stayed open after a click on \"" + a.text + "\"");
    }
}

void Session::press(const std::string& target) {
    // What a click, or Space or Return on the focused control, does in the model.
    if (target == "Option1" || target == "Option2") {
        const int chosen = target == "Option1" ? 1 : 2;
        if (model_.option != chosen) {
            model_.option = chosen;
            model_.sheet.setText(Field::TargetCaption,
                                 chosen == 1 ? core::kLoadingTarget : core::kDischargingTarget);
            model_.sheet.setText(Field::TimeToGoCaption, "Time to go");
            model_.sheet.setText(Field::CompletionCaption, "Complition at");
        }
    } else if (target == "Check1") {
        model_.sheet.setConvertOn(!model_.sheet.convertOn());
    } else if (target == "Check3") {
        model_.sheet.setTimeToGoOn(!model_.sheet.timeToGoOn());
        model_.sheet.setText(
            Field::TargetUnitCaption,
            model_.sheet.text(Field::Unit) == core::kTonnes ? core::kTonnes : core::kCubicMetres);
    } else if (target == "Command1") {
        start(Command::EnterNextTime);
    } else if (target == "Command2") {
        start(Command::Calculate);
    }
}

// Alt and the menu's letter, Down to the item, Return.
void Session::menuByKeys(QMenu* heading, QAction* item, bool lands) {
    const bool help = heading->objectName() == QLatin1String("mnuHelp");
    key(help ? Qt::Key_H : Qt::Key_F, Qt::AltModifier);
    if (!heading->isVisible()) {
        if (lands) {
            fail("focus", std::string("Alt+") + (help ? "H" : "F") +
                              " opened no menu; keys go to " + FocusDescription());
        }
        return;
    }
    for (int i = 0; i < 6 && heading->activeAction() != item; ++i) {
        key(Qt::Key_Down);
    }
    if (heading->activeAction() != item) {
        key(Qt::Key_Escape);
        return fail("focus",
                    "the keys did not reach " + ToUtf8(item->objectName()) + " in its open menu");
    }
    key(Qt::Key_Return);
}

// The command of a File menu item.
Command CommandOf(const std::string& item) {
    if (item == "mnuCalculateItem") {
        return Command::Calculate;
    }
    return item == "mnuPrintItem" ? Command::Print : Command::PrintLog;
}

void Session::menu(const Action& a) {
    if (mainMinimised_) {
        return;
    }
    const bool about = a.target == "mnuAboutItem";
    auto* heading =
        form_->findChild<QMenu*>(about ? QStringLiteral("mnuHelp") : QStringLiteral("mnuFile"));
    auto* item = form_->findChild<QAction*>(ToQ(a.target));
    const bool byKeys = a.how == "keys";
    // "Show Log " held by the mouse is a glance: the officer opens no other window meanwhile.
    if (mouseHeld_ != Qt::NoButton && (!byKeys || about)) {
        return;
    }
    const bool lands = byKeys ? keyboardOnMain() : mainUsable();
    if (lands) {
        if (about) {
            aboutActive_ = true;
        } else {
            aboutActive_ = false;
            start(CommandOf(a.target));
        }
    }
    if (byKeys) {
        menuByKeys(heading, item, lands);
    } else {
        QMenuBar* bar = form_->menuBar();
        click(bar, bar->actionGeometry(heading->menuAction()).center());
        if (heading->isVisible()) {
            QTest::mouseClick(heading->windowHandle(), Qt::LeftButton, {},
                              heading->actionGeometry(item).center());
            Settle();
        }
    }
    if (about && lands) {
        // The About box comes up as its own window; the officer types on once it is active.
        // Whether a new window gets the focus is the window manager's rule: the next action
        // goes to the window that has it.
        WaitFor([] { return OpenAbout() != nullptr && OpenAbout()->isActiveWindow(); }, 1500);
    }
}

void Session::hold(const Action& a) {
    if (mainMinimised_ || mouseHeld_ != Qt::NoButton || keyHeld_ != Qt::Key_unknown) {
        return;
    }
    QWidget* showLog = control("Command3");
    if (a.how.starts_with("mouse")) {
        const Qt::MouseButton button = a.how == "mouse-left"    ? Qt::LeftButton
                                       : a.how == "mouse-right" ? Qt::RightButton
                                                                : Qt::MiddleButton;
        if (mainUsable()) {
            aboutActive_ = false;
            logShownInModel(true);
            holdLive_ = true;
        }
        activateForClick(form_);
        acted_ = true;
        QTest::mousePress(form_->windowHandle(), button, {},
                          showLog->mapTo(form_, showLog->rect().center()));
        Settle();
        mouseHeld_ = button;
        return;
    }
    if (!keyboardOnMain()) {
        return;
    }
    const Qt::Key k = a.how == "key-space" ? Qt::Key_Space : Qt::Key_Return;
    if (!tabTo(showLog)) {
        return fail("focus", "Tab never reached \"Show Log \"");
    }
    logShownInModel(true);
    holdLive_ = true;
    acted_ = true;
    QTest::sendKeyEvent(QTest::Press, keyWindow(), k,
                        k == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                        Qt::NoModifier);
    Settle();
    keyHeld_ = k;
}

void Session::release() {
    QWidget* showLog = control("Command3");
    // Let go, "Show Log " gives the keyboard back to the main window it was held in (unless a
    // box ended the hold before, or blocked it from the start).
    if (holdLive_) {
        aboutActive_ = false;
    }
    holdLive_ = false;
    if (mouseHeld_ != Qt::NoButton) {
        acted_ = true;
        QTest::mouseRelease(form_->windowHandle(), mouseHeld_, {},
                            showLog->mapTo(form_, showLog->rect().center()));
        mouseHeld_ = Qt::NoButton;
        if (model_.logCreated) {
            logShownInModel(false);
        }
    } else if (keyHeld_ != Qt::Key_unknown) {
        if (QWindow* target = keyWindow()) {
            QTest::sendKeyEvent(
                QTest::Release, target, keyHeld_,
                keyHeld_ == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                Qt::NoModifier);
        }
        keyHeld_ = Qt::Key_unknown;
        if (model_.logCreated) {
            logShownInModel(false);
        }
    }
    Settle();
}

void Session::answerBox(const Action& a) {
    QMessageBox* box = OpenBox();
    if (box == nullptr) {
        return;
    }
    const auto clickButton = [this, box](QMessageBox::StandardButton which) {
        if (QAbstractButton* b = box->button(which)) {
            click(b);
        }
    };
    if (a.how == "click-yes") {
        clickButton(QMessageBox::Yes);
    } else if (a.how == "click-no") {
        clickButton(QMessageBox::No);
    } else if (a.how == "click-ok") {
        clickButton(QMessageBox::Ok);
    } else if (a.how == "return") {
        key(Qt::Key_Return);
    } else if (a.how == "escape") {
        key(Qt::Key_Escape);
    } else if (a.how == "space") {
        key(Qt::Key_Space);
    } else if (a.how == "tab") {
        key(Qt::Key_Tab);
    } else if (a.how == "letter-y") {
        key(Qt::Key_Y);
    } else if (a.how == "letter-n") {
        key(Qt::Key_N);
    } else if (a.how == "close") {
        if (QWindow* handle = box->windowHandle()) {
            handle->close();
            acted_ = true;
        }
    }
    Settle();
}

void Session::about(const Action& a) {
    QWidget* box = OpenAbout();
    if (box == nullptr || boxOpen()) {
        return;
    }
    auto* ok = box->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* sysInfo = box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    if (a.how.starts_with("sysinfo") && sysInfoToolFound_) {
        return;  // it would start the machine's own tool
    }
    if (a.how == "ok") {
        aboutActive_ = false;
        click(ok);
    } else if (a.how == "close") {
        aboutActive_ = false;
        box->windowHandle()->close();
        acted_ = true;
    } else if (a.how == "sysinfo-click") {
        aboutActive_ = true;
        start(Command::SysInfo);
        click(sysInfo);
    } else {
        // A click on the box's face activates it; then the key.
        click(box, QPoint(4, 4));
        // Return presses the focused button of a dialog, which "System Info..." may be.
        const bool returnStartsSysInfo =
            a.how == "return" && QApplication::focusWidget() == sysInfo;
        aboutActive_ = a.how == "sysinfo-key" || returnStartsSysInfo;
        if (returnStartsSysInfo) {
            start(Command::SysInfo);
        }
        if (a.how == "sysinfo-key") {
            if (!tabTo(sysInfo)) {
                return fail("focus", "Tab never reached \"System Info...\"");
            }
            start(Command::SysInfo);
            key(Qt::Key_Space);
        } else {
            key(a.how == "return" ? Qt::Key_Return : Qt::Key_Escape);
        }
    }
    Settle();
}

void Session::window(const Action& a) {
    if (a.how == "minimise-main") {
        if (boxOpen() || OpenAbout() != nullptr || mouseHeld_ != Qt::NoButton ||
            keyHeld_ != Qt::Key_unknown || mainMinimised_) {
            return;
        }
        form_->showMinimized();
        acted_ = true;
        mainMinimised_ = true;
    } else if (a.how == "restore-main") {
        if (!mainMinimised_) {
            return;
        }
        // As the task bar does: restored and activated.
        form_->showNormal();
        acted_ = true;
        form_->activateWindow();
        mainMinimised_ = false;
        aboutActive_ = false;
        WaitFor([this] { return QApplication::activeWindow() == form_; }, 1500);
    } else if (a.how == "minimise-log") {
        gui::LogView* log = form_->log().window();
        if (log == nullptr || !log->isVisible() || log->isMinimized()) {
            return;
        }
        log->showMinimized();
        acted_ = true;
        logShownInModel(false);
    }
    Settle();
}

void Session::printer(const Action& a) {
    acted_ = true;
    refusing_.reset();
    away_.reset();
    printerMode_ = PrinterMode::Accept;
    if (a.how == "refuse") {
        refusing_.emplace("ladomer-refusing");
        printerMode_ = PrinterMode::Refuse;
    } else if (a.how == "away") {
        away_.emplace();
        printerMode_ = PrinterMode::Away;
    }
}

void Session::clickControl(const Action& a) {
    if (mainMinimised_ || mouseHeld_ != Qt::NoButton) {
        return;
    }
    if (mainUsable()) {
        aboutActive_ = false;
        press(a.target);
    }
    click(control(a.target.c_str()));
}

void Session::keys(const Action& a) {
    if (a.verb == Verb::Tab) {
        if (keyboardOnMain() || aboutActive_) {
            for (int i = 0; i < a.count; ++i) {
                key(a.how == "backward" ? Qt::Key_Backtab : Qt::Key_Tab);
            }
        }
        return;
    }
    if (!keyboardOnMain()) {
        return;
    }
    if (a.verb == Verb::Key) {
        if (!tabTo(control(a.target.c_str()))) {
            return fail("focus", "Tab never reached " + a.target);
        }
        press(a.target);
        return key(a.how == "return" ? Qt::Key_Return : Qt::Key_Space);
    }
    // The arrow keys choose the other option button.
    const std::string selected = model_.option == 1 ? "Option1" : "Option2";
    if (!tabTo(control(selected.c_str()))) {
        return fail("focus", "Tab never reached the selected option " + selected);
    }
    press(model_.option == 1 ? "Option2" : "Option1");
    key(model_.option == 2 ? Qt::Key_Down : Qt::Key_Up);
}

// Whether an action is done with the keys alone.
bool ByKeys(const Action& a) {
    switch (a.verb) {
        case Verb::Key:
        case Verb::Options:
        case Verb::Tab:
            return true;
        case Verb::Menu:
            return a.how == "keys";
        case Verb::Box:
            return !a.how.starts_with("click") && a.how != "close";
        case Verb::About:
            return a.how == "return" || a.how == "escape" || a.how == "sysinfo-key";
        default:
            return false;
    }
}

void Session::perform(const Action& a) {
    if (!keysFree() && ByKeys(a)) {
        return;  // the hand on the keyboard holds "Show Log "
    }
    // The hand on the mouse holds "Show Log ": the About box (clicked into first) and the
    // buttons of a box wait.
    if (mouseHeld_ != Qt::NoButton &&
        (a.verb == Verb::About || (a.verb == Verb::Box && !ByKeys(a)) ||
         (a.verb == Verb::Window && a.how == "restore-main"))) {
        return;
    }
    // With a box open the officer answers it with the keys (Box) before he types elsewhere;
    // what the mouse does elsewhere the box blocks.
    if (boxOpen() && a.verb != Verb::Box &&
        (ByKeys(a) || a.verb == Verb::Type || a.verb == Verb::Paste || a.verb == Verb::ReturnIn)) {
        return;
    }
    switch (a.verb) {
        case Verb::Type:
        case Verb::Paste:
        case Verb::ReturnIn:
            return edit(a);
        case Verb::Pick:
            return pick(a);
        case Verb::Click:
            return clickControl(a);
        case Verb::Key:
        case Verb::Options:
        case Verb::Tab:
            return keys(a);
        case Verb::Menu:
            return menu(a);
        case Verb::Hold:
            return hold(a);
        case Verb::Release:
            return release();
        case Verb::Box:
            return answerBox(a);
        case Verb::About:
            return about(a);
        case Verb::Window:
            return window(a);
        case Verb::Printer:
            return printer(a);
    }
}

void Session::windDown(bool insideAction) {
    if (QMessageBox* box = OpenBox()) {
        box->reject();
        return;
    }
    if (mouseHeld_ != Qt::NoButton || keyHeld_ != Qt::Key_unknown) {
        release();
        return;
    }
    if (insideAction) {
        return;  // a command is still on its way out
    }
    if (!fault_) {
        check();
    }
    over_ = true;
    loop_.quit();
}

void Session::tick() {
    if (over_) {
        return;
    }
    // An event loop of Qt's own inside the action, or a box closed whose command has not
    // yet gone on: not a moment between two actions.
    if ((performing_ && QApplication::activeModalWidget() == modalAtPerform_) ||
        closedBoxesAlive_ > 0) {
        timer_.start(0);
        return;
    }
    if (ending_) {
        timer_.start(0);
        const bool outerPerforming = performing_;
        QWidget* outerModal = modalAtPerform_;
        performing_ = true;
        modalAtPerform_ = QApplication::activeModalWidget();
        windDown(outerPerforming);
        performing_ = outerPerforming;
        modalAtPerform_ = outerModal;
        return;
    }
    check();
    if (fault_) {
        timer_.start(0);
        return;
    }
    const std::optional<Action> a = next_();
    if (!a) {
        ending_ = true;
        timer_.start(0);
        return;
    }
    record_(*a);
    timer_.start(0);
    const bool outerPerforming = performing_;
    QWidget* outerModal = modalAtPerform_;
    performing_ = true;
    modalAtPerform_ = QApplication::activeModalWidget();
    ++drawn_;
    acted_ = false;
    if (options_.windowManager) {
        BringInUserTime(form_);
    }
    // With the About box open, the officer types into whichever of the two windows is active.
    if (QWidget* about = OpenAbout(); about == nullptr) {
        aboutActive_ = false;
    } else if (!boxOpen()) {
        aboutActive_ = about->isActiveWindow();
    }
    perform(*a);
    if (options_.windowManager) {
        // At an officer's pace: the window manager maps, places and focuses what the action
        // showed or hid before the next one.
        WaitFor([] { return false; }, 30);
    }
    // An action that found nothing to do (a hand busy, a window minimised) is not counted.
    done_ += acted_ ? 1 : 0;
    performing_ = outerPerforming;
    modalAtPerform_ = outerModal;
}

std::optional<Fault> Session::run() {
    program_ = std::make_unique<app::Program>();
    form_ = &program_->mainWindow();
    qApp->installEventFilter(this);
    program_->show();
    if (!QTest::qWaitForWindowExposed(form_)) {
        return Fault{"screen", "the main window never came on screen"};
    }
    form_->activateWindow();
    WaitFor([this] { return QApplication::activeWindow() == form_; }, 3000);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start(0);
    loop_.exec();
    qApp->removeEventFilter(this);
    timer_.stop();
    summary_ = std::to_string(commands_[0]) + " Calculate, " + std::to_string(commands_[1]) +
               " \"Enter next time\", " + std::to_string(commands_[2]) + " Print, " +
               std::to_string(commands_[3]) + " Print Log, " + std::to_string(commands_[4]) +
               " System Info; " + std::to_string(boxes_) + " boxes; " +
               std::to_string(model_.log.size() / 2) + " entries in the log";
    refusing_.reset();
    away_.reset();
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fault_;
}

}  // namespace

std::optional<Fault> Watch::run(const ActionSource& next,
                                const std::function<void(const Action&)>& record) {
    drawn_ = 0;
    done_ = 0;
    Session session(options_, next, record, drawn_, done_, summary_);
    return session.run();
}

}  // namespace ladomer::monkey
