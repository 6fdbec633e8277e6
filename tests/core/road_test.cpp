#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "ladomer/core/commands.h"

namespace ladomer::core {
namespace {

using namespace ladomer::core::fixtures;

// One reading from entry to the next entry, as the officer meets it: the start reading at
// 08:00 with 200 mt, the next at 10:00 with 300 mt, time to go and conversion ticked.
TEST(RoadOfOneReading, FromTheStartReadingToTheNextEntry) {
    MemorySheet sheet;
    // What the window's Loading selection writes as it opens.
    sheet = With(sheet, {{Field::TargetCaption, "On board after loading"},
                         {Field::TimeToGoCaption, "Time to go"},
                         {Field::CompletionCaption, "Complition at"}});
    RecordingMessages messages;
    RecordingLog log;

    sheet = With(
        sheet,
        {{Field::CurrentHour, "08"}, {Field::CurrentMinute, "00"}, {Field::CurrentOnBoard, "200"}});
    messages.answers = {true};
    EnterNextTime(sheet, messages, log);
    EXPECT_EQ(sheet.text(Field::CurrentTimeCaption), "Last time");
    EXPECT_FALSE(sheet.previousLocked());

    sheet = With(sheet, {{Field::CurrentHour, "10"},
                         {Field::CurrentMinute, "00"},
                         {Field::CurrentOnBoard, "300"},
                         {Field::TargetOnBoard, "1000"},
                         {Field::Density, "0.8500"},
                         {Field::Temperature, "25.0"}});
    sheet.setTimeToGoOn(true);
    sheet.setConvertOn(true);
    RunCalculation(sheet, messages);
    EXPECT_EQ(sheet.text(Field::Rate), "50");

    messages.answers = {true};
    EnterNextTime(sheet, messages, log);

    EXPECT_EQ(messages.boxes,
              (std::vector<Box>{
                  {"The Last Time Will Be Added To Log. Are You Agree?", "Ladomer", true},
                  {"The Last Time Will Be Added To Log. Are You Agree?", "Ladomer", true}}));
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "show", "line: ", "line:08:00       200mt       mt/h", "hide", "show",
                              "line: ", "line:10:00       300mt       50mt/h", "hide"}));
    MemorySheet expected = MemorySheet();
    expected = With(expected, {
                                  {Field::PreviousHour, "10"},
                                  {Field::PreviousMinute, "00"},
                                  {Field::PreviousOnBoard, "300"},
                                  {Field::CurrentTimeCaption, "Last time"},
                                  {Field::TargetOnBoard, "1000"},
                                  {Field::TargetCaption, "On board after loading"},
                                  {Field::TargetUnitCaption, "mt"},
                                  {Field::CurrentUnitCaption, "mt"},
                                  {Field::Temperature, "25.0"},
                                  {Field::Density, "0.8500"},
                                  {Field::PreviousTimeDecimal, "8"},
                                  {Field::CurrentTimeDecimal, "10"},
                                  {Field::Rate, "50"},
                                  {Field::RateUnit, "mt/h"},
                                  {Field::HoursToGo, "14"},
                                  {Field::MinutesToGo, "0"},
                                  {Field::HoursToGoDecimal, "14"},
                                  {Field::CurrentClockDecimal, "10"},
                                  {Field::CompletionHour, "0"},
                                  {Field::CompletionMinute, "0"},
                                  {Field::DayNote, "+1day"},
                                  {Field::TimeToGoCaption, "Time to go"},
                                  {Field::CompletionCaption, "Complition at"},
                                  {Field::Vcf, "0.9917"},
                                  {Field::RateAt15, "58.8235294117647"},
                                  {Field::ConvertedRate, "59.316"},
                                  {Field::ConvertedUnit, "m3/h"},
                              });
    expected.setPreviousLocked(false);
    expected.setTimeToGoOn(true);
    expected.setConvertOn(true);
    EXPECT_SHEET_EQ(expected, sheet);
}

}  // namespace
}  // namespace ladomer::core
