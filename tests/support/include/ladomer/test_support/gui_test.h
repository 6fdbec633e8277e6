// Support for the GUI tests. The support library's main starts a QApplication on the offscreen
// platform (unless QT_QPA_PLATFORM is set) before any test runs; GuiTest answers every message
// box of the program from a script that the test writes, failing on any box it did not expect;
// the helpers drive real widgets with mouse clicks and typed keys, as the officer does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "ladomer/gui/message_box.h"

class QAbstractButton;
class QComboBox;
class QMainWindow;
class QWidget;

namespace ladomer::test {

/// Fixture for GUI tests: message boxes are answered from the expectations queued by the test.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    /// Fails the test if an expected box never came, then restores real boxes.
    void TearDown() override;

    /// The next box is an OK box with `text` and `title`.
    void expectMessage(std::string text, std::string title = "Ladomer");
    /// The next box is a Yes/No question with `text` and `title`, answered Yes or No.
    void expectQuestion(std::string text, bool answerYes, std::string title = "Ladomer");
    /// Fails the test unless every expected box has come; forgets the ones still missing.
    void verifyMessages();
    /// Every box shown since the test started, in order.
    const std::vector<gui::MessageRequest>& shownMessages() const { return shown_; }

private:
    struct Expected {
        gui::MessageRequest request;
        bool answer;
    };
    std::deque<Expected> expected_;
    std::vector<gui::MessageRequest> shown_;
};

/// The child of `parent` with this objectName; fails the test (and returns nullptr) without one.
template <typename T = QWidget>
T* Control(const QObject& parent, const char* name);

/// A dark desktop palette, of the tones of a common dark theme.
QPalette DarkPalette();

/// The fixture `Base` run twice: with the desktop's light palette (parameter false) and with
/// DarkPalette() (true), set after Base's SetUp; the palette before comes back at TearDown.
/// Instantiate with ::testing::Bool() and LightOrDark for the names.
template <typename Base>
class LightAndDark : public Base, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Base::SetUp();
        before_ = QApplication::palette();
        if (GetParam()) {
            QApplication::setPalette(DarkPalette());
        }
    }
    void TearDown() override {
        QApplication::setPalette(before_);
        Base::TearDown();
    }

private:
    QPalette before_;
};

/// Names the two runs of a LightAndDark fixture "Light" and "Dark".
inline std::string LightOrDark(const ::testing::TestParamInfo<bool>& run) {
    return run.param ? "Dark" : "Light";
}

/// Clicks `button` with the left mouse button at its centre.
void Click(QAbstractButton* button);
/// Gives `w` the focus with a mouse click and types `text` into it, key by key.
void TypeInto(QWidget* w, const QString& text);
/// Selects everything in the text box or combo box `w` and deletes it with the keyboard.
void ClearByKeyboard(QWidget* w);
/// Opens the list of `combo` with the mouse and clicks the item `item` in it. Returns false
/// when the list did not open or the item is not in it.
bool PickItem(QComboBox* combo, const QString& item);
/// Opens the menu `menuName` from the window's menu bar with the mouse and clicks the item
/// `itemName`. Returns false when the menu did not open.
bool ChooseMenuItem(QMainWindow& window, const char* menuName, const char* itemName);
/// Shows `window` and waits until it is exposed.
bool ShowAndWait(QWidget& window);
/// The frame of the top-level `window` where the officer sees it: its client area with the
/// frame margins the window system reports now (QWidget::frameGeometry() counts by a copy of
/// them that may still hold what was read while a window manager was framing the window).
/// No frame while the reported margins are not yet a whole frame.
QRect FrameOnScreen(const QWidget& window);

template <typename T>
T* Control(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        ADD_FAILURE() << "no control named " << name;
    }
    return found;
}

}  // namespace ladomer::test
