#include "controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ladomer/gui/application_style.h"
#include "ladomer/gui/look.h"

namespace ladomer::gui::detail {

namespace {

// Qt names an editable combo box on Unix after its text, so a screen reader announced "08" or
// "mt" where it should say what the box holds. This one keeps its accessible name as its name
// and reports the text as its value; its parts are the list and the text, as in Qt's own.
class SheetComboAccessible final : public QAccessibleWidget {
public:
    explicit SheetComboAccessible(SheetCombo* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return combo()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !combo()->locked();
        s.readOnly = combo()->locked();
        return s;
    }

    int childCount() const override { return 2; }

    QAccessibleInterface* child(int index) const override {
        switch (index) {
            case 0:
                return QAccessible::queryAccessibleInterface(combo()->view());
            case 1:
                return QAccessible::queryAccessibleInterface(combo()->lineEdit());
            default:
                return nullptr;
        }
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == combo()->lineEdit()) {
            return 1;
        }
        return child->object() == combo()->view() ? 0 : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* edit = combo()->lineEdit();
        return edit->rect().contains(edit->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            return;
        }
        if (combo()->view()->isVisible()) {
            combo()->hidePopup();
        } else {
            combo()->showPopup();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    SheetCombo* combo() const { return static_cast<SheetCombo*>(widget()); }
};

// The keys that press a focused command button.
bool PressesButton(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

// The same key event as Space, which the button itself handles.
QKeyEvent AsSpace(const QKeyEvent* event) {
    return {event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "),
            event->isAutoRepeat()};
}

QAccessibleInterface* NewSheetComboAccessible(const QString&, QObject* object) {
    if (auto* combo = qobject_cast<SheetCombo*>(object)) {
        return new SheetComboAccessible(combo);
    }
    return nullptr;
}

// Installs the factory once, before the first combo box is built: Qt may ask for a combo
// box's interface while it is being built and would keep its own from then on.
QWidget* WithSheetComboAccessible(QWidget* parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&NewSheetComboAccessible);
        return true;
    }();
    (void)installed;
    return parent;
}

// An empty completer, only ever held by a line edit while it is given to its combo box: Qt's
// combo box builds its own, case-insensitive, completer for a line edit that has none. One for
// the whole program, as making one is not cheap.
QCompleter* PlaceholderCompleter() {
    static QPointer<QCompleter> completer;
    if (completer.isNull()) {
        completer = new QCompleter(QCoreApplication::instance());
    }
    return completer.data();
}

// A line edit keeps this many pixels free on each side of its text.
constexpr int kLineEditTextMargin = 2;

// The left edge at which `label`, at `place`, starts clear of every control but a label (all of
// them lie above the labels) that covers its start; a hidden one covers nothing.
int ClearOfControlsOver(const QLabel& label, const QRect& place) {
    int left = place.left();
    for (const QObject* child : label.parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other == nullptr || other->isHidden() ||
            qobject_cast<const QLabel*>(other) != nullptr) {
            continue;
        }
        const QRect covers = other->geometry();
        if (covers.left() <= left && covers.right() >= left && covers.top() <= place.bottom() &&
            covers.bottom() >= place.top()) {
            left = covers.right() + 1;
        }
    }
    return left;
}

}  // namespace

SheetCombo::SheetCombo(QAbstractItemModel* items, QWidget* parent)
    : QComboBox(WithSheetComboAccessible(parent)) {
    GiveNarrowDropDown(staticMetaObject);
    setModel(items);
    // Editable through its own line edit: setEditable would build the drop-down list's window
    // at once, for every combo box of the window; Qt builds it when the list is first opened.
    auto* edit = new SheetLineEdit(this);
    edit->setPalette(palette());
    // Qt's default completer is case-insensitive and would turn a typed "MT" into "mt". An empty
    // one keeps setLineEdit from building that default over the list.
    edit->setCompleter(PlaceholderCompleter());
    setLineEdit(edit);
    setCompleter(nullptr);
    // The lists are fixed and shared: Enter must never add the typed text to them.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    setCurrentIndex(-1);
}

void SheetCombo::widenToShow(const QStringList& texts, int rightLimit) {
    const QFontMetricsF metrics(lineEdit()->font());
    qreal widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // The line edit scrolls its text unless the text and the cursor after it fit between its
    // margins.
    const int needed = static_cast<int>(std::lround(widest)) + 1 + 2 * kLineEditTextMargin;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QMargins margins = lineEdit()->textMargins();
    const int shortBy = needed - (field.width() - margins.left() - margins.right());
    if (shortBy > 0) {
        const int room = std::max(width(), rightLimit - x());
        resize(std::min(width() + shortBy, room), height());
    }
}

void SheetCombo::setLocked(bool locked) {
    locked_ = locked;
    lineEdit()->setReadOnly(locked);
}

void SheetCombo::setText(const QString& text) {
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (currentText() != text) {
        setEditText(text);
    }
}

void SheetCombo::showPopup() {
    if (!locked_) {
        QComboBox::showPopup();
    }
}

