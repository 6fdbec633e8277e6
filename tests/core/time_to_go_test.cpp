#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "ladomer/core/commands.h"

namespace ladomer::core {
namespace {

using namespace ladomer::core::fixtures;

TEST(ComputeTimeToGo, HoursMinutesCompletionAndDay) {
    const struct {
        const char* name;
        Mode mode;
        const char* hour;
        const char* minute;
        const char* onBoard;
        const char* target;
        const char* rate;
        // HoursToGo, HoursToGoDecimal, MinutesToGo, CurrentClockDecimal, CompletionMinute,
        // CompletionHour, DayNote
        const char* results[7];
    } cases[] = {
        {"loading",
         Mode::Loading,
         "10",
         "15",
         "300",
         "1000",
         "280",
         {"2", "2.5", "30", "10.25", "45", "12", "Same day"}},
        {"discharging",
         Mode::Discharging,
         "08",
         "30",
         "900",
         "0",
         "100",
         {"9", "9", "0", "8.5", "30", "17", "Same day"}},
        {"past midnight",
         Mode::Loading,
         "22",
         "00",
         "0",
         "300",
         "100",
         {"3", "3", "0", "22", "0", "1", "+1day"}},
        {"exactly at midnight",
         Mode::Loading,
         "21",
         "00",
         "0",
         "300",
         "100",
         {"3", "3", "0", "21", "0", "0", "+1day"}},
        {"at 48 hours",
         Mode::Loading,
         "21",
         "00",
         "0",
         "2700",
         "100",
         {"27", "27", "0", "21", "0", "0", "+2days"}},
        {"at 72 hours",
         Mode::Loading,
         "21",
         "00",
         "0",
         "5100",
         "100",
         {"51", "51", "0", "21", "0", "0", "+3days"}},
        {"beyond three days the hour is blanked",
         Mode::Loading,
         "12",
         "00",
         "0",
         "9000",
         "100",
         {"90", "90", "0", "12", "0", "", ">3day"}},
        {"target on the wrong side",
         Mode::Loading,
         "10",
         "00",
         "300",
         "50",
         "100",
         {"-3", "-2.5", "30", "10", "30", "7", "Same day"}},
        {"completion before the current day has no hour and no day",
         Mode::Loading,
         "01",
         "00",
         "300",
         "50",
         "100",
         {"-3", "-2.5", "30", "1", "30", "", ""}},
        {"59.7 minutes carry into the hour",
         Mode::Loading,
         "10",
         "00",
         "0",
         "599",
         "200",
         {"3", "2.995", "0", "10", "0", "13", "Same day"}},
        {"the carry can move the day",
         Mode::Loading,
         "23",
         "00",
         "0",
         "199",
         "200",
         {"1", "0.995", "0", "23", "0", "0", "+1day"}},
        {"a carry from minus one hour shows 0",
         Mode::Loading,
         "10",
         "00",
         "100.5",
         "100",
         "10000",
         {"0", "-5E-05", "0", "10", "0", "10", "Same day"}},
    };
    const Field fields[7] = {Field::HoursToGo,        Field::HoursToGoDecimal,
                             Field::MinutesToGo,      Field::CurrentClockDecimal,
                             Field::CompletionMinute, Field::CompletionHour,
                             Field::DayNote};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySheet sheet = Apply(ReadySheet(), {{Field::CurrentHour, c.hour},
                                                 {Field::CurrentMinute, c.minute},
                                                 {Field::CurrentOnBoard, c.onBoard},
                                                 {Field::TargetOnBoard, c.target},
                                                 {Field::Rate, c.rate}});
        MemorySheet expected = sheet;
        for (int i = 0; i < 7; ++i) {
            expected.setText(fields[i], c.results[i]);
        }
        EXPECT_EQ(FailureOf([&] { ComputeTimeToGo(sheet, c.mode); }), "");
        EXPECT_SHEET_EQ(expected, sheet);
    }
}

TEST(ComputeTimeToGo, AFailingStageKeepsTheFieldsAfterIt) {
    const struct {
        const char* name;
        Mode mode;
        Changes inputs;
        const char* message;
        Changes results;
    } cases[] = {
        {"loading without a target",
         Mode::Loading,
         {{Field::TargetOnBoard, ""}},
         "Enter Quantity After Loading.",
         {}},
        {"discharging, target not a number",
         Mode::Discharging,
         {{Field::TargetOnBoard, "abc"}},
         "Enter Quantity After Discharging.",
         {}},
        {"hours to go overflow",
         Mode::Loading,
         {{Field::TargetOnBoard, "1E308"}, {Field::CurrentOnBoard, "0"}, {Field::Rate, "0.5"}},
         "Enter Quantity After Loading.",
         {}},
        {"completion sum overflows",
         Mode::Loading,
         {{Field::TargetOnBoard, "1E308"},
          {Field::CurrentOnBoard, "0"},
          {Field::Rate, "1"},
          {Field::CurrentHour, "1E308"},
          {Field::CurrentMinute, "0"}},
         "Enter Time.",
         {{Field::HoursToGo, "1E+308"},
          {Field::HoursToGoDecimal, "1E+308"},
          {Field::MinutesToGo, "0"},
          {Field::CurrentClockDecimal, "1E+308"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySheet sheet = Apply(
            With(ReadySheet(), {{Field::TargetOnBoard, "1000"}, {Field::Rate, "50"}}), c.inputs);
        const MemorySheet expected = Apply(sheet, c.results);
        EXPECT_EQ(FailureOf([&] { ComputeTimeToGo(sheet, c.mode); }), c.message);
        EXPECT_SHEET_EQ(expected, sheet);
    }
}

}  // namespace
}  // namespace ladomer::core
