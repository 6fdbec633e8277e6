// The application's style: the desktop's own, except that the icons of the menu bar's and tool
// bars' extension buttons are made when they are first drawn, and that the sheet's combo boxes
// have a narrow drop-down button, and that in a dark palette the selected option's dot is drawn
// in the highlight colour, and that on paper nothing marks the focus and nothing is drawn halfway
// through a fade into its new look. In the Windows theme's
// style a combo box given a field colour of its own (a locked one's button face) is filled with
// it whole, framed as a text box is, where the theme would fill it white around its text.
// Captions and results are drawn left to right whatever marks their texts hold. Qt makes the
// extension icon with every menu bar, and making it loads every image format plug-in (and the
// JPEG library) to ask each whether it reads PNG; the button only shows when the menus do not fit.
#pragma once

#include <QProxyStyle>

namespace ladomer::gui::detail {

class ApplicationStyle final : public QProxyStyle {
    Q_OBJECT
public:
    ApplicationStyle() = default;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

}  // namespace ladomer::gui::detail
