#include "application_style.h"

#include <QApplication>

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ladomer/gui/application_style.h"
#include "ladomer/gui/look.h"

namespace ladomer::gui {
namespace detail {
namespace {

// An icon whose images are made on first use: when it is drawn, measured or asked whether it
// has any.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

// The combo box classes given a narrow drop-down button (GiveNarrowDropDown).
std::vector<const QMetaObject*>& NarrowDropDownClasses() {
    static std::vector<const QMetaObject*> classes;
    return classes;
}

bool HasNarrowDropDown(const QWidget* widget) {
    return widget != nullptr &&
           std::ranges::any_of(NarrowDropDownClasses(), [widget](const QMetaObject* c) {
               return widget->metaObject()->inherits(c);
           });
}

}  // namespace

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const {
    const bool extension = standardIcon == SP_ToolBarHorizontalExtensionButton ||
                           standardIcon == SP_ToolBarVerticalExtensionButton;
    // An option lives only for this call, so an icon asked for with one is made at once.
    if (!extension || option != nullptr) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    QPointer<const QStyle> base(baseStyle());
    QPointer<const QWidget> owner(widget);
    return QIcon(new DeferredIconEngine([base, owner, standardIcon]() {
        return base ? base->standardIcon(standardIcon, nullptr, owner) : QIcon();
    }));
}

// The drop-down button of the sheet's boxes is no wider than a scroll bar, as on classic
// drop-down lists: the layout's narrow boxes need the rest for their text. The edit field takes
// the width the button gives up.
QRect ApplicationStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl sub, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField) ||
        !HasNarrowDropDown(widget)) {
        return rect;
    }
    const int button =
        QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).width();
    const int spare = button - pixelMetric(PM_ScrollBarExtent, option, widget);
    if (spare <= 0) {
        return rect;
    }
    const bool leftToRight = option->direction != Qt::RightToLeft;
    if (sub == SC_ComboBoxArrow) {
        return leftToRight ? rect.adjusted(spare, 0, 0, 0) : rect.adjusted(0, 0, -spare, 0);
    }
    return leftToRight ? rect.adjusted(0, 0, spare, 0) : rect.adjusted(-spare, 0, 0, 0);
}

namespace {

// On paper nothing marks the focus, and every control is drawn as it stands: an option that
// has the focus, or that names the widget a style animates (the Windows theme fades a clicked
// option button into its new look), is drawn from a copy without either.
// Returns false, having drawn nothing, when `draw` is to be given the option as it is.
template <class Draw>
bool DrawnForPaper(const QStyleOption* option, Draw draw) {
    if (!PaperLook::active() || option == nullptr ||
        ((option->state & QStyle::State_HasFocus) == 0U && option->styleObject == nullptr)) {
        return false;
    }
    const auto plain = [&draw](auto copy) {
        copy.state &= ~QStyle::State_HasFocus;
        copy.styleObject = nullptr;
        draw(&copy);
        return true;
    };
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        return plain(*button);
    }
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        return plain(*frame);
    }
    if (option->type == QStyleOption::SO_Default) {
        return plain(*option);
    }
    return false;
}

}  // namespace

void ApplicationStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (DrawnForPaper(option, [&](const QStyleOption* o) {
            QProxyStyle::drawControl(element, o, painter, widget);
        })) {
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect && PaperLook::active()) {
        return;
    }
    if (DrawnForPaper(option, [&](const QStyleOption* o) {
            QProxyStyle::drawPrimitive(element, o, painter, widget);
        })) {
        return;
    }
    // A dark palette's text colour, dimmed by the style for the dot, comes out grey on grey.
    if (element == PE_IndicatorRadioButton && option != nullptr &&
        (option->state & State_On) != 0U && IsDarkPalette(option->palette)) {
        QStyleOption lit(*option);
        lit.palette.setColor(QPalette::Text, option->palette.color(QPalette::Highlight));
        QProxyStyle::drawPrimitive(element, &lit, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    // The Windows theme draws an editable box's frame filled white whatever its palette says;
    // its text boxes take their palette's field colour. Other styles fill the field themselves.
    const bool themeFillsWhite =
        baseStyle() != nullptr &&
        baseStyle()->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0;
    if (control != CC_ComboBox || combo == nullptr || !combo->editable || !themeFillsWhite ||
        combo->palette.color(QPalette::Base) == QApplication::palette().color(QPalette::Base)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->fillRect(combo->rect, combo->palette.brush(QPalette::Base));
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(*combo);
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    proxy()->drawPrimitive(PE_FrameLineEdit, &frame, painter, widget);
    QStyleOptionComboBox arrow(*combo);
    arrow.subControls = SC_ComboBoxArrow;
    QProxyStyle::drawComplexControl(control, &arrow, painter, widget);
}

void ApplicationStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                    const QPalette& palette, bool enabled, const QString& text,
                                    QPalette::ColorRole textRole) const {
    // A result label may show a text the officer pasted (the unit beside the quantity).
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, LeftToRight(text), textRole);
}

}  // namespace detail

void GiveNarrowDropDown(const QMetaObject& comboClass) {
    std::vector<const QMetaObject*>& classes = detail::NarrowDropDownClasses();
    if (std::ranges::find(classes, &comboClass) == classes.end()) {
        classes.push_back(&comboClass);
    }
}

void InstallApplicationStyle() {
    if (qobject_cast<detail::ApplicationStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new detail::ApplicationStyle);
    }
}

}  // namespace ladomer::gui
