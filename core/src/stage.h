// How the commands run their stages: a failure inside a stage (a text that is not a number, an
// arithmetic fault, anything else that goes wrong there) becomes that stage's one message, and
// the command shows it and ends. Nothing a command meets gets out of it.
#pragma once

#include <string>
#include <string_view>

#include "ladomer/core/commands.h"
#include "ladomer/core/number_text.h"
#include "ladomer/core/ports.h"
#include "ladomer/core/reading_sheet.h"

namespace ladomer::core::detail {

/// Runs `body` as a stage whose failure shows `message`. A StageFailure raised inside (a plain
/// check, or a nested step's own stage) passes through unchanged.
template <class Body>
void RunStage(std::string_view message, Body&& body) {
    try {
        body();
    } catch (const StageFailure&) {
        throw;
    } catch (...) {
        throw StageFailure(message);
    }
}

/// Runs a whole command: shows the message of the stage or check that failed, in an OK box with
/// the application title, and lets no exception out.
template <class Body>
void RunCommand(MessageBoxes& messages, Body&& body) noexcept {
    try {
        body();
    } catch (const StageFailure& failure) {
        try {
            messages.showOk(failure.message(), kAppTitle);
        } catch (...) {
            // A box that cannot be shown leaves nothing more to do; the command has ended.
        }
    } catch (...) {
        // Outside every stage only the sheet or the boxes themselves can fail, and no message
        // of the program fits that; the command just ends.
    }
}

/// StrictNumber of the field's text.
inline double Number(const ReadingSheet& sheet, Field field) {
    return StrictNumber(sheet.text(field));
}

/// Writes NumberText of the value into the field.
inline void SetNumber(ReadingSheet& sheet, Field field, double value) {
    sheet.setText(field, NumberText(value));
}

/// Decimal hours of an hour and a minute text: hour + minute / 60, not range-checked.
inline double DecimalHours(const ReadingSheet& sheet, Field hour, Field minute) {
    return Add(Number(sheet, hour), Divide(Number(sheet, minute), 60.0));
}

}  // namespace ladomer::core::detail
