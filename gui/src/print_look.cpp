// The main window's print look: what the window changes about itself for paper and how it puts
// the normal look back, by design values, as single steps in a fixed order. The groups of
// controls it changes, and their order, are its own table below; a control added to the layout
// that shows on paper belongs in one of them.
// What the log changes for paper is in printing/src/print_log.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "controls.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/main_window.h"
#include "main_window_controls.h"

namespace ladomer::gui {

namespace {

using detail::ControlMember;
using C = detail::MainWindowControls;
using Steps = std::vector<MainWindow::PrintLookStep>;

// Each list and the print label that takes its place on paper, in copying order.
constexpr std::pair<detail::SheetCombo * C::*, QLabel * C::*> kPrintLabelCopies[] = {
    {&C::previousHour, &C::previousHourPrint},
    {&C::previousMinute, &C::previousMinutePrint},
    {&C::currentHour, &C::currentHourPrint},
    {&C::currentMinute, &C::currentMinutePrint},
    {&C::temperature, &C::temperaturePrint},
    {&C::density, &C::densityPrint},
    {&C::unit, &C::unitPrint},
};

// What a group of the print look changes: for paper, and back after.
enum class OnPaper {
    Hidden,    // hidden for printing, shown after
    White,     // on the window background for printing, on the button face after
    Unframed,  // no border for printing, the single-line border after
    Shown,     // shown for printing, hidden after
};

// A: the calculation commands; "Show Log " stays on paper.
constexpr ControlMember kCommands[] = {&C::convert, &C::timeToGo, &C::calculate, &C::enterNextTime};
// B: after the window itself, its captions and unit captions.
constexpr ControlMember kCaptions[] = {
    &C::loading,
    &C::discharging,
    &C::previousTimeCaption,
    &C::previousTimeDecimal,
    &C::previousHourUnit,
    &C::previousMinuteUnit,
    &C::currentTimeCaption,
    &C::currentHourUnit,
    &C::currentMinuteUnit,
    &C::previousOnBoardCaption,
    &C::currentOnBoardCaption,
    &C::rateCaption,
    &C::currentUnitCaption,
    &C::rateUnit,
    &C::convertedUnit,
    &C::temperatureCaption,
    &C::densityCaption,
    &C::degreeSign,
    &C::celsius,
    &C::convertedRateCaption,
    &C::targetCaption,
    &C::targetUnitCaption,
    &C::hoursToGoUnit,
    &C::completionHourUnit,
    &C::minutesToGoUnit,
    &C::completionMinuteUnit,
    &C::timeToGoCaption,
    &C::completionCaption,
};
// C: the text boxes and boxed results.
constexpr ControlMember kBoxes[] = {
    &C::previousOnBoard, &C::currentOnBoard, &C::targetOnBoard, &C::rate,
    &C::convertedRate,   &C::hoursToGo,      &C::minutesToGo,   &C::completionMinute,
    &C::completionHour};
// D: the results and the day note.
constexpr ControlMember kResults[] = {&C::rate,        &C::convertedRate,    &C::hoursToGo,
                                      &C::minutesToGo, &C::completionMinute, &C::completionHour,
                                      &C::dayNote};
// E: the lists.
constexpr ControlMember kLists[] = {&C::previousHour,  &C::previousMinute, &C::currentHour,
                                    &C::currentMinute, &C::temperature,    &C::density,
                                    &C::unit};
// F: the print labels.
constexpr ControlMember kPrintLabels[] = {
    &C::previousHourPrint, &C::previousMinutePrint, &C::currentHourPrint, &C::currentMinutePrint,
    &C::temperaturePrint,  &C::densityPrint,        &C::unitPrint};

struct PrintLookGroup {
    OnPaper change;
    std::span<const ControlMember> controls;
    bool windowFirst = false;  // the window itself changes before its controls
};

// The groups in the order they are applied, for paper and again, in the same order, after.
constexpr PrintLookGroup kPrintLook[] = {
    {OnPaper::Hidden, kCommands},       // A
    {OnPaper::White, kCaptions, true},  // B
    {OnPaper::Unframed, kBoxes},        // C
    {OnPaper::White, kResults},         // D
    {OnPaper::Hidden, kLists},          // E
    {OnPaper::Shown, kPrintLabels},     // F
};

// The conversion inputs, which the test of "mt to m3 " shows or hides after printing, in that
// order; the lists among them are left to it when the lists come back.
constexpr ControlMember kConversionInputs[] = {&C::temperature,        &C::density,
                                               &C::temperatureCaption, &C::densityCaption,
                                               &C::degreeSign,         &C::celsius};

bool IsConversionInput(const ControlMember& member) {
    return std::ranges::find(kConversionInputs, member) != std::end(kConversionInputs);
}

void AddChange(Steps& steps, QWidget* w, OnPaper change, bool forPrinting) {
    switch (change) {
        case OnPaper::Hidden:
        case OnPaper::Shown: {
            const bool shown = (change == OnPaper::Shown) == forPrinting;
            steps.emplace_back([w, shown] { w->setVisible(shown); });
            break;
        }
        case OnPaper::White: {
            const SystemColour ground =
                forPrinting ? SystemColour::WindowBackground : SystemColour::ButtonFace;
            steps.emplace_back([w, ground] { SetBackground(w, ground); });
            break;
        }
        case OnPaper::Unframed:
            steps.emplace_back([w, forPrinting] { SetBorderStyle(w, forPrinting ? 0 : 1); });
            break;
    }
}

Steps PrintLookGroups(QWidget* window, const C& c, bool forPrinting) {
    Steps steps;
    for (const PrintLookGroup& group : kPrintLook) {
        if (group.windowFirst) {
            AddChange(steps, window, group.change, forPrinting);
        }
        for (const ControlMember& member : group.controls) {
            if (!forPrinting && group.change == OnPaper::Hidden && IsConversionInput(member)) {
                continue;
            }
            AddChange(steps, detail::WidgetOf(c, member), group.change, forPrinting);
        }
    }
    return steps;
}

}  // namespace

std::vector<MainWindow::PrintLookStep> MainWindow::enterPrintLook() {
    const C& c = *controls_;
    Steps steps;
    for (const auto& [list, label] : kPrintLabelCopies) {
        steps.emplace_back([from = c.*list, to = c.*label] { to->setText(from->currentText()); });
    }
    for (PrintLookStep& step : PrintLookGroups(this, c, true)) {
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<MainWindow::PrintLookStep> MainWindow::leavePrintLook() {
    const C& c = *controls_;
    Steps steps = PrintLookGroups(this, c, false);
    // The one step that looks at a check box; the six after it follow what it found.
    auto convertOn = std::make_shared<std::optional<bool>>();
    steps.emplace_back([convertOn, box = c.convert] { *convertOn = box->isChecked(); });
    for (const ControlMember& member : kConversionInputs) {
        steps.emplace_back([convertOn, w = detail::WidgetOf(c, member)] {
            if (convertOn->has_value()) {
                w->setVisible(**convertOn);
            }
        });
    }
    return steps;
}

}  // namespace ladomer::gui
