#include "ladomer/core/commands.h"
#include "ladomer/core/fixed_texts.h"
#include "stage.h"

namespace ladomer::core {
namespace {

using detail::DecimalHours;
using detail::Number;
using detail::RunStage;
using detail::SetNumber;

// Hours between the two readings, from the decimal times as written; a current time before the
// previous one lies on the next day.
double ElapsedHours(const ReadingSheet& sheet) {
    const double previous = Number(sheet, Field::PreviousTimeDecimal);
    const double current = Number(sheet, Field::CurrentTimeDecimal);
    if (previous > current) {
        return Subtract(Add(current, 24.0), previous);
    }
    return Subtract(current, previous);
}

void WriteRate(ReadingSheet& sheet, double quantityMoved) {
    SetNumber(sheet, Field::Rate, RoundHalfEven(Divide(quantityMoved, ElapsedHours(sheet)), 1));
}

// The time to go divides by the rate as shown, so a rate shown as 0 stops the command.
void CheckRateForTimeToGo(const ReadingSheet& sheet) {
    if (sheet.timeToGoOn() && Number(sheet, Field::Rate) == 0.0) {
        throw StageFailure(kRateZero);
    }
}

void Calculate(ReadingSheet& sheet) {
    if (sheet.previousLocked()) {
        throw StageFailure(kEnterStartReadingFirst);
    }

    const std::string unit = sheet.text(Field::Unit);
    sheet.setText(Field::CurrentUnitCaption, unit);
    sheet.setText(Field::TargetUnitCaption, unit);
    sheet.setText(Field::RateUnit, unit == kTonnes ? kTonnesPerHour : kCubicMetresPerHour);

    for (Field input : {Field::CurrentMinute, Field::CurrentHour, Field::CurrentOnBoard,
                        Field::PreviousHour, Field::PreviousMinute, Field::PreviousOnBoard}) {
        if (sheet.text(input).empty()) {
            throw StageFailure(kEnterLastReading);
        }
    }

    RunStage(kEnterLastTime, [&] {
        SetNumber(sheet, Field::CurrentTimeDecimal,
                  DecimalHours(sheet, Field::CurrentHour, Field::CurrentMinute));
    });

    const std::string target = sheet.text(Field::TargetCaption);
    const bool loading = target == kLoadingTarget;
    const bool discharging = target == kDischargingTarget;

    // Discharging has no rate stage of its own: its whole rate step fails as the previous time.
    RunStage(kEnterPreviousTime, [&] {
        SetNumber(sheet, Field::PreviousTimeDecimal,
                  DecimalHours(sheet, Field::PreviousHour, Field::PreviousMinute));
        if (discharging) {
            WriteRate(sheet, Subtract(Number(sheet, Field::PreviousOnBoard),
                                      Number(sheet, Field::CurrentOnBoard)));
            CheckRateForTimeToGo(sheet);
        }
    });
    if (discharging && sheet.timeToGoOn()) {
        ComputeTimeToGo(sheet, Mode::Discharging);
    }

    if (loading) {
        double moved = 0.0;
        RunStage(kEnterQuantity, [&] {
            moved = Subtract(Number(sheet, Field::CurrentOnBoard),
                             Number(sheet, Field::PreviousOnBoard));
        });
        RunStage(kEnterTime, [&] {
            WriteRate(sheet, moved);
            CheckRateForTimeToGo(sheet);
        });
        if (sheet.timeToGoOn()) {
            ComputeTimeToGo(sheet, Mode::Loading);
        }
    }

    ConvertRate(sheet);
}

}  // namespace

void RunCalculation(ReadingSheet& sheet, MessageBoxes& messages) {
    detail::RunCommand(messages, [&] { Calculate(sheet); });
}

}  // namespace ladomer::core
