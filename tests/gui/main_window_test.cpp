// The main window as the officer uses it: start state, the road of one reading, the groups,
// the unit box, the locked previous reading, the tab order, the keyboard, long pastes, what a
// screen reader hears, "Show Log " and Exit.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "ladomer/core/reading_sheet.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/main_window.h"
#include "ladomer/test_support/gui_test.h"

namespace ladomer::gui {
namespace {

using core::Field;
// Works a real main window by mouse, keyboard, menu and clipboard, and checks the controls, the
// reading sheet behind them, the log window and the accessibility tree. The MainWindowTest fixture
// gives each test a newly made, shown and active form, and finds controls by object name through
// c(). Text written to the sheet appears in the matching control, and text the user enters can be
// read back from the sheet. A message or question is announced before the action that raises it,
// and verifyMessages() is called after that action where the outcome must be settled.
constexpr const char* kConfirm = "The Last Time Will Be Added To Log. Are You Agree?";

// A key pressed or released as the platform delivers it: to the window holding the keyboard
// focus, whichever that is by then.
void PlatformKey(bool press, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                 bool autoRepeat = false) {
    // The focus window is looked up on every call, because a press on "Show Log " moves the focus
    // to the log and the release then has to go there.
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    // Space carries a blank as its text; Return and keypad Enter both carry a carriage return, as
    // real key events do.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QTest::simulateEvent(window, press, key, modifiers, text, autoRepeat);
}

// The three keys that press a focused command button.
struct PressKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
// Keypad Enter is a key code of its own and comes with the keypad modifier, so it is tried
// separately from Return.
const PressKey kPressKeys[] = {{Qt::Key_Space, {}, "Space"},
                               {Qt::Key_Return, {}, "Return"},
                               {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};

class MainWindowTest : public test::GuiTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the form is made, and TearDown undoes the two in the
        // opposite order.
        GuiTest::SetUp();
        form = std::make_unique<MainWindow>();
        ASSERT_TRUE(test::ShowAndWait(*form));
        // Keyboard focus exists only in an active window. Without this wait, focusWidget() and the
        // key tests would depend on timing.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        // Destroys the form while the base fixture is still in place.
        form.reset();
        GuiTest::TearDown();
    }

    template <typename T = QWidget>
    T* c(const char* name) {
        // Gives a plain QWidget unless the caller names a type, which is needed to read a caption,
        // an item or a check state.
        return test::Control<T>(*form, name);
    }
    // Reads the sheet, not the control; labelText() below reads what is on screen.
    QString shown(Field field) { return QString::fromStdString(form->sheet().text(field)); }
    QString labelText(const char* name) { return c<QLabel>(name)->text(); }

    // A reading as the officer enters it: picks the time from the lists, types the quantity.
    void enterCurrent(const QString& hour, const QString& minute, const QString& quantity) {
        // A failed pick leaves only this helper, not the calling test, so the quantity would then
        // stay untyped.
        ASSERT_TRUE(test::PickItem(c<QComboBox>("Combo9"), hour));
        ASSERT_TRUE(test::PickItem(c<QComboBox>("Combo6"), minute));
        // Typing adds to what the box holds, so this counts on an empty quantity box, as at the
        // start and after an accepted entry.
        test::TypeInto(c("Text3"), quantity);
    }

    std::unique_ptr<MainWindow> form;
};

TEST_F(MainWindowTest, OpensWithLoadingSelectedAndItsCaptionsWritten) {
    EXPECT_EQ(form->windowTitle(), "Ladomer");
    EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked());
    EXPECT_FALSE(c<QRadioButton>("Option2")->isChecked());
    // The selected option also holds the first keyboard focus, so the arrow keys work at once.
    EXPECT_EQ(QApplication::focusWidget(), c("Option1"));
    // These three captions are written when an option is selected, so finding them shows that the
    // starting selection ran its handler.
    EXPECT_EQ(shown(Field::TargetCaption), "On board after loading");
    EXPECT_EQ(shown(Field::TimeToGoCaption), "Time to go");
    EXPECT_EQ(shown(Field::CompletionCaption), "Complition at");
}

