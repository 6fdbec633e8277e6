// The control kinds of the main window that Qt lacks as they are: the combo box that can be
// locked against the user, the command button that Return presses, the button that reports
// being held down and let go, the client area with its etched separator rules, and the layout
// that keeps every control at its place while auto-size labels follow their captions.
#pragma once

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractItemModel;
class QLabel;

namespace ladomer::gui::detail {

/// An editable combo box over a shared list. While locked the user can neither type nor pick
/// (no list, no wheel, no arrow keys); the program can always set the text.
class SheetCombo final : public QComboBox {
    Q_OBJECT
public:
    SheetCombo(QAbstractItemModel* items, QWidget* parent);

    void setLocked(bool locked);
    bool locked() const { return locked_; }

    /// Shows `text` exactly; the list's current item follows when `text` is one of its items.
    void setText(const QString& text);

    /// Widens the box to the right, never past `rightLimit` (a left edge in its parent), until
    /// each of `texts` shows whole from its first character. The box never narrows.
    void widenToShow(const QStringList& texts, int rightLimit);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool locked_ = false;
};

/// A one-line text box of the sheet (and the text of its combo boxes) that shows its text left
/// to right whatever it holds: a pasted directional mark or a right-to-left letter reorders
/// nothing on the screen, while the text itself stays exactly as typed or pasted.
class SheetLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit SheetLineEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A command button that Return and keypad Enter work as Space does: pressing one holds the
/// button down, releasing it clicks.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    bool event(QEvent* event) override;
};

/// A command button that reports when it is held down and let go: by any mouse button, or by
/// Space, Return or keypad Enter while it has the focus. Held keys keep reporting to it even
/// when another window takes the focus meanwhile; the keys' auto-repeat reports nothing. A
/// hold is let go when a modal box blocks the window: the release of its mouse button or key
/// never reaches the button.
class HoldButton final : public QPushButton {
    Q_OBJECT
public:
    HoldButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

signals:
    void heldDown();
    void letGo();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();

    int heldKey_ = 0;           // the key holding the button down, 0 for none
    bool heldByMouse_ = false;  // a mouse button holds it down
    QObject* watchedWindow_ = nullptr;
};

/// The main window's client area: controls at fixed places and two etched separator rules.
class ClientArea final : public QWidget {
    Q_OBJECT
public:
    ClientArea(QSize size, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Keeps the controls where they were placed and sizes the auto-size labels to their captions
/// the moment a caption changes or the label is shown (a left-aligned label keeps its left
/// edge, a centred one its centre); a hidden label keeps its size until it is shown. Nothing
/// moves when the window is resized.
class FixedLayout final : public QLayout {
    Q_OBJECT
public:
    FixedLayout(QSize designSize, QWidget* parent);

    /// `design` is the label's place and size as laid out. A label that `keepsClear` moves as
    /// far as its caption needs to show whole: right, off a control over its start, and up,
    /// into the client area at its foot; one that takes a hidden control's place does not.
    void addAutoLabel(QLabel* label, QRect design, bool centred, bool keepsClear = true);
    /// Sizes the labels added so far and from now on follows every caption change. Until then
    /// nothing is sized, so building the window measures each caption once.
    void startFitting();

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }
    QSize sizeHint() const override { return designSize_; }
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    struct AutoLabel {
        QLabel* label;
        QRect design;
        bool centred;
        bool keepsClear;
    };
    void fitLabels();

    QSize designSize_;
    std::vector<AutoLabel> labels_;
    bool fitting_ = false;
    bool started_ = false;
};

}  // namespace ladomer::gui::detail
