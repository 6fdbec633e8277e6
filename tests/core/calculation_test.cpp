/*
 * Runs the rate calculation on sheets held in memory and checks what it writes and which message
 * it shows. A test sets the input fields, works out what it expects, calls RunCalculation with a
 * recorder in place of message boxes, and compares. The expectations pin down an order of stages:
 * unit captions, the check for empty fields, current time, previous time, rate, time to go,
 * conversion. Moving a stage changes which fields are already new when a message ends the run, and
 * so breaks these tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "ladomer/core/commands.h"

namespace ladomer::core {
namespace {

using namespace ladomer::core::fixtures;

TEST(RunCalculation, BeforeTheFirstEntryOnlyAsksForIt) {
    // The previous time and quantity are not set here. With all three missing the run stops even
    // before the unit captions are written, unlike the later cases where a single previous field
    // is empty and the captions do change.
    MemorySheet sheet = With(MemorySheet(), {{Field::CurrentHour, "10"},
                                             {Field::CurrentMinute, "00"},
                                             {Field::CurrentOnBoard, "300"},
                                             {Field::TargetCaption, "On board after loading"}});
    const MemorySheet before = sheet;
    RecordingMessages messages;
    RunCalculation(sheet, messages);
    EXPECT_EQ(messages.boxes,
              std::vector<Box>{Ok("Enter Start Time & Quantity and Press 'Enter next time'")});
    EXPECT_SHEET_EQ(before, sheet);
}

TEST(RunCalculation, WritesUnitsDecimalTimesAndTheRate) {
    // The rate is the quantity moved divided by the hours, rounded to one decimal. 23:30 to 00:30
    // gives 23.5 and 0.5; the current time is the smaller, so 24 is added and 50 / 1 = 50.
    // Compared as text, 10.25 would sort before 9.5 and give 75 / 24.75 instead of 75 / 0.75 =
    // 100. Ties go to the even digit: 12.25 becomes 12.2, 12.75 becomes 12.8. Minute 90 counts as
    // 1.5 hours: 8 + 1.5 = 9.5, so 150 / 1.5 = 100.
    const struct {
        const char* name;
        Changes inputs;
        Changes results;
    } cases[] = {
        {"loading 200 to 300 in two hours",
         {},
         {{Field::PreviousTimeDecimal, "8"},
          {Field::CurrentTimeDecimal, "10"},
          {Field::Rate, "50"}}},
        {"discharging 500 to 300 in two hours",
         {{Field::TargetCaption, "On board after discharging"}, {Field::PreviousOnBoard, "500"}},
         {{Field::PreviousTimeDecimal, "8"},
          {Field::CurrentTimeDecimal, "10"},
          {Field::Rate, "100"}}},
        {"loading over midnight",
         {{Field::PreviousHour, "23"},
          {Field::PreviousMinute, "30"},
          {Field::PreviousOnBoard, "100"},
          {Field::CurrentHour, "00"},
          {Field::CurrentMinute, "30"},
          {Field::CurrentOnBoard, "150"}},
         {{Field::PreviousTimeDecimal, "23.5"},
          {Field::CurrentTimeDecimal, "0.5"},
          {Field::Rate, "50"}}},
        {"discharging over midnight",
         {{Field::TargetCaption, "On board after discharging"},
          {Field::PreviousHour, "23"},
          {Field::PreviousMinute, "30"},
          {Field::PreviousOnBoard, "150"},
          {Field::CurrentHour, "00"},
          {Field::CurrentMinute, "30"},
          {Field::CurrentOnBoard, "100"}},
         {{Field::PreviousTimeDecimal, "23.5"},
          {Field::CurrentTimeDecimal, "0.5"},
          {Field::Rate, "50"}}},
        {"three quarters of an hour, compared as numbers",
         {{Field::PreviousHour, "09"},
          {Field::PreviousMinute, "30"},
          {Field::PreviousOnBoard, "0"},
          {Field::CurrentMinute, "15"},
          {Field::CurrentOnBoard, "75"}},
         {{Field::PreviousTimeDecimal, "9.5"},
          {Field::CurrentTimeDecimal, "10.25"},
          {Field::Rate, "100"}}},
        {"a third of an hour as its 15-digit text",
         {{Field::PreviousHour, "10"},
          {Field::PreviousOnBoard, "0"},
          {Field::CurrentMinute, "20"},
          {Field::CurrentOnBoard, "100"}},
         {{Field::PreviousTimeDecimal, "10"},
          {Field::CurrentTimeDecimal, "10.3333333333333"},
          {Field::Rate, "300"}}},
        {"half to even, down",
         {{Field::PreviousHour, "09"},
          {Field::PreviousOnBoard, "0"},
          {Field::CurrentOnBoard, "12.25"}},
         {{Field::PreviousTimeDecimal, "9"},
          {Field::CurrentTimeDecimal, "10"},
          {Field::Rate, "12.2"}}},
        {"half to even, up",
         {{Field::PreviousHour, "09"},
          {Field::PreviousOnBoard, "0"},
          {Field::CurrentOnBoard, "12.75"}},
         {{Field::PreviousTimeDecimal, "9"},
          {Field::CurrentTimeDecimal, "10"},
          {Field::Rate, "12.8"}}},
        {"quantity fell while loading: negative rate, no message",
         {{Field::PreviousOnBoard, "300"}, {Field::CurrentOnBoard, "200"}},
         {{Field::PreviousTimeDecimal, "8"},
          {Field::CurrentTimeDecimal, "10"},
          {Field::Rate, "-50"}}},
        {"minutes and hours are not range-checked, blanks around numbers pass",
         {{Field::CurrentHour, " 8 "},
          {Field::CurrentMinute, "90"},
          {Field::PreviousOnBoard, "0"},
          {Field::CurrentOnBoard, "150"}},
         {{Field::PreviousTimeDecimal, "8"},
          {Field::CurrentTimeDecimal, "9.5"},
          {Field::Rate, "100"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySheet sheet = Apply(ReadySheet(), c.inputs);
        // Copied from the inputs before the run, so a field changed without being listed in the
        // results makes the comparison fail.
        MemorySheet expected = Apply(sheet, c.results);
        // The same for each case, as the ready sheet's unit is mt and no case changes it.
        expected = With(expected, {{Field::CurrentUnitCaption, "mt"},
                                   {Field::TargetUnitCaption, "mt"},
                                   {Field::RateUnit, "mt/h"}});
        RecordingMessages messages;
        RunCalculation(sheet, messages);
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_SHEET_EQ(expected, sheet);
    }
}

// The unit is matched letter for letter, so MT, mt with a trailing space and an empty unit all
// fall to m3/h. The captions still take the text as it stands, and the rate stays 100 / 2 = 50
// whatever the unit.
TEST(RunCalculation, RateUnitIsMtPerHourOnlyForExactlyMt) {
    const struct {
        const char* unit;
        const char* rateUnit;
    } cases[] = {{"mt", "mt/h"}, {"m3", "m3/h"}, {"MT", "m3/h"}, {"mt ", "m3/h"}, {"", "m3/h"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        MemorySheet sheet = With(ReadySheet(), {{Field::Unit, c.unit}});
        RecordingMessages messages;
        RunCalculation(sheet, messages);
        EXPECT_EQ(sheet.text(Field::CurrentUnitCaption), c.unit);
        EXPECT_EQ(sheet.text(Field::TargetUnitCaption), c.unit);
        EXPECT_EQ(sheet.text(Field::RateUnit), c.rateUnit);
        EXPECT_EQ(sheet.text(Field::Rate), "50");
    }
}

TEST(RunCalculation, WithoutAModeWritesNoRateAndShowsNothing) {
    for (const char* caption : {"", "on board after loading", "On board after loading "}) {
        SCOPED_TRACE(caption);
        MemorySheet sheet = With(ReadySheet(), {{Field::TargetCaption, caption}});
        // With time to go on, a missing mode still shows no message. Set before the copy below, so
        // that both sheets carry the switch.
        sheet.setTimeToGoOn(true);
        // Both decimal times are written although no rate follows: a caption that matches neither
        // mode stops the rate, not the time conversion before it.
        const MemorySheet expected = With(sheet, {{Field::CurrentUnitCaption, "mt"},
                                                  {Field::TargetUnitCaption, "mt"},
                                                  {Field::RateUnit, "mt/h"},
                                                  {Field::PreviousTimeDecimal, "8"},
                                                  {Field::CurrentTimeDecimal, "10"}});
        RecordingMessages messages;
        RunCalculation(sheet, messages);
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_SHEET_EQ(expected, sheet);
    }
}

// Each failing stage shows its one message; what it wrote before stays, nothing after is touched.
TEST(RunCalculation, EachFailureShowsItsMessageAndLeavesLaterFieldsOld) {
    // Written before the check for empty fields, so they stand in the results of every case, even
    // with an empty hour.
    const Changes captions = {{Field::CurrentUnitCaption, "mt"},
                              {Field::TargetUnitCaption, "mt"},
                              {Field::RateUnit, "mt/h"}};
    // The current time is converted first: a bad previous minute leaves this field new and the
    // previous decimal time old.
    const Changes currentTime = {{Field::CurrentTimeDecimal, "10"}};
    const Changes bothTimes = {{Field::CurrentTimeDecimal, "10"},
                               {Field::PreviousTimeDecimal, "8"}};
    // 500 down to the ready sheet's 300 in two hours gives 100. In this mode a bad quantity, equal
    // times and a rate too large share one message, "Enter Previous Time.", where loading tells
    // "Enter Quantity" from "Enter Time."
    const Changes discharging = {{Field::TargetCaption, "On board after discharging"},
                                 {Field::PreviousOnBoard, "500"}};
    // Both times become 8. Equal times are not taken for a whole day: the zero difference ends in
    // a message, not in a rate of 100 / 24.
    const Changes sameTimes = {{Field::CurrentHour, "08"}};
    // Valid figures for the conversion. The Rate=0 cases use them too, so that an unchanged Vcf
    // there shows the message stopped the run before the conversion.
    const Changes convert = {{Field::Density, "0.8500"}, {Field::Temperature, "25.0"}};
    // 1E308 moved in 2.0833 hours: the rate is 4.8E+307, which cannot be scaled to one decimal.
    const Changes rounding = {
        {Field::PreviousHour, "16"},           {Field::PreviousMinute, "57"},
        {Field::PreviousOnBoard, "34866.018"}, {Field::CurrentHour, "19"},
        {Field::CurrentMinute, "02"},          {Field::CurrentOnBoard, "-1E308"}};
    // 19 + 2 / 60 and 16 + 57 / 60, to 15 digits. Rate keeps its old text, as it is written only
    // after the rounding succeeds.
    const Changes roundingTimes = {{Field::CurrentTimeDecimal, "19.0333333333333"},
                                   {Field::PreviousTimeDecimal, "16.95"}};
    struct Case {
        const char* name;
        // Applied in order, a later set winning: with discharging and then rounding, the previous
        // quantity is 34866.018, not 500.
        std::vector<Changes> inputs;
        // Decides whether a rate shown as 0 matters: 200 to 200.04 in two hours is 0.02, shown as
        // 0. When on, that ends in Rate=0, and a target quantity is needed as well; when off, the
        // run goes on to the conversion.
        bool timeToGo;
        // An empty density asks for the figures, while abc gives xxx. So does overflow: 1E306 in
        // two hours is 5E+305, and divided by the density 0.85 it is 5.88E+305; the converted
        // rate, close to that, passes the largest double, about 1.8E+308, once multiplied by a
        // thousand. It stays unwritten, though Rate, Vcf and RateAt15 are new.
        bool convertOn;
        const char* message;  // nullptr: no message
        // What the stages passed have written; a field not listed must keep its input value.
        std::vector<Changes> results;
    };
    // An empty field and a blank one differ: the empty one asks for the last time and quantity,
    // while a single space passes that check and fails as a number. Numbers beyond a double fail
    // like text: 1E999 as an hour, 1E308 minus -1E308 as the quantity moved, or 1E308 moved in one
    // minute, a rate of 6E+309.
    const Case cases[] = {
        {"current hour empty",
         {{{Field::CurrentHour, ""}}},
         false,
         false,
         "Enter The Last Time & Quantity",
         {captions}},
        {"current minute empty",
         {{{Field::CurrentMinute, ""}}},
         false,
         false,
         "Enter The Last Time & Quantity",
         {captions}},
        {"current quantity empty",
         {{{Field::CurrentOnBoard, ""}}},
         false,
         false,
         "Enter The Last Time & Quantity",
         {captions}},
        {"previous hour empty",
         {{{Field::PreviousHour, ""}}},
         false,
         false,
         "Enter The Last Time & Quantity",
         {captions}},
        {"previous minute empty",
         {{{Field::PreviousMinute, ""}}},
         false,
         false,
         "Enter The Last Time & Quantity",
         {captions}},
        {"previous quantity empty",
         {{{Field::PreviousOnBoard, ""}}},
         false,
         false,
         "Enter The Last Time & Quantity",
         {captions}},
        {"current hour not a number",
         {{{Field::CurrentHour, "abc"}}},
         false,
         false,
         "Enter The Last Time.",
         {captions}},
        {"current minute blank",
         {{{Field::CurrentMinute, " "}}},
         false,
         false,
         "Enter The Last Time.",
         {captions}},
        {"current hour too large",
         {{{Field::CurrentHour, "1E999"}}},
         false,
         false,
         "Enter The Last Time.",
         {captions}},
        {"previous minute not a number",
         {{{Field::PreviousMinute, "x"}}},
         false,
         false,
         "Enter Previous Time.",
         {captions, currentTime}},
        {"loading: current quantity not a number",
         {{{Field::CurrentOnBoard, "abc"}}},
         false,
         false,
         "Enter Quantity",
         {captions, bothTimes}},
        {"loading: comma decimal",
         {{{Field::PreviousOnBoard, "1,5"}}},
         false,
         false,
         "Enter Quantity",
         {captions, bothTimes}},
        {"loading: quantity moved overflows",
         {{{Field::CurrentOnBoard, "1E308"}, {Field::PreviousOnBoard, "-1E308"}}},
         false,
         false,
         "Enter Quantity",
         {captions, bothTimes}},
        {"loading: equal times",
         {sameTimes},
         false,
         false,
         "Enter Time.",
         {captions, {{Field::CurrentTimeDecimal, "8"}, {Field::PreviousTimeDecimal, "8"}}}},
        {"loading: rate overflows",
         {{{Field::PreviousOnBoard, "0"},
           {Field::CurrentOnBoard, "1E308"},
           {Field::CurrentHour, "08"},
           {Field::CurrentMinute, "01"}}},
         false,
         false,
         "Enter Time.",
         {captions,
          {{Field::CurrentTimeDecimal, "8.01666666666667"}, {Field::PreviousTimeDecimal, "8"}}}},
        {"discharging: the rate is finite, ten times it is not",
         {discharging, rounding},
         false,
         false,
         "Enter Previous Time.",
         {captions, roundingTimes}},
        {"loading: the rate is finite, ten times it is not",
         {rounding},
         false,
         false,
         "Enter Time.",
         {captions, roundingTimes}},
        {"discharging: current quantity not a number",
         {discharging, {{Field::CurrentOnBoard, "abc"}}},
         false,
         false,
         "Enter Previous Time.",
         {captions, bothTimes}},
        {"discharging: equal times",
         {discharging, sameTimes},
         false,
         false,
         "Enter Previous Time.",
         {captions, {{Field::CurrentTimeDecimal, "8"}, {Field::PreviousTimeDecimal, "8"}}}},
        {"loading: rate shown as 0 with time to go",
         {convert, {{Field::CurrentOnBoard, "200.04"}}},
         true,
         true,
         "Rate=0",
         {captions, bothTimes, {{Field::Rate, "0"}}}},
        {"discharging: rate shown as 0 with time to go",
         {convert, discharging, {{Field::CurrentOnBoard, "499.95"}}},
         true,
         true,
         "Rate=0",
         {captions, bothTimes, {{Field::Rate, "0"}}}},
        {"rate shown as 0 without time to go: no message, the conversion runs",
         {convert, {{Field::CurrentOnBoard, "200.04"}}},
         false,
         true,
         nullptr,
         {captions,
          bothTimes,
          {{Field::Rate, "0"},
           {Field::Vcf, "0.9917"},
           {Field::RateAt15, "0"},
           {Field::ConvertedRate, "0"},
           {Field::ConvertedUnit, "m3/h"}}}},
        {"loading: no target for the time to go",
         {{{Field::TargetOnBoard, ""}}},
         true,
         false,
         "Enter Quantity After Loading.",
         {captions, bothTimes, {{Field::Rate, "50"}}}},
        {"discharging: target not a number",
         {discharging, {{Field::TargetOnBoard, "abc"}}},
         true,
         false,
         "Enter Quantity After Discharging.",
         {captions, bothTimes, {{Field::Rate, "100"}}}},
        {"conversion without a density",
         {{{Field::Temperature, "25.0"}}},
         false,
         true,
         "Enter Temperature & Density.",
         {captions, bothTimes, {{Field::Rate, "50"}}}},
        {"conversion: the converted rate is finite, a thousand times it is not",
         {convert, {{Field::PreviousOnBoard, "0"}, {Field::CurrentOnBoard, "1E306"}}},
         false,
         true,
         "xxx",
         {captions,
          bothTimes,
          {{Field::Rate, "5E+305"},
           {Field::Vcf, "0.9917"},
           {Field::RateAt15, "5.88235294117647E+305"}}}},
        {"conversion with a density that is not a number",
         {{{Field::Density, "abc"}, {Field::Temperature, "25.0"}}},
         false,
         true,
         "xxx",
         {captions, bothTimes, {{Field::Rate, "50"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySheet sheet = ReadySheet();
        for (const Changes& inputs : c.inputs) {
            sheet = Apply(sheet, inputs);
        }
        // Both switches are set before the expected sheet is copied, so that only the listed
        // results can make the two differ.
        sheet.setTimeToGoOn(c.timeToGo);
        sheet.setConvertOn(c.convertOn);
        MemorySheet expected = sheet;
        for (const Changes& results : c.results) {
            expected = Apply(expected, results);
        }
        RecordingMessages messages;
        RunCalculation(sheet, messages);
        // The whole list is compared, so a second message after the first failure would be caught
        // too.
        EXPECT_EQ(messages.boxes, c.message ? std::vector<Box>{Ok(c.message)} : std::vector<Box>{});
        EXPECT_SHEET_EQ(expected, sheet);
    }
}

}  // namespace
}  // namespace ladomer::core