TEST_F(MainWindowTest, StartsWithTheLaidOutControlsAndTheInitialSheet) {
    auto* client = c("client");
    ASSERT_EQ(form->centralWidget(), client);
    EXPECT_EQ(client->size(), QSize(418, 276));
    EXPECT_EQ(client->mapToGlobal(QPoint(0, 0)), QPoint(299, 220));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row under the
    // menu bar.
    EXPECT_EQ(form->menuBar()->geometry().bottom() + 1, client->y()) << "menu bar above the client";

    // The place is exact for labels, text boxes and command buttons; for the other kinds its width
    // is only a minimum.
    struct Expect {
        const char* name;
        QRect place;  // pixels
        bool visible;
    };
    for (const Expect& e : {
             Expect{"Option1", {16, 16, 65, 17}, true},
             Expect{"Option2", {16, 40, 81, 17}, true},
             Expect{"Check1", {152, 16, 65, 17}, true},
             Expect{"Command2", {296, 8, 105, 25}, true},
             Expect{"Command3", {296, 40, 105, 25}, true},
             Expect{"Combo7", {16, 112, 41, 21}, true},
             Expect{"Text2", {152, 112, 73, 19}, true},
             Expect{"Combo1", {232, 112, 41, 21}, true},
             Expect{"Text3", {152, 160, 73, 19}, true},
             Expect{"Label3", {152, 200, 73, 17}, true},
             Expect{"Command1", {16, 192, 105, 25}, true},
             Expect{"Combo2", {16, 240, 49, 21}, false},
             Expect{"Combo3", {72, 240, 65, 21}, false},
             Expect{"Text4", {296, 112, 73, 19}, false},
             Expect{"Label40", {296, 184, 89, 17}, false},
             Expect{"Label28", {296, 200, 33, 17}, false},
             Expect{"Label26", {16, 112, 41, 17}, false},
             Expect{"Label44", {72, 240, 65, 17}, false},
         }) {
        QWidget* w = c(e.name);
        ASSERT_NE(w, nullptr);
        const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
        // Option buttons and check boxes are abstract buttons too, so push buttons are taken out
        // to keep their exact size.
        if (combo || (qobject_cast<QAbstractButton*>(w) != nullptr &&
                      qobject_cast<QPushButton*>(w) == nullptr)) {
            // Option buttons, check boxes and combo boxes may grow to the right to show their
            // whole caption or widest item.
            EXPECT_EQ(w->pos(), e.place.topLeft()) << e.name;
            EXPECT_EQ(w->height(), e.place.height()) << e.name;
            // A combo box must be at least as wide as laid out; an option button or check box must
            // also reach its size hint, so its caption is not cut.
            EXPECT_GE(w->width(),
                      combo ? e.place.width() : std::max(e.place.width(), w->sizeHint().width()))
                << e.name;
        } else {
            EXPECT_EQ(w->geometry(), e.place) << e.name;
        }
        // isVisible() also depends on the parents, which is why the form has to be shown before
        // this check.
        EXPECT_EQ(w->isVisible(), e.visible) << e.name;
    }
    for (const char* hidden :
         {"Label20", "Label21", "Label42", "Label43", "Label24", "Label25", "Label27", "Label36",
          "Label37", "Label39", "Label46", "Label15", "Label16", "Label18", "Label45"}) {
        EXPECT_FALSE(c(hidden)->isVisible()) << hidden;
    }
    EXPECT_TRUE(c("Label14")->isVisible()) << "the converted unit starts shown and empty";

    // Every field shows its start text; the Loading selection wrote its three captions.
    for (std::size_t i = 0; i < core::kFieldCount; ++i) {
        // The loop treats Field values as running from 0 to kFieldCount - 1, so a new field is
        // covered without a change here.
        const auto field = static_cast<Field>(i);
        // Skipped because the Loading selection has already replaced the start texts of these
        // three.
        if (field == Field::TargetCaption || field == Field::TimeToGoCaption ||
            field == Field::CompletionCaption) {
            continue;
        }
        // The field's name is printed on failure, since the loop index alone would say little.
        EXPECT_EQ(form->sheet().text(field), core::InitialText(field)) << core::FieldName(field);
    }
    EXPECT_TRUE(form->sheet().previousLocked());
    EXPECT_FALSE(form->sheet().convertOn());
    EXPECT_FALSE(form->sheet().timeToGoOn());
    EXPECT_EQ(c<QCheckBox>("Check1")->text(), "mt to m3 ");
    EXPECT_EQ(c<QPushButton>("Command3")->text(), "Show Log ");

    // Button face marks the inputs of the locked previous reading; the open inputs below have the
    // window background, including those still hidden.
    for (const char* locked : {"Combo7", "Combo8", "Text2"}) {
        EXPECT_EQ(Background(c(locked)), SystemColour::ButtonFace) << locked;
    }
    for (const char* open : {"Combo9", "Combo6", "Text3", "Combo1", "Combo2", "Combo3", "Text4"}) {
        EXPECT_EQ(Background(c(open)), SystemColour::WindowBackground) << open;
    }
    EXPECT_EQ(Background(form.get()), SystemColour::ButtonFace);
    EXPECT_EQ(Background(c("Label26")), SystemColour::WindowBackground);
    EXPECT_EQ(BorderStyle(c("Label3")), 1);
    EXPECT_EQ(BorderStyle(c("Label22")), 0);

    EXPECT_EQ(form->font().pointSize(), 8);
    EXPECT_EQ(QFontInfo(c("Label18")->font()).pointSize(), 6);
    EXPECT_EQ(QFontInfo(c("Label18")->font()).styleHint(), QFont::Serif);
}

TEST_F(MainWindowTest, EveryFieldIsShownByAControlOfItsOwn) {
    std::map<const QWidget*, std::string_view> shownBy;
    for (std::size_t i = 0; i < core::kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        QWidget* control = &form->fieldControl(field);
        // emplace() adds nothing when the control is already a key. In that case other points to
        // the field that claimed it first, and the message names both.
        const auto [other, added] = shownBy.emplace(control, core::FieldName(field));
        EXPECT_TRUE(added) << core::FieldName(field) << " shares "
                           << control->objectName().toStdString() << " with " << other->second;
        // What the sheet writes is what that control shows.
        const std::string marker = "f" + std::to_string(i);
        // Every field gets its own marker, f0, f1 and so on, so a text that lands in the wrong
        // control is noticed.
        form->sheet().setText(field, marker);
        // Each kind of control keeps its text elsewhere, so the type decides the accessor; what is
        // neither label nor line edit is read as a combo box.
        const QString shown = qobject_cast<QLabel*>(control) != nullptr
                                  ? qobject_cast<QLabel*>(control)->text()
                              : qobject_cast<QLineEdit*>(control) != nullptr
                                  ? qobject_cast<QLineEdit*>(control)->text()
                                  : qobject_cast<QComboBox*>(control)->currentText();
        EXPECT_EQ(shown.toStdString(), marker) << core::FieldName(field);
    }
    EXPECT_EQ(shownBy.size(), core::kFieldCount);
}

TEST_F(MainWindowTest, ListsHoldTheirItemsInOrderSharedBetweenTheirBoxes) {
    // A twin is the second box that uses the same list, or null; samples pair a row with the item
    // expected there.
    struct ListCase {
        const char* box;
        const char* twin;
        int count;
        std::vector<std::pair<int, const char*>> samples;
    };
    // The temperatures run from -18.0 to 95.0 in tenths: 1130 steps, so 1131 items, with 0.0 at
    // row 180. The densities run from 0.7000 in steps of 0.0001, so the last of 3750 items is
    // 1.0749.
    for (const ListCase& l : {
             ListCase{"Combo9", "Combo7", 24, {{0, "00"}, {9, "09"}, {23, "23"}}},
             ListCase{"Combo6", "Combo8", 60, {{0, "00"}, {59, "59"}}},
             ListCase{"Combo1", nullptr, 2, {{0, "mt"}, {1, "m3"}}},
             ListCase{"Combo2",
                      nullptr,
                      1131,
                      {{0, "-18.0"}, {179, "-0.1"}, {180, "0.0"}, {181, "0.1"}, {1130, "95.0"}}},
             ListCase{"Combo3",
                      nullptr,
                      3750,
                      {{0, "0.7000"}, {1, "0.7001"}, {3000, "1.0000"}, {3749, "1.0749"}}},
         }) {
        auto* box = c<QComboBox>(l.box);
        // An ASSERT, because the samples below index rows that exist only when the count is right.
        ASSERT_EQ(box->count(), l.count) << l.box;
        for (const auto& [row, item] : l.samples) {
            EXPECT_EQ(box->itemText(row), item) << l.box;
        }
        if (l.twin != nullptr) {
            // Compares model pointers: the two boxes must share one object, not hold two equal
            // lists.
            EXPECT_EQ(c<QComboBox>(l.twin)->model(), box->model()) << "one list for both";
        }
    }
    // Every step of the two long lists, against the C library's formatting.
    for (int row = 0; row < 1131; ++row) {
        // Row 179 gives -0.1 and row 180 gives 0.0, so zero stands in the list once and without a
        // sign.
        ASSERT_EQ(c<QComboBox>("Combo2")->itemText(row),
                  QString::asprintf("%.1f", (row - 180) / 10.0).replace("-0.0", "0.0"))
            << row;
    }
    for (int row = 0; row < 3750; ++row) {
        // Row 1512, for example, is 0.7 + 0.1512, written 0.8512.
        ASSERT_EQ(c<QComboBox>("Combo3")->itemText(row), QString::asprintf("%.4f", 0.7 + row / 1e4))
            << row;
    }
}

