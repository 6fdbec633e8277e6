#include "ladomer/core/commands.h"
#include "ladomer/core/fixed_texts.h"
#include "stage.h"

namespace ladomer::core {
namespace {

using detail::DecimalHours;
using detail::Number;
using detail::RunStage;
using detail::SetNumber;

struct DayBand {
    double from;  // first whole completion hour of the band
    std::string_view note;
};

constexpr DayBand kDayBands[] = {
    {0.0, kSameDay}, {24.0, kNextDay}, {48.0, kSecondDay}, {72.0, kThirdDay}};

void WriteHoursToGo(ReadingSheet& sheet, Mode mode) {
    const double remaining =
        mode == Mode::Loading
            ? Subtract(Number(sheet, Field::TargetOnBoard), Number(sheet, Field::CurrentOnBoard))
            : Subtract(Number(sheet, Field::CurrentOnBoard), Number(sheet, Field::TargetOnBoard));
    const double hours = Divide(remaining, Number(sheet, Field::Rate));
    SetNumber(sheet, Field::HoursToGo, WholePart(hours));
    SetNumber(sheet, Field::HoursToGoDecimal, hours);
    const double minutes = RoundHalfEven(
        Multiply(Subtract(Number(sheet, Field::HoursToGoDecimal), Number(sheet, Field::HoursToGo)),
                 60.0),
        0);
    // A remainder of 59.5 minutes or more is shown as the next whole hour, never as "60".
    if (minutes == 60.0) {
        SetNumber(sheet, Field::HoursToGo, Add(Number(sheet, Field::HoursToGo), 1.0));
        SetNumber(sheet, Field::MinutesToGo, 0.0);
    } else {
        SetNumber(sheet, Field::MinutesToGo, minutes);
    }
}

void WriteCompletion(ReadingSheet& sheet) {
    SetNumber(sheet, Field::CurrentClockDecimal,
              DecimalHours(sheet, Field::CurrentHour, Field::CurrentMinute));
    // Hours from 00:00 of the current reading's day.
    const double sum = Add(LeadingNumber(sheet.text(Field::CurrentClockDecimal)),
                           LeadingNumber(sheet.text(Field::HoursToGoDecimal)));
    double hour = WholePart(sum);
    const double minute = RoundHalfEven(Multiply(Subtract(sum, hour), 60.0), 0);
    // As for the time to go: 60 minutes move the completion to the next whole hour, and the
    // day is that hour's day.
    if (minute == 60.0) {
        hour = Add(hour, 1.0);
        SetNumber(sheet, Field::CompletionMinute, 0.0);
    } else {
        SetNumber(sheet, Field::CompletionMinute, minute);
    }

    if (hour < 0.0) {
        // A completion before the current day (a target on the wrong side of the quantity)
        // has no day to show; blank both so no earlier run's hour and day stand beside it.
        sheet.setText(Field::CompletionHour, "");
        sheet.setText(Field::DayNote, "");
        return;
    }
    for (const DayBand& band : kDayBands) {
        if (hour < band.from + 24.0) {
            SetNumber(sheet, Field::CompletionHour, Subtract(hour, band.from));
            sheet.setText(Field::DayNote, band.note);
            return;
        }
    }
    // Beyond three days only the day note is shown; the hour is blanked so that no earlier
    // run's hour stands beside it as if it were current.
    sheet.setText(Field::CompletionHour, "");
    sheet.setText(Field::DayNote, kBeyondThirdDay);
}

}  // namespace

void ComputeTimeToGo(ReadingSheet& sheet, Mode mode) {
    RunStage(mode == Mode::Loading ? kEnterQuantityAfterLoading : kEnterQuantityAfterDischarging,
             [&] { WriteHoursToGo(sheet, mode); });
    RunStage(kEnterTime, [&] { WriteCompletion(sheet); });
}

}  // namespace ladomer::core
