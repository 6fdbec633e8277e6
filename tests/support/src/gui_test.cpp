/*
 * Answers the program's message boxes from a queue and plays mouse and keyboard input into real
 * widgets. SetUp installs a callback that records each request, takes the oldest expectation off
 * the queue, compares the two and returns the queued answer, so a test must queue its expectations
 * before the action that brings up the box. TearDown reports what is left in the queue and removes
 * the callback. The input helpers send Qt test events to the widget's own coordinates, and those
 * that open a list or a menu wait up to a second for it to appear.
 */
#include "ladomer/test_support/gui_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>
#include <utility>

namespace ladomer::test {

// The callback holds `this`, so it must not outlive the fixture; a derived fixture that overrides
// SetUp or TearDown has to call these.
void GuiTest::SetUp() {
    gui::SetMessageAnswerer([this](const gui::MessageRequest& request) {
        // Recorded before any check, so shownMessages() also holds the boxes that nobody expected.
        shown_.push_back(request);
        if (expected_.empty()) {
            ADD_FAILURE() << "unexpected message box \"" << request.text << "\" titled \""
                          << request.title << "\"";
            // ADD_FAILURE does not stop the test, so the program still needs an answer: it gets
            // the one for No.
            return false;
        }
        // A copy, because pop_front destroys the element that front() refers to.
        const Expected next = expected_.front();
        expected_.pop_front();
        // A mismatch fails the test but still uses up the expectation and gives its answer, so
        // later boxes stay matched to their own entries.
        EXPECT_EQ(request.text, next.request.text);
        EXPECT_EQ(request.title, next.request.title);
        EXPECT_EQ(request.yesNo, next.request.yesNo) << "for box \"" << request.text << "\"";
        return next.answer;
    });
}

void GuiTest::TearDown() {
    verifyMessages();
    gui::SetMessageAnswerer({});
}

void GuiTest::expectMessage(std::string text, std::string title) {
    expected_.push_back({{std::move(text), std::move(title), false}, false});
}

void GuiTest::expectQuestion(std::string text, bool answerYes, std::string title) {
    expected_.push_back({{std::move(text), std::move(title), true}, answerYes});
}

void GuiTest::verifyMessages() {
    for (const Expected& missing : expected_) {
        ADD_FAILURE() << "expected message box \"" << missing.request.text << "\" was never shown";
    }
    // Emptying the queue keeps TearDown from reporting the same boxes again after a test has
    // called this itself.
    expected_.clear();
}

QPalette DarkPalette() {
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QColor colour) {
        // QPalette::All sets the active, inactive and disabled groups alike, so disabled text has
        // the same colour as enabled text in this palette.
        p.setColor(QPalette::All, role, colour);
    };
    set(QPalette::Window, QColor(49, 54, 59));
    set(QPalette::Button, QColor(49, 54, 59));
    set(QPalette::Base, QColor(35, 38, 41));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        set(role, QColor(239, 240, 241));
    }
    set(QPalette::Light, QColor(64, 70, 76));
    set(QPalette::Midlight, QColor(54, 59, 64));
    set(QPalette::Dark, QColor(30, 33, 36));
    set(QPalette::Mid, QColor(40, 44, 48));
    set(QPalette::Shadow, QColor(0, 0, 0));
    set(QPalette::Highlight, QColor(61, 174, 233));
    return p;
}

void Click(QAbstractButton* button) {
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void TypeInto(QWidget* w, const QString& text) {
    ASSERT_NE(w, nullptr);
    QWidget* target = w;
    // In an editable combo box the text belongs to the inner line edit, so the click and the keys
    // go there.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        target = combo->lineEdit();
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    w->setFocus(Qt::MouseFocusReason);
    // The click may have put the cursor in the middle of existing text. End makes the typing
    // append: "3" typed into "12" gives "123". Use ClearByKeyboard first to replace the text.
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClicks(target, text);
}

void ClearByKeyboard(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QWidget* target = w;
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        target = combo->lineEdit();
    }
    w->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
}

bool PickItem(QComboBox* combo, const QString& item) {
    if (combo == nullptr) {
        return false;
    }
    // Looked up before anything is clicked, so a missing item leaves no list open.
    const int row = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        return false;
    }
    // Open the list by clicking the arrow, as the user does.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // initFrom fills in only what all widgets share; the style also needs to know whether the box
    // is editable to place the arrow.
    option.editable = combo->isEditable();
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 1000)) {
        return false;
    }
    const QModelIndex index = combo->model()->index(row, combo->modelColumn());
    // Scrolling comes first because visualRect is relative to the viewport: a row further down
    // would otherwise give a point outside it, and the click would miss.
    view->scrollTo(index);
    const QPoint where = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), where);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
    // The list closing is taken as the sign that the click was accepted; one still open after a
    // second counts as a failure.
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 1000);
}

bool ChooseMenuItem(QMainWindow& window, const char* menuName, const char* itemName) {
    auto* menu = window.findChild<QMenu*>(QString::fromLatin1(menuName));
    auto* item = window.findChild<QAction*>(QString::fromLatin1(itemName));
    if (menu == nullptr || item == nullptr) {
        return false;
    }
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) {
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // Says only that the menu opened and the click was sent, not that the item was enabled or did
    // anything.
    return true;
}

bool ShowAndWait(QWidget& window) {
    window.show();
    // show() returns before the window is on the screen; the wait runs the event loop until it is
    // exposed or the time is up.
    return QTest::qWaitForWindowExposed(&window);
}

QRect FrameOnScreen(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    // A widget without a native window yet has no handle; zero margins then make the frame equal
    // to the client area.
    const QMargins margins = handle != nullptr ? handle->frameMargins() : QMargins();
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
        return window.geometry();
    }
    // With a client area of 400 x 300 at (100, 100) and margins of 4 left, right and bottom and 28
    // on top, the frame is 408 x 332 at (96, 72).
    return window.geometry().marginsAdded(margins);
}

}  // namespace ladomer::test
