#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "ladomer/core/commands.h"

namespace ladomer::core {
namespace {

using namespace ladomer::core::fixtures;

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

// Every command, with every option on, in both modes, with any text in any one field: nothing
// escapes and the officer sees at most one message.
TEST(Commands, AnyTextInAnyFieldGivesAtMostOneMessage) {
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
                RecordingMessages messages;
                RunCalculation(sheet, messages);
                EXPECT_LE(messages.boxes.size(), 1u);

                RecordingLog log;
                messages.boxes.clear();
                messages.answers = {true};
                EnterNextTime(sheet, messages, log);
                EXPECT_LE(messages.okCount(), 1u);
            }
        }
    }
}

}  // namespace
}  // namespace ladomer::core
