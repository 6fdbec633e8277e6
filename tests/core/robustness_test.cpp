#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures.h"
#include "ladomer/core/command_fields.h"
#include "ladomer/core/commands.h"

namespace ladomer::core {
namespace {

using namespace ladomer::core::fixtures;
using ::testing::IsEmpty;

const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = {
        "",
        " ",
        "  ",
        std::string(1 << 20, '9'),
        "1" + std::string(400, '0'),
        "0." + std::string(400, '0') + "1",
        "\xC3\xA9",
        "\xFF\xFE",
        std::string(1, '\0'),
        "NaN",
        "inf",
        "-inf",
        "0x10",
        "1,5",
        "-0",
        "1E999",
        "-1E999",
        "1E-999",
        "1E308",
        "-1E308",
        "1.79769313486232E+308",
        "4.9E-324",
        "\t1",
        "1e",
        "+",
        ".",
    };
    return texts;
}

// The fields outside `written` that differ between the two sheets, by name.
std::vector<std::string_view> ChangedOutside(const MemorySheet& before, const MemorySheet& after,
                                             std::span<const Field> written) {
    std::vector<std::string_view> changed;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        if (std::ranges::find(written, field) == written.end() &&
            before.text(field) != after.text(field)) {
            changed.push_back(FieldName(field));
        }
    }
    return changed;
}

// Every field a stage of Calculate may write.
std::vector<Field> CalculatedFields() {
    std::vector<Field> fields;
    for (const std::span<const Field> stage : kCalculateStages) {
        fields.insert(fields.end(), stage.begin(), stage.end());
    }
    return fields;
}

// A whole Calculate, both boxes ticked, runs every stage: each field they declare is written,
// so a result declared but computed by no stage is found.
TEST(Commands, AWholeCalculationWritesEveryFieldItsStagesDeclare) {
    MemorySheet sheet = With(ReadySheet(), {{Field::TargetCaption, "On board after loading"},
                                            {Field::TargetOnBoard, "1000"},
                                            {Field::Density, "0.8500"},
                                            {Field::Temperature, "25.0"}});
    sheet.setTimeToGoOn(true);
    sheet.setConvertOn(true);
    const MemorySheet before = sheet;
    RecordingMessages messages;
    RunCalculation(sheet, messages);
    EXPECT_THAT(messages.boxes, IsEmpty());
    for (const Field field : CalculatedFields()) {
        EXPECT_NE(sheet.text(field), before.text(field)) << FieldName(field) << " is not written";
    }
}

// Every command, with every option on, in both modes, with any text in any one field: nothing
// escapes, the officer sees at most one message, and no field changes but those the command's
// stages write.
TEST(Commands, AnyTextInAnyFieldGivesAtMostOneMessage) {
    const std::vector<Field> calculated = CalculatedFields();
    for (const char* mode : {"On board after loading", "On board after discharging"}) {
        MemorySheet base = With(ReadySheet(), {{Field::TargetCaption, mode},
                                               {Field::TargetOnBoard, "1000"},
                                               {Field::Density, "0.8500"},
                                               {Field::Temperature, "25.0"},
                                               {Field::Rate, "50"}});
        base.setTimeToGoOn(true);
        base.setConvertOn(true);
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const auto field = static_cast<Field>(i);
            for (const std::string& text : HostileTexts()) {
                SCOPED_TRACE(testing::Message() << mode << ", " << FieldName(field) << " = \""
                                                << text.substr(0, 24) << "\"");
                MemorySheet sheet = base;
                sheet.setText(field, text);
                const MemorySheet typed = sheet;
                RecordingMessages messages;
                RunCalculation(sheet, messages);
                EXPECT_LE(messages.boxes.size(), 1u);
                EXPECT_THAT(ChangedOutside(typed, sheet, calculated), IsEmpty());

                const MemorySheet calculatedSheet = sheet;
                RecordingLog log;
                messages.boxes.clear();
                messages.answers = {true};
                EnterNextTime(sheet, messages, log);
                EXPECT_LE(messages.okCount(), 1u);
                EXPECT_THAT(ChangedOutside(calculatedSheet, sheet, kEnterNextTimeFields),
                            IsEmpty());
            }
        }
    }
}

}  // namespace
}  // namespace ladomer::core