TEST_F(MainWindowTest, ListsFindExactlyTheirOwnItems) {
    struct FindCase {
        const char* box;
        const char* text;
        int row;
    };
    // The texts expected at -1 are near misses: a missing leading zero ("7"), a signed zero, a
    // missing decimal ("15"), a misplaced point ("07.000"), a leading blank, and values one step
    // past either end.
    for (const FindCase& f : {
             FindCase{"Combo9", "00", 0},       FindCase{"Combo9", "23", 23},
             FindCase{"Combo9", "24", -1},      FindCase{"Combo9", "7", -1},
             FindCase{"Combo6", "59", 59},      FindCase{"Combo6", "007", -1},
             FindCase{"Combo2", "-18.0", 0},    FindCase{"Combo2", "-0.1", 179},
             FindCase{"Combo2", "0.0", 180},    FindCase{"Combo2", "-0.0", -1},
             FindCase{"Combo2", "95.0", 1130},  FindCase{"Combo2", "95.1", -1},
             FindCase{"Combo2", "15", -1},      FindCase{"Combo2", "1.50", -1},
             FindCase{"Combo3", "0.7000", 0},   FindCase{"Combo3", "1.0749", 3749},
             FindCase{"Combo3", "1.0750", -1},  FindCase{"Combo3", "0.6999", -1},
             FindCase{"Combo3", "07.000", -1},  FindCase{"Combo3", "+0.7000", -1},
             FindCase{"Combo3", " 0.7000", -1}, FindCase{"Combo3", "", -1},
         }) {
        auto* box = c<QComboBox>(f.box);
        EXPECT_EQ(box->findText(f.text), f.row) << f.box << " '" << f.text << "'";
        // The same answer is required for both ways of matching, so a lookup cannot find an item
        // by one and miss it by the other.
        EXPECT_EQ(box->findText(f.text, Qt::MatchFixedString | Qt::MatchCaseSensitive), f.row)
            << f.box << " '" << f.text << "'";
    }
    // The program's writes select the item they name, and keep any other text as it is.
    form->sheet().setText(Field::Density, "0.8512");
    // The density list starts at 0.7000 in steps of 0.0001, so 0.8512 is row (0.8512 - 0.7) *
    // 10000 = 1512.
    EXPECT_EQ(c<QComboBox>("Combo3")->currentIndex(), 1512);
    form->sheet().setText(Field::Density, "0.85120");
    // The same number with one more digit is a different text, so no row is selected and the text
    // stays as written.
    EXPECT_EQ(c<QComboBox>("Combo3")->currentIndex(), -1);
    EXPECT_EQ(c<QComboBox>("Combo3")->currentText(), "0.85120");
}

TEST_F(MainWindowTest, MenuBarIsExactlyAsLaidOut) {
    const QList<QAction*> menus = form->menuBar()->actions();
    // Stops here if a menu is missing, since both are indexed below.
    ASSERT_EQ(menus.size(), 2);
    // The ampersand marks the letter that opens the menu together with Alt.
    EXPECT_EQ(menus[0]->text(), "&File") << "Alt+F opens it";
    EXPECT_EQ(menus[0]->menu()->objectName(), "mnuFile");
    EXPECT_EQ(menus[1]->text(), "&Help") << "Alt+H opens it";
    EXPECT_EQ(menus[1]->menu()->objectName(), "mnuHelp");
    // Turns a menu into a list of name=caption texts, so one comparison covers names, captions,
    // order and count, and checks on the way that no item has a shortcut.
    auto items = [](QAction* menu) {
        QStringList texts;
        for (QAction* a : menu->menu()->actions()) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
            texts << a->objectName() + "=" + a->text();
        }
        return texts;
    };
    EXPECT_EQ(items(menus[0]), QStringList({"mnuCalculateItem=Calculate", "mnuPrintItem=Print",
                                            "mnuPrintLogItem=Print Log", "mnuExitItem=Exit"}));
    EXPECT_EQ(items(menus[1]), QStringList({"mnuAboutItem=About"}));
}

TEST_F(MainWindowTest, OneReadingFromFirstEntryToTheRateAndTheLog) {
    enterCurrent("08", "00", "200");
    // The second argument is the answer to the question: true agrees, and false, used in the
    // refusal test, declines.
    expectQuestion(kConfirm, true);
    test::Click(c<QPushButton>("Command1"));
    verifyMessages();

    // After the agreed entry the current reading has become the previous one: its texts move over
    // and its own boxes are emptied.
    EXPECT_EQ(labelText("Label8"), "Last time");
    EXPECT_EQ(c<QComboBox>("Combo7")->currentText(), "08");
    EXPECT_EQ(c<QComboBox>("Combo8")->currentText(), "00");
    EXPECT_EQ(c<QLineEdit>("Text2")->text(), "200");
    for (const char* current : {"Combo9", "Combo6"}) {
        EXPECT_EQ(c<QComboBox>(current)->currentText(), "") << current;
    }
    EXPECT_EQ(c<QLineEdit>("Text3")->text(), "");
    // The previous reading is locked only until the first entry is accepted; from then on it can
    // be corrected by hand.
    EXPECT_FALSE(form->sheet().previousLocked());
    for (const char* unlocked : {"Combo7", "Combo8", "Text2"}) {
        EXPECT_EQ(Background(c(unlocked)), SystemColour::WindowBackground) << unlocked;
    }
    EXPECT_FALSE(c<QLineEdit>("Text2")->isReadOnly());
    // The first accepted entry creates the log window, which does not exist before it.
    ASSERT_NE(form->log().window(), nullptr);
    EXPECT_FALSE(form->log().window()->isVisible()) << "hidden again after the entry";
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get())) << "the officer types on at once";
    // One entry is a spacer and a text line, each 13 pixels high, so the position is 26.
    EXPECT_EQ(form->log().window()->printPosition(), QPoint(0, 2 * 13));

    enterCurrent("10", "00", "300");
    test::Click(c<QPushButton>("Command2"));
    // The rate is the change in quantity over the time between the readings: (300 - 200) / (10 -
    // 8) = 50.
    EXPECT_EQ(labelText("Label3"), "50");
    EXPECT_EQ(labelText("Label13"), "mt/h");
    EXPECT_GE(c("Label13")->width(), c("Label13")->fontMetrics().horizontalAdvance("mt/h"))
        << "the auto-size unit label shows its whole caption";
    EXPECT_EQ(labelText("Label12"), "mt");

    expectQuestion(kConfirm, true);
    test::Click(c<QPushButton>("Command1"));
    // The second entry adds two more lines, which makes 4 * 13 = 52.
    EXPECT_EQ(form->log().window()->printPosition(), QPoint(0, 4 * 13));
    // The reading just entered, 10:00 with 300, replaces the first one as the previous reading.
    EXPECT_EQ(c<QComboBox>("Combo7")->currentText(), "10");
    EXPECT_EQ(c<QLineEdit>("Text2")->text(), "300");
}

