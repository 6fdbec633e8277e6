/*
 * Checks that reading and writing numbers ignores the process locale, by running the number
 * functions and a full calculation under a locale with a decimal comma. The fixture builds that
 * locale, switches to it before the test body and switches back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures.h"
#include "ladomer/core/commands.h"
#include "ladomer/core/number_text.h"

namespace ladomer::core {
namespace {

using namespace ladomer::core::fixtures;

// Makes a German locale, whose decimal separator is ",", in a folder of the test's own and
// switches the whole process to it.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = ::testing::TempDir() + "ladomer-comma-locale-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_);
        const std::string command = "localedef -i de_DE -f UTF-8 " + dir_ + "/de_DE.UTF-8";
        ASSERT_EQ(std::system(command.c_str()), 0) << "needs the locales package";
        ::setenv("LOCPATH", dir_.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        // Without this check a locale that still used the point would let the test pass while
        // proving nothing.
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }
    // Runs even when an assertion in SetUp failed, so it must cope with a half-made setup; the
    // error code keeps a failed removal from throwing.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string dir_;
};

TEST_F(CommaLocale, NumbersStillUseThePoint) {
    EXPECT_EQ(StrictNumber("12.5"), 12.5);
    EXPECT_THROW(StrictNumber("12,5"), NumberFailure);
    EXPECT_EQ(LeadingNumber("1,5"), 1.0);
    EXPECT_EQ(NumberText(10 + 20.0 / 60), "10.3333333333333");
    EXPECT_EQ(NumberText(1.5e-7), "1.5E-07");

    // The rate is (1200 - 200) / (10 - 8) = 500, which then converts to 593.159.
    MemorySheet sheet = With(ReadySheet(), {{Field::Density, "0.8500"},
                                            {Field::Temperature, "25.0"},
                                            {Field::CurrentOnBoard, "1200"}});
    sheet.setConvertOn(true);
    RecordingMessages messages;
    RunCalculation(sheet, messages);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(sheet.text(Field::Rate), "500");
    EXPECT_EQ(sheet.text(Field::ConvertedRate), "593.159");
}

}  // namespace
}  // namespace ladomer::core
