// The fields each stage of the two commands may write, declared once for the commands' checks
// (the commands fuzzer's reach check, the core's tests, the main window's rule that a result is
// calculated): a command changes no other field, and a stage that fails leaves the fields of the
// stages after it as they were. A new result written by a stage belongs in that stage's list.
#pragma once

#include <algorithm>
#include <span>

#include "ladomer/core/reading_sheet.h"

namespace ladomer::core {

/// Calculate's stages, in the order they run: the unit captions beside the quantities and the
/// rate, the two readings' decimal times, the rate, the time to go, the completion time, and the
/// mt/m3 conversion.
inline constexpr Field kUnitCaptionFields[] = {Field::CurrentUnitCaption, Field::TargetUnitCaption,
                                               Field::RateUnit};
inline constexpr Field kDecimalTimeFields[] = {Field::CurrentTimeDecimal,
                                               Field::PreviousTimeDecimal};
inline constexpr Field kRateFields[] = {Field::Rate};
inline constexpr Field kTimeToGoFields[] = {Field::HoursToGo, Field::HoursToGoDecimal,
                                            Field::MinutesToGo};
inline constexpr Field kCompletionFields[] = {Field::CurrentClockDecimal, Field::CompletionMinute,
                                              Field::CompletionHour, Field::DayNote};
inline constexpr Field kConversionFields[] = {Field::Vcf, Field::RateAt15, Field::ConvertedRate,
                                              Field::ConvertedUnit};

/// Calculate's stages, each the fields it may write, in the order they run.
inline constexpr std::span<const Field> kCalculateStages[] = {
    kUnitCaptionFields, kDecimalTimeFields, kRateFields,
    kTimeToGoFields,    kCompletionFields,  kConversionFields};

/// True when a stage of Calculate may write `field`.
constexpr bool CalculateMayWrite(Field field) {
    return std::ranges::any_of(kCalculateStages, [field](std::span<const Field> stage) {
        return std::ranges::find(stage, field) != stage.end();
    });
}

/// "Enter next time": the later reading's caption, the reading moved to the earlier one, and
/// the later reading's inputs emptied.
inline constexpr Field kEnterNextTimeFields[] = {
    Field::CurrentTimeCaption, Field::PreviousHour,  Field::PreviousMinute, Field::PreviousOnBoard,
    Field::CurrentHour,        Field::CurrentMinute, Field::CurrentOnBoard};

}  // namespace ladomer::core