TEST_F(MainWindowTest, CalculateFromTheMenuAndRefusalsShowTheirBoxes) {
    // With nothing entered, Calculate can only ask for a first reading. The menu is used here and
    // the button in other tests; both lead to the same message.
    expectMessage("Enter Start Time & Quantity and Press 'Enter next time'");
    ASSERT_TRUE(test::ChooseMenuItem(*form, "mnuFile", "mnuCalculateItem"));
    verifyMessages();

    // "Enter next time" without a current reading is refused before the question is asked, so only
    // this message is announced.
    expectMessage("Enter Start Time & Quantity");
    test::Click(c<QPushButton>("Command1"));
    verifyMessages();

    enterCurrent("08", "00", "200");
    expectQuestion(kConfirm, false);
    test::Click(c<QPushButton>("Command1"));
    verifyMessages();
    // Declining leaves the start caption, the lock and the typed reading as they were.
    EXPECT_EQ(labelText("Label8"), "Start Time ") << "No changes nothing";
    EXPECT_TRUE(form->sheet().previousLocked());
    EXPECT_EQ(c<QComboBox>("Combo9")->currentText(), "08");
}

TEST_F(MainWindowTest, CheckBoxesShowAndHideTheirGroupsKeepingTexts) {
    // The two lists name the controls that each check box shows and hides together.
    const std::vector<const char*> conversion = {"Label16", "Label18", "Label19",
                                                 "Combo2",  "Label17", "Combo3",
                                                 "Label23", "Label4",  "Label14"};
    const std::vector<const char*> timeToGo = {
        "Label15", "Text4",   "Label38", "Label40", "Label28", "Label32", "Label29",
        "Label34", "Label41", "Label31", "Label33", "Label30", "Label35", "Label45"};
    auto allVisible = [this](const std::vector<const char*>& group, bool visible) {
        for (const char* name : group) {
            EXPECT_EQ(c(name)->isVisible(), visible) << name;
        }
    };
    // Written while the group is hidden; it is read back after the box has been switched on, off
    // and on again.
    form->sheet().setText(Field::ConvertedUnit, "m3/h");
    test::Click(c<QCheckBox>("Check1"));
    allVisible(conversion, true);
    EXPECT_TRUE(form->sheet().convertOn());
    test::Click(c<QCheckBox>("Check1"));
    allVisible(conversion, false);
    test::Click(c<QCheckBox>("Check1"));
    EXPECT_EQ(labelText("Label14"), "m3/h");
    // The boxes work independently: with conversion showing, the time-to-go group is still hidden.
    allVisible(timeToGo, false);

    test::Click(c<QCheckBox>("Check3"));
    allVisible(timeToGo, true);
    EXPECT_TRUE(form->sheet().timeToGoOn());
    test::TypeInto(c("Text4"), "900");
    test::Click(c<QCheckBox>("Check3"));
    allVisible(timeToGo, false);
    // Hiding the group only takes it off the screen; the typed target stays in its box.
    EXPECT_EQ(c<QLineEdit>("Text4")->text(), "900");
    EXPECT_FALSE(c("Label24")->isVisible());
    EXPECT_FALSE(c("Label25")->isVisible());
}

// A rule for every control the window has, whatever its name: on paper no label or option
// button that shows keeps the button face, nothing keeps a border and no list shows (its print
// label stands in its place); afterwards every control looks as it did.
TEST_F(MainWindowTest, OnPaperNothingShownStaysGreyOrBoxedAndAllComesBackAfter) {
    // Both groups are switched on so that the rules below also cover the controls that start
    // hidden.
    test::Click(c<QCheckBox>("Check1"));
    test::Click(c<QCheckBox>("Check3"));
    // Takes a snapshot of the direct children of the client area, keyed by object name. isHidden()
    // is the control's own state, whatever its parents do.
    const auto looks = [this] {
        std::map<QString, std::tuple<bool, SystemColour, int>> all;
        for (QWidget* w : c("client")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            all[w->objectName()] = {w->isHidden(), Background(w), BorderStyle(w)};
        }
        return all;
    };
    const auto before = looks();
    // Guards against a search that finds too few controls, with which the loops below would pass
    // without checking much.
    ASSERT_GT(before.size(), 60U);

    // enterPrintLook() only returns the steps; the look changes when the caller runs them, in the
    // order given.
    for (const MainWindow::PrintLookStep& step : form->enterPrintLook()) {
        step();
    }
    EXPECT_EQ(Background(form.get()), SystemColour::WindowBackground);
    for (QWidget* w : c("client")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The rules are about what appears on paper, so a control hidden for printing may keep its
        // colour and border.
        if (w->isHidden()) {
            continue;
        }
        const std::string name = w->objectName().toStdString();
        if (qobject_cast<QLabel*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
            EXPECT_EQ(Background(w), SystemColour::WindowBackground) << name << " grey on paper";
        }
        // The border rule covers every kind of control, while the colour rule above is limited to
        // labels and option buttons.
        EXPECT_EQ(BorderStyle(w), 0) << name << " boxed on paper";
        EXPECT_EQ(qobject_cast<QComboBox*>(w), nullptr) << name << " a list on paper";
    }

    for (const MainWindow::PrintLookStep& step : form->leavePrintLook()) {
        step();
    }
    EXPECT_EQ(Background(form.get()), SystemColour::ButtonFace);
    // Compares visibility, colour and border of every control at once, so a step that
    // leavePrintLook() fails to undo shows up here.
    EXPECT_EQ(looks(), before);
}

TEST_F(MainWindowTest, TimeToGoSetsTheTargetUnitFromTheUnitText) {
    auto* unit = c<QComboBox>("Combo1");
    // Only the exact text "mt" gives "mt". Other case, a trailing blank or an empty box all give
    // "m3".
    for (const auto& [typed, caption] : std::vector<std::pair<QString, QString>>{
             {"mt", "mt"}, {"m3", "m3"}, {"MT", "m3"}, {"", "m3"}, {"mt ", "m3"}}) {
        // Typing adds to the text already there, so the box is emptied before each case.
        test::ClearByKeyboard(unit);
        test::TypeInto(unit, typed);
        test::Click(c<QCheckBox>("Check3"));  // on or off, the caption is set first
        EXPECT_EQ(labelText("Label38"), caption) << typed.toStdString();
    }
    // Changing the unit afterwards leaves the caption until the box is clicked again.
    ASSERT_TRUE(test::PickItem(unit, "mt"));
    // The last case left "m3" in the caption, and picking "mt" alone does not refresh it.
    EXPECT_EQ(labelText("Label38"), "m3");
}

