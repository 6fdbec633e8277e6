#include "ladomer/gui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QString>
#include <optional>
#include <utility>

#include "ladomer/gui/activation.h"
#include "ladomer/gui/placement.h"
#include "ladomer/gui/x11_events.h"

namespace ladomer::gui {

namespace {

std::function<bool(const MessageRequest&)>& Answerer() {
    static std::function<bool(const MessageRequest&)> current;
    return current;
}

// Window managers draw a box's title in a bold face beside an icon and up to three buttons;
// Qt sizes a box for its title with less room, so a short box showed "Priter E". The box's
// layout is given the room for the whole title; the box sizes itself by its layout.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and three buttons, a line high each, on both sides of a title drawn centred.
    constexpr int kTitleBarParts = 8;
    const QMargins margins = grid->contentsMargins();
    const int room = metrics.horizontalAdvance(box.windowTitle()) +
                     kTitleBarParts * metrics.height() - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A letter (Y, N, or with Alt) presses its button at once, as Return does: Qt's own press
// comes a moment later, and a key typed meanwhile went to a box about to close.
class LettersAnswerAtOnce final : public QObject {
public:
    explicit LettersAnswerAtOnce(QMessageBox& box) : QObject(&box), box_(box) {
        box.installEventFilter(this);
        for (QAbstractButton* b : box.buttons()) {
            b->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            if (auto* b = qobject_cast<QAbstractButton*>(watched)) {
                b->click();
                return true;
            }
        }
        if (event->type() != QEvent::KeyPress || watched != &box_) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0) {
            return false;
        }
        for (QAbstractButton* b : box_.buttons()) {
            const QKeySequence shortcut = b->shortcut();
            if (!shortcut.isEmpty() && key->key() == shortcut[0].key()) {
                b->click();
                return true;
            }
        }
        return false;
    }

private:
    QMessageBox& box_;
};

bool Ask(QWidget* parent, std::string_view text, std::string_view title, bool yesNo) {
    if (const auto& answer = Answerer()) {
        return answer(MessageRequest{std::string(text), std::string(title), yesNo});
    }
    // The box belongs to the window the officer asked from (the About box for System Info's
    // message): it opens over that window, and that window has the keyboard back after it.
    QWidget* owner = WorkingWindow(parent);
    const QPointer<QWidget> returnTo = owner;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title), QString::fromUtf8(text),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    MakeRoomForTitle(box);
    KeepOnScreen(&box, LaidOut::Frame);
    new LettersAnswerAtOnce(box);
    // The first answer closes the box; a second (a key already on its way) must not overwrite
    // it.
    std::optional<int> closedWith;
    QObject::connect(&box, &QDialog::finished, &box, [&closedWith](int result) {
        if (!closedWith) {
            closedWith = result;
        }
    });
    // Keys typed while the box came up, before it had the keyboard, are its own.
    box.winId();
    const x11::KeysToBox typedAhead(box.windowHandle());
    box.exec();
    const bool yes = closedWith == QMessageBox::Yes;
    GiveBackKeyboard(returnTo, focus);
    return yes;
}

}  // namespace

void SetMessageAnswerer(std::function<bool(const MessageRequest&)> answer) {
    Answerer() = std::move(answer);
}

void QtMessageBoxes::showOk(std::string_view text, std::string_view title) {
    Ask(parent_, text, title, false);
}

bool QtMessageBoxes::askYesNo(std::string_view text, std::string_view title) {
    return Ask(parent_, text, title, true);
}

}  // namespace ladomer::gui
