/*
 * Drives EnterNextTime with scripted answers and a recording log, then checks the boxes shown, the
 * log calls and the whole sheet. The command refuses empty inputs, asks its question, unlocks the
 * previous reading and changes the caption, shows the log, prints a spacer and an entry line,
 * moves the current reading to the previous one and hides the log. That order matters when the log
 * throws, because the changes made up to then remain. The tests cover a first entry, the text of
 * the line, refusals, repeated use and a failure at each log call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "ladomer/core/commands.h"

namespace ladomer::core {
namespace {

using namespace ladomer::core::fixtures;

// Compared character for character with the box the command shows, so its wording must change
// together with the command's.
const char* const kQuestion = "The Last Time Will Be Added To Log. Are You Agree?";

Box Question() {
    return {kQuestion, "Ladomer", true};
}

// The sheet at program start with a start reading typed in.
MemorySheet StartSheet() {
    return With(
        MemorySheet(),
        {{Field::CurrentHour, "08"}, {Field::CurrentMinute, "00"}, {Field::CurrentOnBoard, "200"}});
}

// The sheet after a confirmed entry: unlocked, "Last time", the current reading moved to the
// previous one and emptied.
MemorySheet Entered(MemorySheet sheet) {
    sheet.setPreviousLocked(false);
    // The list copies the current texts before With sets a field, so emptying the current reading
    // cannot empty the previous one. For the start sheet this gives previous 08:00 with 200 and
    // three empty inputs.
    return With(sheet, {{Field::CurrentTimeCaption, "Last time"},
                        {Field::PreviousHour, sheet.text(Field::CurrentHour)},
                        {Field::PreviousMinute, sheet.text(Field::CurrentMinute)},
                        {Field::PreviousOnBoard, sheet.text(Field::CurrentOnBoard)},
                        {Field::CurrentHour, ""},
                        {Field::CurrentMinute, ""},
                        {Field::CurrentOnBoard, ""}});
}

TEST(EnterNextTime, FirstUseLogsTheStartReadingAndMakesItThePrevious) {
    MemorySheet sheet = StartSheet();
    // Must be taken before the command runs, since afterwards the current fields it reads from are
    // empty.
    const MemorySheet expected = Entered(sheet);
    RecordingMessages messages;
    messages.answers = {true};
    RecordingLog log;
    EnterNextTime(sheet, messages, log);
    EXPECT_EQ(messages.boxes, std::vector<Box>{Question()});
    // The rate piece is empty, so the second gap is followed by the rate unit.
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "show", "line: ", "line:08:00       200mt       mt/h", "hide"}));
    EXPECT_SHEET_EQ(expected, sheet);
}

// Nothing is parsed or padded: "8" and "5" give "8:5", and minute "99" passes. A unit other than
// exactly "mt" is printed as "m3", including "MT", "m3 " and "". Blanks count as input: the eight
// spaces before "mt" are the gap of seven and the blank quantity.
TEST(EnterNextTime, LogsTheTextsAsTheyStand) {
    const struct {
        const char* hour;
        const char* minute;
        const char* onBoard;
        const char* unit;
        const char* rate;
        const char* line;
    } cases[] = {
        {"08", "30", "950", "mt", "41.5", "08:30       950mt       41.5mt/h"},
        {"8", "5", "75", "m3", "12", "8:5       75m3       12m3/h"},
        {"8", "5", "75", "MT", "12", "8:5       75m3       12m3/h"},
        {"8", "5", "75", "m3 ", "12", "8:5       75m3       12m3/h"},
        {"8", "5", "75", "", "12", "8:5       75m3       12m3/h"},
        {"  ", " ", " ", "mt", "old",
         "  : "
         "        mt       oldmt/h"},  // blanks are not empty
        {"75", "99", "\xC3\xA9t\xC3\xA9", "mt", "", "75:99       \xC3\xA9t\xC3\xA9mt       mt/h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MemorySheet sheet = With(ReadySheet(), {{Field::CurrentHour, c.hour},
                                                {Field::CurrentMinute, c.minute},
                                                {Field::CurrentOnBoard, c.onBoard},
                                                {Field::Unit, c.unit},
                                                {Field::Rate, c.rate}});
        const MemorySheet expected = Entered(sheet);
        RecordingMessages messages;
        messages.answers = {true};
        RecordingLog log;
        EnterNextTime(sheet, messages, log);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(log.events, (std::vector<std::string>{
                                  "show", "line: ", std::string("line:") + c.line, "hide"}));
        EXPECT_SHEET_EQ(expected, sheet);
    }
}

// The three inputs are checked before the question, so a refused entry shows one OK box and leaves
// the scripted answer unused. The start message needs the caption with its trailing blank; "Start
// Time" without it falls through to the message for later entries.
TEST(EnterNextTime, AnEmptyInputOrNoChangesNothing) {
    const struct {
        const char* name;
        MemorySheet sheet;
        const char* message;  // nullptr: the question is asked and answered No
    } cases[] = {
        {"no start hour", With(StartSheet(), {{Field::CurrentHour, ""}}),
         "Enter Start Time & Quantity"},
        {"no start minute", With(StartSheet(), {{Field::CurrentMinute, ""}}),
         "Enter Start Time & Quantity"},
        {"no start quantity", With(StartSheet(), {{Field::CurrentOnBoard, ""}}),
         "Enter Start Time & Quantity"},
        {"caption without its trailing blank",
         With(StartSheet(),
              {{Field::CurrentOnBoard, ""}, {Field::CurrentTimeCaption, "Start Time"}}),
         "Enter The Last Time & Quantity"},
        {"no last quantity", With(ReadySheet(), {{Field::CurrentOnBoard, ""}}),
         "Enter The Last Time & Quantity"},
        {"answered No", StartSheet(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySheet sheet = c.sheet;
        RecordingMessages messages;
        messages.answers = {false};
        RecordingLog log;
        EnterNextTime(sheet, messages, log);
        // Comparing the whole list also proves that no second box follows the message or the No.
        EXPECT_EQ(messages.boxes, std::vector<Box>{c.message ? Ok(c.message) : Question()});
        EXPECT_TRUE(log.events.empty());
        EXPECT_SHEET_EQ(c.sheet, sheet);
    }
}

TEST(EnterNextTime, EachUseAddsTwoLinesAndASecondUseNeedsNewInputs) {
    MemorySheet sheet = StartSheet();
    RecordingMessages messages;
    // Two answers serve three calls because the middle one stops at its empty inputs without
    // asking. A question there would use up the second answer and leave the third call without
    // one.
    messages.answers = {true, true};
    RecordingLog log;
    EnterNextTime(sheet, messages, log);
    EnterNextTime(sheet, messages, log);  // the inputs are empty now
    // Refills just what the first entry emptied, plus a rate. Unit and previous reading stay, so
    // the new line ends in "50mt/h" where the first ended in "mt/h".
    sheet = With(sheet, {{Field::CurrentHour, "10"},
                         {Field::CurrentMinute, "00"},
                         {Field::CurrentOnBoard, "300"},
                         {Field::Rate, "50"}});
    EnterNextTime(sheet, messages, log);
    EXPECT_EQ(messages.boxes,
              (std::vector<Box>{Question(), Ok("Enter The Last Time & Quantity"), Question()}));
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "show", "line: ", "line:08:00       200mt       mt/h", "hide", "show",
                              "line: ", "line:10:00       300mt       50mt/h", "hide"}));
}

// A log window that fails part way: what was done stays done, the rest is skipped, and only a
// failure after the spacer line has a message.
TEST(EnterNextTime, ALogFailureEndsTheCommandWhereItHappens) {
    // The state between the two halves of the command: lock and caption have changed, but the
    // reading has not moved. A failure in show, the spacer or the entry line leaves this sheet.
    MemorySheet unlocked = StartSheet();
    unlocked.setPreviousLocked(false);
    unlocked.setText(Field::CurrentTimeCaption, "Last time");
    const MemorySheet moved = Entered(StartSheet());
    const struct {
        const char* name;
        // Index into the four log calls of one entry: 0 show, 1 spacer, 2 entry line, 3 hide. At 3
        // the reading has already moved, so the sheet equals that of a complete entry although a
        // message is shown.
        int failingCall;
        std::vector<Box> boxes;
        MemorySheet sheet;
    } cases[] = {
        {"showing the window", 0, {Question()}, unlocked},
        {"the spacer line", 1, {Question()}, unlocked},
        {"the entry line", 2, {Question(), Ok("Enter 'mt' or 'm3'.")}, unlocked},
        {"hiding the window", 3, {Question(), Ok("Enter 'mt' or 'm3'.")}, moved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySheet sheet = StartSheet();
        RecordingMessages messages;
        messages.answers = {true};
        RecordingLog log;
        log.failOnCall = c.failingCall;
        // Called without a guard: the command has to catch the log's exception itself, or the test
        // fails here.
        EnterNextTime(sheet, messages, log);
        EXPECT_EQ(messages.boxes, c.boxes);
        EXPECT_SHEET_EQ(c.sheet, sheet);
    }
}

}  // namespace
}  // namespace ladomer::core