TEST_F(MainWindowTest, AutoSizeLabelCaptionedWhileHiddenFitsWhenShown) {
    auto* unitPrint = c<QLabel>("Label46");  // the print label of the unit, sized to its text
    // The text is set while the label is hidden, so its width has to be right by the time show()
    // makes it visible.
    unitPrint->setText("a longer unit text");
    unitPrint->show();
    // Fitting the width must leave the top-left corner where it was laid out.
    EXPECT_EQ(unitPrint->pos(), QPoint(240, 120));
    EXPECT_GE(unitPrint->width(), unitPrint->fontMetrics().horizontalAdvance("a longer unit text"));
    unitPrint->setText("m3");
    // A shorter text makes the label narrower again: it follows the text in both directions.
    EXPECT_LT(unitPrint->width(), unitPrint->fontMetrics().horizontalAdvance("a longer unit"));
}

TEST_F(MainWindowTest, TargetCaptionStaysCentredOverTheTargetBox) {
    test::Click(c<QCheckBox>("Check3"));
    // Integer arithmetic: 5040 / 15 is 336 and 3 / 2 is 1, so the centre is at pixel 337. The 15
    // is twips per pixel.
    const int centre = 5040 / 15 + 3 / 2;
    for (const char* option : {"Option1", "Option2"}) {
        test::Click(c<QRadioButton>(option));
        QWidget* caption = c("Label15");
        // The two options give captions of different length, so the label has to grow around a
        // fixed centre to show either one whole.
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(labelText("Label15")));
        // One pixel is allowed, because an even width has no middle pixel.
        EXPECT_LE(std::abs(caption->geometry().center().x() - centre), 1) << option;
    }
    EXPECT_EQ(labelText("Label15"), "On board after discharging");
}

TEST_F(MainWindowTest, UnitChangeOnlyOnTheUsersEdits) {
    auto* unit = c<QComboBox>("Combo1");
    // The rate unit is preset so that a Change, which rewrites it, can be told from no Change at
    // all.
    form->sheet().setText(Field::RateUnit, "mt/h");
    ASSERT_TRUE(test::PickItem(unit, "m3"));
    EXPECT_EQ(unit->currentText(), "m3");
    EXPECT_EQ(labelText("Label13"), "mt/h") << "picking from the list raises no Change";
    form->sheet().setText(Field::Unit, "mt");
    EXPECT_EQ(labelText("Label13"), "mt/h") << "the program's writes raise no Change";

    test::ClearByKeyboard(unit);
    test::TypeInto(unit, "mt");
    // The box holds "mt" again at this point, yet the rate unit reads "m3/h": the expected value
    // does not follow from the final text.
    EXPECT_EQ(labelText("Label13"), "m3/h") << "typing raises Change whatever the new text";
}

TEST_F(MainWindowTest, TypedUnitKeepsItsCase) {
    auto* unit = c<QComboBox>("Combo1");
    test::ClearByKeyboard(unit);
    // "MT" differs from the item "mt" only in case. An editable Qt combo box may by default
    // complete typed text without regard to case, which would swap in the item.
    test::TypeInto(unit, "MT");
    QTest::keyClick(unit, Qt::Key_Return);
    QTest::keyClick(unit, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), unit);
    EXPECT_EQ(unit->currentText(), "MT");
    EXPECT_EQ(form->sheet().text(Field::Unit), "MT");
    // By default Qt adds the text of an editable box to its list on Return; a third item here
    // would mean that happened.
    EXPECT_EQ(unit->count(), 2) << "Enter never adds to the list";
}

TEST_F(MainWindowTest, LockedPreviousReadingRefusesTheUserButNotTheProgram) {
    auto* hour = c<QComboBox>("Combo7");
    auto* quantity = c<QLineEdit>("Text2");
    // The lock is on from the start, so everything the user tries here has to leave the boxes
    // empty.
    test::TypeInto(hour, "12");
    test::TypeInto(quantity, "500");
    EXPECT_FALSE(test::PickItem(hour, "05")) << "the list does not open";
    hour->setFocus();
    // Down would step to the next item and Alt+Down would open the list in an unlocked box.
    QTest::keyClick(hour, Qt::Key_Down);
    QTest::keyClick(hour, Qt::Key_Down, Qt::AltModifier);
    // A delta of -120 is one notch of the wheel towards the user, which normally selects the next
    // item.
    QWheelEvent wheel(QPointF(5, 5), hour->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(hour, &wheel);
    EXPECT_EQ(hour->currentText(), "");
    EXPECT_EQ(quantity->text(), "");
    // The sheet is checked as well as the boxes, so an edit cannot pass into it unseen.
    EXPECT_EQ(form->sheet().text(Field::PreviousHour), "");

    form->sheet().setText(Field::PreviousHour, "07");
    form->sheet().setText(Field::PreviousOnBoard, "150");
    // The lock stops only the user: texts written through the sheet still arrive in the locked
    // boxes.
    EXPECT_EQ(hour->currentText(), "07");
    EXPECT_EQ(quantity->text(), "150");

    form->sheet().setPreviousLocked(false);
    EXPECT_TRUE(test::PickItem(hour, "05"));
    EXPECT_EQ(hour->currentText(), "05");
    test::TypeInto(quantity, "9");
    // The typed 9 lands behind the 150 written before, which shows that unlocking keeps the text
    // and accepts keys again.
    EXPECT_EQ(quantity->text(), "1509");
}

TEST_F(MainWindowTest, TabFollowsTheLayoutAndSkipsTheUnselectedOption) {
    // Both groups are shown because Tab passes over hidden controls; this way the whole order is
    // walked.
    test::Click(c<QCheckBox>("Check1"));
    test::Click(c<QCheckBox>("Check3"));
    c("Option1")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 16; ++i) {
        // Each key goes to the control that has the focus by then, so the loop follows the chain
        // step by step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Sixteen steps end at Option1 again, a full round. The locked boxes of the previous reading
    // are still Tab stops, while Option2 is missing because it is not selected.
    EXPECT_EQ(visited, QStringList({"Combo1", "Combo7", "Combo8", "Text2", "Combo9", "Combo6",
                                    "Text3", "Combo2", "Combo3", "Text4", "Command1", "Command2",
                                    "Check1", "Check3", "Command3", "Option1"}));
    EXPECT_TRUE(c<QRadioButton>("Option1")->isChecked()) << "Tab never selects Discharging";

    // The arrow keys move the selection; then Discharging is the group's Tab stop.
    QTest::keyClick(c("Option1"), Qt::Key_Down);
    EXPECT_TRUE(c<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), c("Option2"));
    EXPECT_EQ(labelText("Label15"), "On board after discharging");
    // Discharging has its own place in the order, between the target box and "Enter next time",
    // while Loading comes just before the unit box.
    c("Text4")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c("Text4"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c("Option2"));
    QTest::keyClick(c("Option2"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c("Command1"));
}

TEST_F(MainWindowTest, HiddenGroupsAreSkippedByTab) {
    c("Text3")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c("Text3"), Qt::Key_Tab);
    // Between these two lie the temperature, density and target boxes, hidden at the start, and
    // the unselected option.
    EXPECT_EQ(QApplication::focusWidget(), c("Command1"));
}

