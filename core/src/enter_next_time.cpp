#include "ladomer/core/commands.h"
#include "stage.h"

namespace ladomer::core {
namespace {

// Seven spaces: the only spacing between the time, quantity and rate columns of the log.
constexpr std::string_view kColumnGap = "       ";

void LogAndMoveReading(ReadingSheet& sheet, LogSink& log) {
    const bool tonnes = sheet.text(Field::Unit) == "mt";
    const std::string hour = sheet.text(Field::CurrentHour);
    const std::string minute = sheet.text(Field::CurrentMinute);
    const std::string onBoard = sheet.text(Field::CurrentOnBoard);

    std::string line = hour + ":" + minute;
    line += kColumnGap;
    line += onBoard;
    line += tonnes ? "mt" : "m3";
    line += kColumnGap;
    line += sheet.text(Field::Rate);
    // The rate unit follows the rate directly, as the quantity unit follows the quantity.
    line += tonnes ? "mt/h" : "m3/h";
    log.printLine(line);

    sheet.setText(Field::PreviousHour, hour);
    sheet.setText(Field::PreviousMinute, minute);
    sheet.setText(Field::PreviousOnBoard, onBoard);
    sheet.setText(Field::CurrentHour, "");
    sheet.setText(Field::CurrentMinute, "");
    sheet.setText(Field::CurrentOnBoard, "");
    log.hide();
}

void Enter(ReadingSheet& sheet, MessageBoxes& messages, LogSink& log) {
    if (sheet.text(Field::CurrentHour).empty() || sheet.text(Field::CurrentMinute).empty() ||
        sheet.text(Field::CurrentOnBoard).empty()) {
        throw StageFailure(sheet.text(Field::CurrentTimeCaption) == "Start Time "
                               ? "Enter Start Time & Quantity"
                               : "Enter The Last Time & Quantity");
    }
    if (!messages.askYesNo("The Last Time Will Be Added To Log. Are You Agree?", kAppTitle)) {
        return;
    }
    sheet.setText(Field::CurrentTimeCaption, "Last time");
    sheet.setPreviousLocked(false);
    log.show();
    log.printLine(" ");
    detail::RunStage("Enter 'mt' or 'm3'.", [&] { LogAndMoveReading(sheet, log); });
}

}  // namespace

void EnterNextTime(ReadingSheet& sheet, MessageBoxes& messages, LogSink& log) {
    detail::RunCommand(messages, [&] { Enter(sheet, messages, log); });
}

}  // namespace ladomer::core
