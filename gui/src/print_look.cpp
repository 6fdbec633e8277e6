// The main window's print look: what the window changes about itself for paper and how it puts
// the normal look back, by design values, as single steps in a fixed order.
// What the log changes for paper is in printing/src/print_log.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include <optional>
#include <utility>

#include "controls.h"
#include "ladomer/gui/look.h"
#include "ladomer/gui/main_window.h"
#include "main_window_controls.h"

namespace ladomer::gui {

namespace {

using detail::SheetCombo;
using Steps = std::vector<MainWindow::PrintLookStep>;

void AddVisible(Steps& steps, std::initializer_list<QWidget*> controls, bool shown) {
    for (QWidget* w : controls) {
        steps.emplace_back([w, shown] { w->setVisible(shown); });
    }
}

void AddBackground(Steps& steps, std::initializer_list<QWidget*> controls, SystemColour colour) {
    for (QWidget* w : controls) {
        steps.emplace_back([w, colour] { SetBackground(w, colour); });
    }
}

}  // namespace

std::vector<MainWindow::PrintLookStep> MainWindow::printLookGroups(bool forPrinting) {
    const detail::MainWindowControls& c = *controls_;
    const SystemColour ground =
        forPrinting ? SystemColour::WindowBackground : SystemColour::ButtonFace;
    Steps steps;
    // A: the calculation commands; "Show Log " stays on paper.
    AddVisible(steps, {c.convert, c.timeToGo, c.calculate, c.enterNextTime}, !forPrinting);
    // B: the window itself, then its captions and unit captions.
    AddBackground(steps, {this}, ground);
    AddBackground(steps,
                  {c.loading,
                   c.discharging,
                   c.previousTimeCaption,
                   c.previousTimeDecimal,
                   c.previousHourUnit,
                   c.previousMinuteUnit,
                   c.currentTimeCaption,
                   c.currentHourUnit,
                   c.currentMinuteUnit,
                   c.previousOnBoardCaption,
                   c.currentOnBoardCaption,
                   c.rateCaption,
                   c.currentUnitCaption,
                   c.rateUnit,
                   c.convertedUnit,
                   c.temperatureCaption,
                   c.densityCaption,
                   c.degreeSign,
                   c.celsius,
                   c.convertedRateCaption,
                   c.targetCaption,
                   c.targetUnitCaption,
                   c.hoursToGoUnit,
                   c.completionHourUnit,
                   c.minutesToGoUnit,
                   c.completionMinuteUnit,
                   c.timeToGoCaption,
                   c.completionCaption},
                  ground);
    // C: the text boxes and boxed results, unframed on paper.
    const std::initializer_list<QWidget*> boxed = {
        c.previousOnBoard, c.currentOnBoard, c.targetOnBoard,    c.rate,          c.convertedRate,
        c.hoursToGo,       c.minutesToGo,    c.completionMinute, c.completionHour};
    for (QWidget* w : boxed) {
        steps.emplace_back([w, forPrinting] { SetBorderStyle(w, forPrinting ? 0 : 1); });
    }
    // D: the results and the day note.
    AddBackground(steps,
                  {c.rate, c.convertedRate, c.hoursToGo, c.minutesToGo, c.completionMinute,
                   c.completionHour, c.dayNote},
                  ground);
    // E: the lists; the temperature and density lists come back with "mt to m3 " after.
    if (forPrinting) {
        AddVisible(steps,
                   {c.previousHour, c.previousMinute, c.currentHour, c.currentMinute, c.temperature,
                    c.density, c.unit},
                   false);
    } else {
        AddVisible(steps,
                   {c.previousHour, c.previousMinute, c.currentHour, c.currentMinute, c.unit},
                   true);
    }
    // F: the print labels.
    AddVisible(steps,
               {c.previousHourPrint, c.previousMinutePrint, c.currentHourPrint,
                c.currentMinutePrint, c.temperaturePrint, c.densityPrint, c.unitPrint},
               forPrinting);
    return steps;
}

std::vector<MainWindow::PrintLookStep> MainWindow::enterPrintLook() {
    const detail::MainWindowControls& c = *controls_;
    Steps steps;
    // Each list and the print label that takes its place on paper, in copying order.
    const std::pair<SheetCombo*, QLabel*> printLabels[] = {
        {c.previousHour, c.previousHourPrint},
        {c.previousMinute, c.previousMinutePrint},
        {c.currentHour, c.currentHourPrint},
        {c.currentMinute, c.currentMinutePrint},
        {c.temperature, c.temperaturePrint},
        {c.density, c.densityPrint},
        {c.unit, c.unitPrint},
    };
    for (const auto& pair : printLabels) {
        steps.emplace_back(
            [list = pair.first, label = pair.second] { label->setText(list->currentText()); });
    }
    for (PrintLookStep& step : printLookGroups(true)) {
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<MainWindow::PrintLookStep> MainWindow::leavePrintLook() {
    const detail::MainWindowControls& c = *controls_;
    Steps steps = printLookGroups(false);
    // The one step that looks at a check box; the six after it follow what it found.
    auto convertOn = std::make_shared<std::optional<bool>>();
    steps.emplace_back([convertOn, box = c.convert] { *convertOn = box->isChecked(); });
    const std::initializer_list<QWidget*> conversionInputs = {
        c.temperature, c.density, c.temperatureCaption, c.densityCaption, c.degreeSign, c.celsius};
    for (QWidget* w : conversionInputs) {
        steps.emplace_back([convertOn, w] {
            if (convertOn->has_value()) {
                w->setVisible(**convertOn);
            }
        });
    }
    return steps;
}

}  // namespace ladomer::gui