TEST_F(MainWindowTest, ShowLogWhileAnyMouseButtonIsHeld) {
    auto* showLog = c<QPushButton>("Command3");
    // The log does not exist yet; the first press has to create it.
    EXPECT_EQ(form->log().window(), nullptr);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(showLog, button, {}, showLog->rect().center());
        ASSERT_NE(form->log().window(), nullptr);
        EXPECT_TRUE(form->log().window()->isVisible()) << "button " << button;
        // Showing the log writes nothing into it.
        EXPECT_EQ(form->log().window()->printPosition(), QPoint(0, 0));
        QTest::mouseRelease(showLog, button, {}, showLog->rect().center());
        EXPECT_FALSE(form->log().window()->isVisible()) << "button " << button;
        // Waits for the form to be active again, so the next round starts from the same state.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
}

// A box that opens while "Show Log " is held (a command chosen with the other hand) takes the
// release of the mouse button or key: the hold ends there, and the log does not stay on screen.
TEST_F(MainWindowTest, ShowLogHoldEndsWhenABoxBlocksTheWindow) {
    auto* showLog = c<QPushButton>("Command3");
    // The events are sent to the window instead of the button, so the button's centre has to be
    // given in the form's coordinates.
    const QPoint at = showLog->mapTo(form.get(), showLog->rect().center());
    QWindow* window = form->windowHandle();
    // Wraps each way of holding the button in one function: true presses and false releases.
    struct Hold {
        const char* name;
        std::function<void(bool down)> press;
    };
    const Hold holds[] = {
        {"mouse",
         [&](bool down) {
             down ? QTest::mousePress(window, Qt::LeftButton, {}, at)
                  : QTest::mouseRelease(window, Qt::LeftButton, {}, at);
         }},
        {"Space",
         [&](bool down) {
             // Key events sent to a window go to its focused control, so the button is focused
             // first.
             showLog->setFocus(Qt::TabFocusReason);
             QTest::sendKeyEvent(down ? QTest::Press : QTest::Release, window, Qt::Key_Space,
                                 QStringLiteral(" "), Qt::NoModifier);
         }},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        hold.press(true);
        ASSERT_NE(form->log().window(), nullptr);
        ASSERT_TRUE(form->log().window()->isVisible());

        // show() returns at once, unlike exec(), so the checks can run while the modal box blocks
        // the form.
        auto box = std::make_unique<QDialog>(form.get());
        box->setModal(true);
        box->show();
        // These three hold before any release has come: the log is hidden, the button is up and
        // nobody still grabs the keyboard.
        EXPECT_FALSE(form->log().window()->isVisible());
        EXPECT_FALSE(showLog->isDown());
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        box.reset();
        // The release now comes after the hold has already ended, and it must not bring the log
        // back.
        hold.press(false);
        EXPECT_FALSE(form->log().window()->isVisible());

        // The next hold shows it again.
        hold.press(true);
        EXPECT_TRUE(form->log().window()->isVisible());
        hold.press(false);
        EXPECT_FALSE(form->log().window()->isVisible());
    }
}

// Counts the times the watched window is hidden.
struct HideCounter : QObject {
    int count = 0;
    // Returning false passes every event on, so the watched window behaves as it would without the
    // counter.
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
};

TEST_F(MainWindowTest, ShowLogWhileAKeyIsHeldOnItAutoRepeatNeverFlickers) {
    auto* showLog = c<QPushButton>("Command3");
    for (const PressKey& k : kPressKeys) {
        SCOPED_TRACE(k.name);
        // Starts one stop earlier and tabs on, so the button gets its focus the way a keyboard
        // user gives it.
        c("Check3")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c("Check3"), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), showLog) << "reached in the tab order";

        PlatformKey(true, k.key, k.modifiers);
        LogView* log = form->log().window();
        ASSERT_NE(log, nullptr);
        EXPECT_TRUE(log->isVisible());
        // From here on PlatformKey() delivers to the log window, so the repeats and the final
        // release reach the form's button only by way of the log.
        ASSERT_TRUE(QTest::qWaitForWindowActive(log)) << "the log takes the keyboard focus";
        HideCounter hides;
        // The filter is installed after the log is shown, so it counts only what happens during
        // the hold.
        log->installEventFilter(&hides);
        // A held key repeats as pairs of release and press, delivered to the active log window.
        for (int i = 0; i < 5; ++i) {
            PlatformKey(false, k.key, k.modifiers, true);
            PlatformKey(true, k.key, k.modifiers, true);
            EXPECT_TRUE(log->isVisible()) << "repeat " << i;
        }
        // A quick hide and show between two repeats would slip past the isVisible() checks, but
        // the counter would have seen it.
        EXPECT_EQ(hides.count, 0);
        PlatformKey(false, k.key, k.modifiers);
        EXPECT_FALSE(log->isVisible());
        // The real release, the one without the auto-repeat flag, hides the log exactly once.
        EXPECT_EQ(hides.count, 1);
        log->removeEventFilter(&hides);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(QApplication::focusWidget(), showLog) << "the officer can press it again";
        EXPECT_FALSE(showLog->isDown());
    }
}

TEST_F(MainWindowTest, ReturnAndEnterPressAFocusedButtonAsSpaceDoes) {
    struct ButtonCase {
        const char* button;
        const char* message;
    };
    // With nothing entered the two buttons give different messages, so the text also shows which
    // command ran.
    for (const ButtonCase& b : {ButtonCase{"Command2",
                                           "Enter Start Time & Quantity and Press "
                                           "'Enter next time'"},
                                ButtonCase{"Command1", "Enter Start Time & Quantity"}}) {
        auto* button = c<QPushButton>(b.button);
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(b.button) + " " + k.name);
            button->setFocus(Qt::TabFocusReason);
            PlatformKey(true, k.key, k.modifiers);
            EXPECT_TRUE(button->isDown()) << "held down, not yet clicked";
            // No message is announced yet, so this check between press and release shows that the
            // press alone runs nothing.
            verifyMessages();
            // Announced only now, because the release is what clicks the button.
            expectMessage(b.message);
            PlatformKey(false, k.key, k.modifiers);
            verifyMessages();
            EXPECT_FALSE(button->isDown());
        }
    }
}

