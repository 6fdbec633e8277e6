/*
 * Logs the current reading as one line, makes it the previous reading and empties the current
 * inputs. Enter checks the inputs, asks for confirmation and updates the caption and lock before
 * LogAndMoveReading does the rest. An empty input or a No ends the command before the sheet or the
 * log changes.
 */
#include <cstddef>
#include <iterator>
#include <string>

#include "ladomer/core/commands.h"
#include "ladomer/core/fixed_texts.h"
#include "stage.h"

namespace ladomer::core {
namespace {

void LogAndMoveReading(ReadingSheet& sheet, LogSink& log) {
    const bool tonnes = sheet.text(Field::Unit) == kTonnes;
    const std::string hour = sheet.text(Field::CurrentHour);
    const std::string minute = sheet.text(Field::CurrentMinute);
    const std::string onBoard = sheet.text(Field::CurrentOnBoard);

    // Each unit follows its number directly.
    const std::string columns[] = {
        hour + ":" + minute,
        onBoard + std::string(tonnes ? kTonnes : kCubicMetres),
        sheet.text(Field::Rate) + std::string(tonnes ? kTonnesPerHour : kCubicMetresPerHour),
    };
    // The loop below indexes kLogColumns by this count, so a column added to one list alone must
    // not compile.
    static_assert(std::size(columns) == std::size(kLogColumns));
    std::string line;
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        line += kLogColumns[i].gapBefore;
        line += columns[i];
    }
    log.printLine(line);

    sheet.setText(Field::PreviousHour, hour);
    sheet.setText(Field::PreviousMinute, minute);
    sheet.setText(Field::PreviousOnBoard, onBoard);
    // Empty inputs stop both this command and Calculate until all three are typed again.
    sheet.setText(Field::CurrentHour, "");
    sheet.setText(Field::CurrentMinute, "");
    sheet.setText(Field::CurrentOnBoard, "");
    log.hide();
}

void Enter(ReadingSheet& sheet, MessageBoxes& messages, LogSink& log) {
    if (sheet.text(Field::CurrentHour).empty() || sheet.text(Field::CurrentMinute).empty() ||
        sheet.text(Field::CurrentOnBoard).empty()) {
        // The caption doubles as state: it tells whether a first entry was made, and the match
        // includes its trailing space.
        throw StageFailure(sheet.text(Field::CurrentTimeCaption) == kStartTimeCaption
                               ? kEnterStartReading
                               : kEnterLastReading);
    }
    if (!messages.askYesNo(kConfirmEntry, kAppTitle)) {
        return;
    }
    sheet.setText(Field::CurrentTimeCaption, kLastTimeCaption);
    // Calculate refuses to run while this lock is set.
    sheet.setPreviousLocked(false);
    log.show();
    log.printLine(kLogSpacerLine);
    detail::RunStage(kEnterUnit, [&] { LogAndMoveReading(sheet, log); });
}

}  // namespace

void EnterNextTime(ReadingSheet& sheet, MessageBoxes& messages, LogSink& log) {
    detail::RunCommand(messages, [&] { Enter(sheet, messages, log); });
}

}  // namespace ladomer::core
