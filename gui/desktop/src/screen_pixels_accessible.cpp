/*
 * Off Windows, wraps Qt's accessibility interface of a widget so that the places it reports are in
 * the screen's own pixels instead of Qt's scaled ones. Once installed, the factory is asked for a
 * widget's interface, obtains Qt's own by asking again, and hands back a wrapper that forwards to
 * it. Rectangles going out pass through ToScreenPixels and points coming in through
 * FromScreenPixels. Classes registered as reporting screen pixels themselves are left unwrapped,
 * since their places would otherwise be scaled twice.
 */
#include "ladomer/gui/screen_pixels_accessible.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ladomer::gui {

namespace {

// Qt keeps a screen's top-left corner the same in both kinds of pixel and scales from there.
const QScreen* ScreenOf(QPoint devicePoint) {
    // A point in a gap between screens or beyond them belongs to none, so the primary screen's
    // scale stands in. The result is null only when there is no screen at all.
    const QScreen* screen = QGuiApplication::screenAt(devicePoint);
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

#ifndef Q_OS_WIN
// The whole program's interface of one widget, with its place in the screen's pixels; all else
// as Qt's own interface for the widget, which it keeps.
class ScreenPixelsAccessible final : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    explicit ScreenPixelsAccessible(QAccessibleInterface* own)
        : own_(own), ownId_(QAccessible::uniqueId(own)) {}
    // Deletes the wrapped interface through its id in Qt's cache. A copy of this object would
    // delete it a second time, hence no copying.
    ~ScreenPixelsAccessible() override { QAccessible::deleteAccessibleInterface(ownId_); }
    ScreenPixelsAccessible(const ScreenPixelsAccessible&) = delete;
    ScreenPixelsAccessible& operator=(const ScreenPixelsAccessible&) = delete;

    bool isValid() const override { return own_->isValid(); }
    QObject* object() const override { return own_->object(); }
    QWindow* window() const override { return own_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return own_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return own_->focusChild(); }
    // The children's places are in the screen's pixels too, as is the point asked about.
    QAccessibleInterface* childAt(int x, int y) const override {
        // Goes from the last child to the first because Qt stacks later siblings on top: where two
        // overlap, the upper one is found. Only direct children are searched.
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* c = child(i);
            if (c != nullptr && c->isValid() && !c->state().invisible && c->rect().contains(x, y)) {
                return c;
            }
        }
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return own_->parent(); }
    QAccessibleInterface* child(int index) const override { return own_->child(index); }
    int childCount() const override { return own_->childCount(); }
    int indexOfChild(const QAccessibleInterface* c) const override { return own_->indexOfChild(c); }
    QString text(QAccessible::Text t) const override { return own_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
    QRect rect() const override { return ToScreenPixels(own_->rect()); }
    QAccessible::Role role() const override { return own_->role(); }
    QAccessible::State state() const override { return own_->state(); }
    QColor foregroundColor() const override { return own_->foregroundColor(); }
    QColor backgroundColor() const override { return own_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface must be this object, or character places would bypass the conversion.
        // The cast matters: the result is a void pointer, and the text base lies at another
        // address than the first base. Widgets without text get null, which keeps callers away
        // from the text methods below.
        if (type == QAccessible::TextInterface) {
            return own_->textInterface() != nullptr ? static_cast<QAccessibleTextInterface*>(this)
                                                    : nullptr;
        }
        return own_->interface_cast(type);
    }

    // The text, as Qt's own interface has it; a character's place in the screen's pixels.
    void selection(int index, int* start, int* end) const override {
        text_()->selection(index, start, end);
    }
    int selectionCount() const override { return text_()->selectionCount(); }
    void addSelection(int start, int end) override { text_()->addSelection(start, end); }
    void removeSelection(int index) override { text_()->removeSelection(index); }
    void setSelection(int index, int start, int end) override {
        text_()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return text_()->cursorPosition(); }
    void setCursorPosition(int position) override { text_()->setCursorPosition(position); }
    QString text(int start, int end) const override { return text_()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return text_()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return text_()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return text_()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return text_()->characterCount(); }
    QRect characterRect(int offset) const override {
        return ToScreenPixels(text_()->characterRect(offset));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return text_()->offsetAtPoint(FromScreenPixels(point));
    }
    void scrollToSubstring(int start, int end) override { text_()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override {
        return text_()->attributes(offset, start, end);
    }

private:
    // Null for a widget without text; the methods above use it unchecked and rely on
    // interface_cast having refused such a widget.
    QAccessibleTextInterface* text_() const { return own_->textInterface(); }

    QAccessibleInterface* own_;
    QAccessible::Id ownId_;  // Qt keeps the interface it made; it goes with this one
};

bool asking = false;  // while Qt makes its own interface for a widget

// The classes whose widgets tell their places in the screen's pixels themselves.
std::vector<const QMetaObject*>& OwnPixelClasses() {
    static std::vector<const QMetaObject*> classes;
    return classes;
}

QAccessibleInterface* ScreenPixelsFactory(const QString&, QObject* object) {
    // The query below comes back into this factory for the same object. Returning null then lets
    // Qt go on to its other factories; without the flag the two would call each other endlessly.
    if (asking || object == nullptr || !object->isWidgetType() ||
        std::ranges::find(OwnPixelClasses(), object->metaObject()) != OwnPixelClasses().end()) {
        return nullptr;
    }
    asking = true;
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
    asking = false;
    return own != nullptr ? new ScreenPixelsAccessible(own) : nullptr;
}
#endif

}  // namespace

// Matches the exact class, so a subclass with its own meta-object must be registered too. Register
// before the first query for such a widget, because Qt caches the interface it gets. The address
// is kept, so the meta-object must live as long as the program.
void LeaveAccessiblePlacesTo(const QMetaObject& widgetClass) {
#ifndef Q_OS_WIN
    if (std::ranges::find(OwnPixelClasses(), &widgetClass) == OwnPixelClasses().end()) {
        OwnPixelClasses().push_back(&widgetClass);
    }
#else
    (void)widgetClass;
#endif
}

void InstallScreenPixelAccessibility() {
#ifndef Q_OS_WIN
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ScreenPixelsFactory);
        return true;
    }();
    (void)installed;
