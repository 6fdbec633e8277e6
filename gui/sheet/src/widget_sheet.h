// The reading sheet backed by the main window's controls: each field is one control's
// displayed text, the lock is the read-only state of the previous reading's three inputs and
// the two flags are the check boxes. Nothing is copied.
#pragma once

#include <array>

#include "ladomer/core/reading_sheet.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace ladomer::gui::detail {

class SheetCombo;

/// The controls a WidgetSheet reads and writes.
struct SheetControls {
    /// Per field: a QLabel, a QLineEdit or a SheetCombo.
    std::array<QWidget*, core::kFieldCount> fields{};
    SheetCombo* previousHour = nullptr;
    SheetCombo* previousMinute = nullptr;
    QLineEdit* previousOnBoard = nullptr;
    QCheckBox* convert = nullptr;
    QCheckBox* timeToGo = nullptr;
};

class WidgetSheet final : public core::ReadingSheet {
public:
    explicit WidgetSheet(const SheetControls& controls) : c_(controls) {}

    std::string text(core::Field field) const override;
    void setText(core::Field field, std::string_view text) override;
    bool previousLocked() const override;
    void setPreviousLocked(bool locked) override;
    bool convertOn() const override;
    bool timeToGoOn() const override;

private:
    SheetControls c_;
};

}  // namespace ladomer::gui::detail
