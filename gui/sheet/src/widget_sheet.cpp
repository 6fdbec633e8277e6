#include "widget_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "controls.h"
#include "ladomer/gui/look.h"

namespace ladomer::gui::detail {

namespace {

QWidget* Control(const SheetControls& c, core::Field field) {
    return c.fields.at(static_cast<std::size_t>(field));
}

}  // namespace

std::string WidgetSheet::text(core::Field field) const {
    QWidget* w = Control(c_, field);
    QString shown;
    if (auto* combo = qobject_cast<SheetCombo*>(w)) {
        shown = combo->currentText();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        shown = edit->text();
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        shown = label->text();
    }
    return shown.toStdString();
}

void WidgetSheet::setText(core::Field field, std::string_view text) {
    const QString value = QString::fromUtf8(text);
    QWidget* w = Control(c_, field);
    if (auto* combo = qobject_cast<SheetCombo*>(w)) {
        combo->setText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(value);
    }
}

bool WidgetSheet::previousLocked() const {
    return c_.previousOnBoard->isReadOnly();
}

void WidgetSheet::setPreviousLocked(bool locked) {
    const SystemColour colour = locked ? SystemColour::ButtonFace : SystemColour::WindowBackground;
    for (SheetCombo* combo : {c_.previousHour, c_.previousMinute}) {
        combo->setLocked(locked);
        SetBackground(combo, colour);
    }
    c_.previousOnBoard->setReadOnly(locked);
    SetBackground(c_.previousOnBoard, colour);
}

bool WidgetSheet::convertOn() const {
    return c_.convert->isChecked();
}

bool WidgetSheet::timeToGoOn() const {
    return c_.timeToGo->isChecked();
}

}  // namespace ladomer::gui::detail