#endif
}

// With a screen whose corner is (1920, 0) and ratio 1.5, a rectangle at (2020, 100) of 80 by 20
// becomes one at (2070, 150) of 120 by 30. The size is scaled apart from the corner, so its
// rounding does not depend on the position. An empty rectangle comes back unchanged.
QRect ToScreenPixels(const QRect& rect) {
    const QScreen* screen = ScreenOf(rect.center());
    if (rect.isEmpty() || screen == nullptr || screen->devicePixelRatio() == 1.0) {
        return rect;
    }
    const qreal ratio = screen->devicePixelRatio();
    const QPointF origin = screen->geometry().topLeft();
    const QPointF corner = origin + (QPointF(rect.topLeft()) - origin) * ratio;
    return {QPoint(static_cast<int>(std::lround(corner.x())),
                   static_cast<int>(std::lround(corner.y()))),
            (QSizeF(rect.size()) * ratio).toSize()};
}

// The screen is not known beforehand, so each one's scale is tried, and the first whose geometry
// contains the result wins. In the example above, (2070, 150) gives (2020, 100) again. A point
// that fits no screen is returned as it came.
QPoint FromScreenPixels(QPoint point) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qreal ratio = screen->devicePixelRatio();
        const QPointF origin = screen->geometry().topLeft();
        const QPointF device = origin + (QPointF(point) - origin) / ratio;
        if (screen->geometry().contains(device.toPoint())) {
            return device.toPoint();
        }
    }
    return point;
}

}  // namespace ladomer::gui
