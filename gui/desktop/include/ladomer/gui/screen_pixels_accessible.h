// Where assistive technology sees the controls. Qt's AT-SPI bridge hands a control's place on
// (QAccessibleInterface::rect()) as it is, in device-independent pixels, where screen readers
// and magnifiers count the screen's own pixels: at scale 2 every control stood at half its
// place. Here every widget's place is told in the screen's own pixels.
#pragma once

#include <QPoint>
#include <QRect>

class QMetaObject;

namespace ladomer::gui {

/// From now on, the accessible place of every widget (and of every text character in it) is in
/// the pixels of the screen it is on, and a point asked about is taken in those pixels (once
/// per program). On Windows, whose bridge counts in the screen's pixels itself, it does nothing.
void InstallScreenPixelAccessibility();

/// Widgets of exactly the class `widgetClass` keep the accessible interface their class makes,
/// which tells their places in the screen's pixels itself. Call before such a widget is asked
/// for its interface, at the latest as its constructor begins.
void LeaveAccessiblePlacesTo(const QMetaObject& widgetClass);

/// `rect`, in device-independent pixels on the screen, in the pixels of the screen it lies on.
QRect ToScreenPixels(const QRect& rect);

/// `point`, in the pixels of the screen it lies on, in device-independent pixels.
QPoint FromScreenPixels(QPoint point);

}  // namespace ladomer::gui
