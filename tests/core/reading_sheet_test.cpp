#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ladomer/core/reading_sheet.h"

namespace ladomer::core {
namespace {

TEST(MemorySheet, StartsWithTheTextsAndStateOfProgramStart) {
    const struct {
        Field field;
        const char* name;
        const char* initial;
    } fields[] = {
        {Field::PreviousHour, "PreviousHour", ""},
        {Field::PreviousMinute, "PreviousMinute", ""},
        {Field::PreviousOnBoard, "PreviousOnBoard", ""},
        {Field::CurrentHour, "CurrentHour", ""},
        {Field::CurrentMinute, "CurrentMinute", ""},
        {Field::CurrentOnBoard, "CurrentOnBoard", ""},
        {Field::CurrentTimeCaption, "CurrentTimeCaption", "Start Time "},
        {Field::Unit, "Unit", "mt"},
        {Field::TargetOnBoard, "TargetOnBoard", ""},
        {Field::TargetCaption, "TargetCaption", ""},
        {Field::TargetUnitCaption, "TargetUnitCaption", ""},
        {Field::CurrentUnitCaption, "CurrentUnitCaption", ""},
        {Field::Temperature, "Temperature", ""},
        {Field::Density, "Density", ""},
        {Field::PreviousTimeDecimal, "PreviousTimeDecimal", "Label20"},
        {Field::CurrentTimeDecimal, "CurrentTimeDecimal", "Label21"},
        {Field::Rate, "Rate", ""},
        {Field::RateUnit, "RateUnit", ""},
        {Field::HoursToGo, "HoursToGo", ""},
        {Field::MinutesToGo, "MinutesToGo", ""},
        {Field::HoursToGoDecimal, "HoursToGoDecimal", "Label42"},
        {Field::CurrentClockDecimal, "CurrentClockDecimal", "Label43"},
        {Field::CompletionHour, "CompletionHour", ""},
        {Field::CompletionMinute, "CompletionMinute", ""},
        {Field::DayNote, "DayNote", ""},
        {Field::TimeToGoCaption, "TimeToGoCaption", "Label40"},
        {Field::CompletionCaption, "CompletionCaption", "Label41"},
        {Field::Vcf, "Vcf", "VCF"},
        {Field::RateAt15, "RateAt15", "15"},
        {Field::ConvertedRate, "ConvertedRate", ""},
        {Field::ConvertedUnit, "ConvertedUnit", ""},
    };
    static_assert(std::size(fields) == kFieldCount);
    const MemorySheet sheet;
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(FieldName(f.field), f.name);
        EXPECT_EQ(InitialText(f.field), f.initial);
        EXPECT_EQ(sheet.text(f.field), f.initial);
    }
    EXPECT_TRUE(sheet.previousLocked());
    EXPECT_FALSE(sheet.convertOn());
    EXPECT_FALSE(sheet.timeToGoOn());
}

TEST(MemorySheet, EqualityCoversEveryTextAndFlag) {
    const MemorySheet start;
    MemorySheet other;
    other.setText(Field::Unit, "mt ");
    EXPECT_FALSE(start == other);
    other.setText(Field::Unit, "mt");
    EXPECT_TRUE(start == other);
    other.setPreviousLocked(false);
    EXPECT_FALSE(start == other);
    MemorySheet ticked;
    ticked.setTimeToGoOn(true);
    EXPECT_FALSE(start == ticked);
}

}  // namespace
}  // namespace ladomer::core