void SheetCombo::wheelEvent(QWheelEvent* event) {
    if (locked_) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

void SheetCombo::keyPressEvent(QKeyEvent* event) {
    if (locked_) {
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_F4:
                event->accept();
                return;
            default:
                break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void SheetLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const QString shown = LeftToRight(text());
    if (shown == text() || echoMode() != QLineEdit::Normal) {
        return;  // nothing that reorders: Qt's own drawing stands
    }
    // Qt's line edit reorders by the marks it holds and has no way to be told not to: the
    // text area is painted again, the text held left to right, the cursor where it stands.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    QRect area = contents.marginsRemoved(textMargins());
    constexpr int kHorizontalMargin = 2;  // Qt's own, on each side of a line edit's text
    area.adjust(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    QPainter painter(this);
    painter.setClipRect(contents);
    painter.fillRect(contents, palette().brush(QPalette::Base));
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (hasFocus() && !isReadOnly() && !PaperLook::active()) {
        const int x = area.left() +
                      fontMetrics().horizontalAdvance(LeftToRight(text().left(cursorPosition())));
        painter.fillRect(QRect(x, area.top() + 1, 1, area.height() - 2),
                         palette().color(QPalette::Text));
    }
}

bool CommandButton::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QKeyEvent space = AsSpace(key);
            const bool handled = QPushButton::event(&space);
            event->setAccepted(space.isAccepted());
            return handled;
        }
    }
    return QPushButton::event(event);
}

void HoldButton::watchWindow() {
    // A box that blocks the window takes the release of the mouse button or key with it: Qt
    // delivers it nowhere.
    if (watchedWindow_ != window()) {
        window()->installEventFilter(this);
        watchedWindow_ = window();
    }
}

void HoldButton::mousePressEvent(QMouseEvent* event) {
    watchWindow();
    heldByMouse_ = true;
    emit heldDown();
    if (event->button() == Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
    } else {
        event->accept();
    }
}

void HoldButton::mouseReleaseEvent(QMouseEvent* event) {
    heldByMouse_ = false;
    if (event->button() == Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(event);
    } else {
        event->accept();
    }
    emit letGo();
}

void HoldButton::keyPressEvent(QKeyEvent* event) {
    if (heldKey_ != 0) {
        event->accept();  // auto-repeat, or another key while held
        return;
    }
    if (!PressesButton(event) || event->isAutoRepeat()) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    watchWindow();
    heldKey_ = event->key();
    setDown(true);
    // What is shown may take the focus; the key's release must still come here, as a mouse
    // button's does.
    grabKeyboard();
    emit heldDown();
}

void HoldButton::keyReleaseEvent(QKeyEvent* event) {
    if (heldKey_ == 0) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->key() != heldKey_ || event->isAutoRepeat()) {
        return;
    }
    heldKey_ = 0;
    releaseKeyboard();
    setDown(false);
    emit letGo();
}

bool HoldButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::WindowBlocked &&
        (heldByMouse_ || heldKey_ != 0)) {
        if (heldKey_ != 0) {
            heldKey_ = 0;
            releaseKeyboard();
        }
        heldByMouse_ = false;
        setDown(false);
        emit letGo();
    }
    return false;
}

ClientArea::ClientArea(QSize size, QWidget* parent) : QWidget(parent) {
    resize(size);
}

void ClientArea::paintEvent(QPaintEvent*) {
    // Two etched rules: a grey line with a white two-pixel line just under it, at the top of
    // the client area and under the options band.
    QPainter painter(this);
    for (const int top : {0, TwipsToPixels(1080)}) {
        DrawEtchedRule(painter, {0, top}, TwipsToPixels(6240), {0, top + 1}, TwipsToPixels(6225));
    }
}

FixedLayout::FixedLayout(QSize designSize, QWidget* parent)
    : QLayout(parent), designSize_(designSize) {
    setContentsMargins(0, 0, 0, 0);
}

void FixedLayout::addAutoLabel(QLabel* label, QRect design, bool centred, bool keepsClear) {
    labels_.push_back({label, design, centred, keepsClear});
}

void FixedLayout::addItem(QLayoutItem* item) {
    // Controls are placed by hand; the layout only owns what it is handed.
    delete item;
}

void FixedLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    fitLabels();
}

void FixedLayout::invalidate() {
    QLayout::invalidate();
    // A label's caption change reaches its parent's layout here, synchronously, so an auto-size
    // label has its new size as soon as its caption is set.
    fitLabels();
}

void FixedLayout::startFitting() {
    started_ = true;
    fitLabels();
}

void FixedLayout::fitLabels() {
    if (fitting_ || !started_) {
        return;
    }
    fitting_ = true;
    for (const AutoLabel& a : labels_) {
        // A hidden label is measured when it is shown: showing a child invalidates this layout.
        if (a.label->isHidden()) {
            continue;
        }
        // An empty caption keeps the label's width as laid out for no caption (45 twips).
        const QSize hint = a.label->sizeHint();
        // At a scale of a fraction the hinted glyphs may ink half a pixel past the caption's
        // width in whole pixels.
        const qreal ratio = a.label->devicePixelRatioF();
        const int slack = ratio != std::floor(ratio) ? 1 : 0;
        const int width = std::max(hint.width() + slack, 3);
        const int height = std::max(hint.height(), a.design.height());
        int left = a.centred ? a.design.left() + a.design.width() / 2 - width / 2 : a.design.left();
        // Moved only as far as the text needs to show whole: right, off a control that lies over
        // its start (a list beside its "hh"), and up, into the client area at its foot.
        int top = a.design.top();
        if (a.keepsClear) {
            left = std::max(left, ClearOfControlsOver(*a.label, QRect(left, top, width, height)));
            top = std::min(top, designSize_.height() - height);
        }
        a.label->setGeometry(left, top, width, height);
    }
    fitting_ = false;
}

}  // namespace ladomer::gui::detail