TEST_F(MainWindowTest, AltAndTheTitlesLetterOpenEachMenu) {
    for (const auto& [key, menuName] :
         {std::pair{Qt::Key_F, "mnuFile"}, std::pair{Qt::Key_H, "mnuHelp"}}) {
        auto* menu = c<QMenu>(menuName);
        QTest::keyClick(form->windowHandle(), key, Qt::AltModifier);
        // Opening is waited for, up to a second, since it need not be finished when the key call
        // returns.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << menuName;
        // Closes the menu again, so that the next Alt key reaches the form.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000)) << menuName;
    }
    // The first item is chosen with Return, never touching the mouse.
    expectMessage("Enter Start Time & Quantity and Press 'Enter next time'");
    QTest::keyClick(form->windowHandle(), Qt::Key_F, Qt::AltModifier);
    auto* file = c<QMenu>("mnuFile");
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 1000));
    // A menu opened from the keyboard has its first item selected already, so Return alone runs
    // it.
    EXPECT_EQ(file->activeAction(), c<QAction>("mnuCalculateItem"));
    QTest::keyClick(file, Qt::Key_Return);
    verifyMessages();
}

TEST_F(MainWindowTest, MenuCommandsRunTheirHandlers) {
    // Nothing connected: the items do nothing, and nothing breaks.
    ASSERT_TRUE(test::ChooseMenuItem(*form, "mnuFile", "mnuPrintItem"));
    QStringList ran;
    QObject::connect(form.get(), &MainWindow::printRequested, [&ran] { ran << "print"; });
    QObject::connect(form.get(), &MainWindow::printLogRequested, [&ran] { ran << "printLog"; });
    QObject::connect(form.get(), &MainWindow::aboutRequested, [&ran] { ran << "about"; });
    ASSERT_TRUE(test::ChooseMenuItem(*form, "mnuFile", "mnuPrintItem"));
    ASSERT_TRUE(test::ChooseMenuItem(*form, "mnuFile", "mnuPrintLogItem"));
    ASSERT_TRUE(test::ChooseMenuItem(*form, "mnuHelp", "mnuAboutItem"));
    // Each command appears once and in the order chosen; the print command sent before the
    // connections left no trace.
    EXPECT_EQ(ran, QStringList({"print", "printLog", "about"}));
}

// Runs the event loop until the program asks to end, or fails after a few seconds.
bool EndsTheProgram(const std::function<void()>& action) {
    bool timedOut = false;
    // A zero timer runs the action inside the event loop. Run before exec(), a request to quit
    // would find no loop to end.
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    // If nothing ends the loop, the guard does so after five seconds and notes it, so a failure
    // cannot hang the test run.
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    QCoreApplication::exec();
    // Only the guard sets the flag, so any earlier end of the loop counts as the program's own.
    return !timedOut;
}

TEST_F(MainWindowTest, ExitClosesEveryWindowAndEndsTheProgram) {
    form->log().show();
    QWidget other;  // stands for the About box
    other.show();
    EXPECT_TRUE(EndsTheProgram([this] { test::ChooseMenuItem(*form, "mnuFile", "mnuExitItem"); }));
    // Ending the loop is not enough: the form, the log and the unrelated window must all be
    // closed.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->log().window()->isVisible());
    EXPECT_FALSE(other.isVisible());
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramEvenWithTheLogOpen) {
    form->log().show();
    // By default Qt quits when the last window closes. The log is still open here, so closing the
    // form has to end the program itself.
    EXPECT_TRUE(EndsTheProgram([this] { form->close(); }));
    EXPECT_FALSE(form->log().window()->isVisible());
}

TEST_F(MainWindowTest, InputsKeepTheirNamesWhateverTheyHold) {
    // Unlocked, and with both groups shown below, so that every input in the table accepts picks
    // and keys.
    form->sheet().setPreviousLocked(false);
    test::Click(c<QCheckBox>("Check1"));
    test::Click(c<QCheckBox>("Check3"));
    struct NameCase {
        const char* input;
        const char* name;
        const char* value;  // picked from the list, or typed where the box has none
    };
    for (const NameCase& n : {
             NameCase{"Combo1", "Unit", "m3"},
             NameCase{"Combo7", "Previous time, hours", "08"},
             NameCase{"Combo8", "Previous time, minutes", "30"},
             NameCase{"Text2", "Previous quantity on board", "200"},
             NameCase{"Combo9", "Time, hours", "10"},
             NameCase{"Combo6", "Time, minutes", "45"},
             NameCase{"Text3", "Quantity on board", "300"},
             NameCase{"Combo2", "Temperature, degrees C", "25.0"},
             NameCase{"Combo3", "Density at 15 degrees C", "0.8500"},
             NameCase{"Text4", "Quantity on board after completion", "900"},
         }) {
        QWidget* input = c(n.input);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(input);
        ASSERT_NE(a, nullptr);
        // Checked before, after a pick and after typing, because a name taken from the content
        // would change with it.
        EXPECT_EQ(a->text(QAccessible::Name), n.name) << n.input << " before";
        if (auto* combo = qobject_cast<QComboBox*>(input)) {
            ASSERT_TRUE(test::PickItem(combo, n.value)) << n.input;
            EXPECT_EQ(a->text(QAccessible::Name), n.name) << n.input << " picked";
            EXPECT_EQ(a->text(QAccessible::Value), n.value) << n.input;
            EXPECT_EQ(a->role(), QAccessible::ComboBox) << n.input;
            // Besides an item from the list, the box is given free text: "7" is not an item of any
            // of these lists, and it must still be reported as the value.
            test::ClearByKeyboard(input);
            test::TypeInto(input, "7");
            EXPECT_EQ(a->text(QAccessible::Value), "7") << n.input;
        } else {
            test::TypeInto(input, n.value);
            EXPECT_EQ(a->text(QAccessible::Value), n.value) << n.input;
        }
        EXPECT_EQ(a->text(QAccessible::Name), n.name) << n.input << " typed";
    }
    // The combo box still shows its parts: the list and the text.
    QAccessibleInterface* unit = QAccessible::queryAccessibleInterface(c("Combo1"));
    // An ASSERT, because the two children are fetched by index below.
    ASSERT_EQ(unit->childCount(), 2);
    const QObject* list = c<QComboBox>("Combo1")->view();
    const QObject* text = c<QComboBox>("Combo1")->lineEdit();
    // Child 0 is the drop-down list and child 1 the text field, and the index lookup has to agree.
    EXPECT_EQ(unit->child(0)->object(), list);
    EXPECT_EQ(unit->child(1)->object(), text);
    EXPECT_EQ(unit->indexOfChild(unit->child(1)), 1);
    EXPECT_TRUE(unit->state().editable);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(c("Combo7"))->state().editable);
    form->sheet().setPreviousLocked(true);
    // The lock shows in the accessible state too, so a screen reader can announce that the box
    // takes no input.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(c("Combo7"))->state().readOnly);
}

TEST_F(MainWindowTest, LabelsSayTheirTextAndTheDegreeSignSaysDegrees) {
    form->sheet().setText(Field::Rate, "50");
    for (QLabel* label : form->findChildren<QLabel*>()) {
        // An accessible name would be read instead of the label's text and could go stale when the
        // text changes. Only the degree sign, drawn as a small "o", needs one.
        if (label->objectName() != "Label18") {
            EXPECT_TRUE(label->accessibleName().isEmpty()) << label->objectName().toStdString();
        }
    }
    QAccessibleInterface* rate = QAccessible::queryAccessibleInterface(c("Label3"));
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text(QAccessible::Name), "50");
    QAccessibleInterface* degree = QAccessible::queryAccessibleInterface(c("Label18"));
    ASSERT_NE(degree, nullptr);
    EXPECT_EQ(degree->text(QAccessible::Name), "degrees");
    // The spoken name is kept apart from the drawn text, which stays the letter.
    EXPECT_EQ(labelText("Label18"), "o") << "drawn as before";
}

// Every input with its limit: time boxes, quantities, the unit, temperature and density.
struct LengthCase {
    const char* input;
    int length;
};
constexpr LengthCase kLengths[] = {
    {"Combo7", 8}, {"Combo8", 8}, {"Combo9", 8}, {"Combo6", 8},  {"Text2", 32},
    {"Text3", 32}, {"Text4", 32}, {"Combo1", 8}, {"Combo2", 16}, {"Combo3", 16},
};

QLineEdit* EditOf(QWidget* input) {
    // For a combo box the text field inside it takes the keys and holds the length limit; a plain
    // text box is its own field, and any other widget gives null.
    auto* combo = qobject_cast<QComboBox*>(input);
    return combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(input);
}

// Puts `text` on the clipboard and pastes it into `input` with Ctrl+V, replacing its text.
void Paste(QWidget* input, const QString& text) {
    QApplication::clipboard()->setText(text);
    // The box is emptied first because a paste goes in at the cursor, and old text would use up
    // part of the limit.
    test::ClearByKeyboard(input);
    QTest::keyClick(EditOf(input), Qt::Key_V, Qt::ControlModifier);
}

TEST_F(MainWindowTest, APasteOrTypingIsCutToWhatTheBoxHolds) {
    form->sheet().setPreviousLocked(false);
    test::Click(c<QCheckBox>("Check1"));
    test::Click(c<QCheckBox>("Check3"));
    QString megabyte;
    // Adds one digit per pass up to 1048576 characters, cycling from 0 to 9, so a cut at the wrong
    // end or in the wrong place gives a different text.
    for (int i = 0; megabyte.size() < (1 << 20); ++i) {
        megabyte += QString::number(i % 10);
    }
    for (const LengthCase& l : kLengths) {
        QWidget* input = c(l.input);
        Paste(input, megabyte);
        // The start of the paste is kept: a box for eight characters ends up with 01234567.
        EXPECT_EQ(EditOf(input)->text(), megabyte.left(l.length)) << l.input;
        test::TypeInto(input, "5");
        // A full box refuses another key, so its length stays at the limit.
        EXPECT_EQ(EditOf(input)->text().size(), l.length) << l.input << " takes no more keys";
    }
    // The widest number the program reads back fits a quantity box whole.
    Paste(c("Text3"), "-1.23456789012345E+15");
    // This number has 21 characters, well within the 32 that a quantity box holds.
    EXPECT_EQ(form->sheet().text(Field::CurrentOnBoard), "-1.23456789012345E+15");
}

TEST_F(MainWindowTest, LongPastesGetTheMessagesOfWhatTheyHold) {
    // A first reading of 200 at 08:00 is entered so that Calculate gets past the request for a
    // start reading and judges the pasted texts.
    enterCurrent("08", "00", "200");
    expectQuestion(kConfirm, true);
    test::Click(c<QPushButton>("Command1"));
    verifyMessages();
    // Temperature and density matter only with conversion on, and one of the cases below is a
    // temperature.
    test::Click(c<QCheckBox>("Check1"));
    struct PasteCase {
        const char* input;
        const char* repeated;  // repeated to a megabyte
        const char* message;   // "" for none
    };
    // The order matters at the end: the last case is the valid quantity, and its rate and text are
    // checked after the loop.
    for (const PasteCase& p : {
             PasteCase{"Text3", "abc", "Enter Quantity"},
             PasteCase{"Combo9", "ab", "Enter The Last Time."},
             PasteCase{"Combo7", "x", "Enter Previous Time."},
             PasteCase{"Combo2", "9", "xxx"},  // 9999999999999999 degrees: the factor is 0
             PasteCase{"Combo1", "tonnes ", "Enter 'mt' or 'm3'."},
             PasteCase{"Text3", "1", ""},
         }) {
        SCOPED_TRACE(p.input);
        // Every round starts again from a complete, valid reading, so the message comes from the
        // one pasted input and not from an earlier case.
        form->sheet().setText(Field::PreviousHour, "08");
        form->sheet().setText(Field::CurrentHour, "10");
        form->sheet().setText(Field::CurrentMinute, "00");
        form->sheet().setText(Field::CurrentOnBoard, "300");
        form->sheet().setText(Field::Unit, "mt");
        form->sheet().setText(Field::Temperature, "25.0");
        form->sheet().setText(Field::Density, "0.8500");
        // 262144 repeats, so even a single letter gives a text thousands of times longer than the
        // box holds.
        Paste(c(p.input), QString::fromLatin1(p.repeated).repeated((1 << 20) / 4));
        // An empty message means the calculation should succeed, so no box is announced.
        if (*p.message != '\0') {
            expectMessage(p.message);
        }
        test::Click(c<QPushButton>("Command2"));
        verifyMessages();
    }
    EXPECT_EQ(shown(Field::Rate), "5.55555555555556E+30") << "32 ones, less 200, over 2 hours";

    expectQuestion(kConfirm, true);
    test::Click(c<QPushButton>("Command1"));
    verifyMessages();
    // The accepted entry moves the quantity over as text, so all 32 digits remain and none are
    // lost to number formatting.
    EXPECT_EQ(shown(Field::PreviousOnBoard), QString(32, '1')) << "copied whole";
    EXPECT_LT(form->log().window()->width(), 1000) << "the log entry is an ordinary line";
}

}  // namespace
}  // namespace ladomer::gui
