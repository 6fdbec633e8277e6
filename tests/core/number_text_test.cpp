/*
 * Pins down how texts become doubles and doubles become texts, together with the rounding and
 * checked arithmetic between them. StrictNumber accepts a whole text or throws, while
 * LeadingNumber takes what it can from the start and falls back to 0. NumberText must give texts
 * that StrictNumber can read, since results are parsed again. Results outside the double range
 * fail with NumberFailure, but underflow quietly becomes zero.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>
#include <string>

#include "ladomer/core/number_text.h"

namespace ladomer::core {
namespace {

// Spaces may surround the number, digits may be absent on one side of the point, and the exponent
// letter may be in either case. Values are compared exactly, so a result one bit off the nearest
// double fails.
TEST(StrictNumber, AcceptsTheProgramsNumberForms) {
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"12", 12},
        {" 12.5 ", 12.5},
        {"-18.0", -18},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"0.7000", 0.7},
        {"1E-05", 0.00001},
        {"1e+3", 1000},
        {"1.23456789012346E+15", 1.23456789012346e15},
        {"   08", 8},
        {"1" + std::string(300, '0'), 1e300},        // long, still in range
        {"0." + std::string(5000, '0') + "1", 0.0},  // underflow to zero is no failure
        {"-1E-400", -0.0},
        {"0.1000000000000000055511151231257827", 0.1},  // nearest double, any digit count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(StrictNumber(c.text), c.value);
    }
    // Needs its own check because -0.0 == 0.0, so the comparisons above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(StrictNumber("-0")));
}

TEST(StrictNumber, RefusesEverythingElse) {
    // Spaces are the one kind of padding allowed: tab, newline and no-break space are refused. The
    // texts with a zero byte are built with a length, as a plain literal would end at that byte.
    // The 100000 nines are well formed but too large.
    const std::string cases[] = {
        "",
        " ",
        "  ",
        "12a",
        "1.2.3",
        "abc",
        "1E999",
        "-1E999",
        "NaN",
        "nan",
        "inf",
        "-Infinity",
        "0x10",
        "1,5",
        "1 2",
        "+-1",
        "--1",
        ".",
        "-",
        "+",
        "E5",
        "1E",
        "1E+",
        "1e5.5",
        "1d5",
        "\t12",
        "12\n",
        "\xEF\xBC\x91\xEF\xBC\x92" /* full-width digits */,
        "12\xC2\xA0",
        "\xFF\xFE",
        std::string(1, '\0'),
        std::string("1\0", 2),
        std::string(100000, '9'),
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(StrictNumber(text), NumberFailure);
    }
}

TEST(StrictNumber, JudgesTheRangeOfTextsOfMillionsOfDigits) {
    // Two million digits outweigh the written exponent: 1 with these zeros is 1E+2000000, and
    // "e-1500000" leaves 1E+500000, too large in spite of its negative exponent. The small text
    // starts at 1E-2000001 and ends at 1E-500001.
    const std::string zeros(2'000'000, '0');
    // 1E+500000 and 1E-500001: the digits, not the exponent alone, decide the size.
    const std::string tooLarge = "1" + zeros + "e-1500000";
    const std::string tooSmall = "0." + zeros + "1e+1500000";
    EXPECT_THROW(StrictNumber(tooLarge), NumberFailure);
    EXPECT_EQ(LeadingNumber(tooLarge + " h"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(StrictNumber("-" + tooSmall), -0.0);
    EXPECT_EQ(LeadingNumber(tooSmall), 0.0);
    // The same cancelling can land inside the range: 2000000 - 1999990 = 10, so the result must be
    // exactly 1e10 and not a failure.
    EXPECT_EQ(StrictNumber("1" + zeros + "e-1999990"), 1e10);
    // Exponents far beyond any digit count saturate without wrapping round.
    EXPECT_THROW(StrictNumber("1e" + std::string(40, '9')), NumberFailure);
    EXPECT_EQ(StrictNumber("1e-" + std::string(40, '9')), 0.0);
    // The exponent is two above the largest signed 64-bit value, and the two decimals bring it
    // back to exactly that value. If it wrapped to a negative number on the way, the text would
    // read as zero and not fail.
    EXPECT_THROW(StrictNumber("0.01e9223372036854775809"), NumberFailure);
}

// The longest valid start counts. An exponent without digits is dropped, so "1E+x" gives 1, and
// "1e3e4" stops after 1000. Unlike StrictNumber it also skips leading tabs and newlines.
TEST(LeadingNumber, ReadsTheNumberAtTheStartAndNeverFails) {
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"12.5abc", 12.5},
        {"abc", 0},
        {"", 0},
        {"1.5E-05", 0.000015},
        {"-3.5 h", -3.5},
        {" \t\n7x", 7},
        {"1E", 1},
        {"1E+x", 1},
        {"1e3e4", 1000},
        {".", 0},
        {"-.5.", -0.5},
        {"1,5", 1},
        {"0x10", 0},
        {"NaN", 0},
        {" 2 3", 2},
        {"1..2", 1},
        {"\xFF", 0},
        {"+", 0},
        {"10.3333333333333", 10.3333333333333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingNumber(c.text), c.value);
    }
    // Too large for a double: infinite, so any checked arithmetic on it fails its step.
    EXPECT_EQ(LeadingNumber("1E999 h"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(LeadingNumber("-1E999"), -std::numeric_limits<double>::infinity());
    // Shows where an oversized reading is caught: LeadingNumber lets the infinity through and the
    // next checked operation throws.
    EXPECT_THROW(Add(LeadingNumber("1E999"), 1), NumberFailure);
}

// Plain notation runs from 0.0001 up to below 1E+15; outside it the exponent has a sign and at
// least two digits. The choice follows rounding to fifteen digits: 999999999999999.5 becomes
// 1E+15, so it takes the exponent form.
TEST(NumberText, FifteenDigitsPlainOrExponentAndReadableAgain) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {9.5, "9.5"},
        {10, "10"},
        {10 + 20.0 / 60, "10.3333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {999999999999999.5, "1E+15"},  // the rounding carries into the exponent
        {0.000099999999999999999, "0.0001"},
        {1.5e-7, "1.5E-07"},
        {-0.0, "0"},
        {0.0, "0"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {100, "100"},
        {1e14, "100000000000000"},
        {588.2352941176470, "588.235294117647"},
        {-1234.5, "-1234.5"},
        {1e100, "1E+100"},
        {-1.25e-100, "-1.25E-100"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = NumberText(c.value);
        EXPECT_EQ(text, c.text);
        // Asks just for a readable text, not the same value: 1.0 / 3 comes back as
        // 0.333333333333333, which is a different double.
        EXPECT_NO_THROW(StrictNumber(text));  // the program parses its own results again
    }
    // -0.04 scales to -0.4 and rounds to negative zero, which must not appear as "-0".
    EXPECT_EQ(NumberText(RoundHalfEven(-0.04, 1)), "0");
    EXPECT_THROW(NumberText(std::numeric_limits<double>::infinity()), NumberFailure);
    EXPECT_THROW(NumberText(std::numeric_limits<double>::quiet_NaN()), NumberFailure);
}

// The value is multiplied by a power of ten, rounded to a whole number with halves to even, and
// divided back. So 12.25 becomes 122.5, then 122, then 12.2, while 12.75 becomes 127.5, then 128,
// then 12.8.
TEST(RoundHalfEven, RoundsOnTheScaledValueWithHalvesToEven) {
    const struct {
        double value;
        int decimals;
        double rounded;
    } cases[] = {
        {2.25, 1, 2.2},
        {0.125, 2, 0.12},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {12.345, 1, 12.3},
        {12.25, 1, 12.2},
        {12.75, 1, 12.8},
        {2.675, 2, 2.68},  // 267.5 exactly once scaled
        {0.99167184, 4, 0.9917},
        {59.5, 0, 60},
        {1e300, 4, 1e300},
        {-1e300, 3, -1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.rounded);
    }
}

// For example 1000000000000000.5 times 10 should be 10000000000000005, but doubles there are 2
// apart and it becomes ...004. Dividing back would give 1000000000000000.375 in place of the
// original.
TEST(RoundHalfEven, LeavesValuesThatHaveNoMoreDecimalsAlone) {
    // Scaled, these reach 2^53, where the product is no longer exact: rounding it would move
    // values that are already rounded.
    const struct {
        double value;
        int decimals;
    } cases[] = {
        {4169562195969430, 1},    {123456789012345, 4},    {1000000000000000.5, 1},
        {-1000000000000000.5, 1}, {4503599627370495.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::setprecision(17) << c.value << " to " << c.decimals);
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.value);
    }
}

// The limit applies to the scaled value, even where the value itself is an ordinary double: 1e306
// to three decimals needs 1e309, above the maximum of about 1.8e308. Infinity and NaN fail even
// with 0 decimals.
TEST(RoundHalfEven, FailsWhereTheScaledValueOverflows) {
    const double max = std::numeric_limits<double>::max();
    const struct {
        double value;
        int decimals;
    } failing[] = {
        {4.80000000000008e307, 1},
        {-4.80000000000008e307, 1},
        {max, 1},
        {1e306, 3},
        {-1e305, 4},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_THROW(RoundHalfEven(c.value, c.decimals), NumberFailure);
    }
    // Just inside the range the value stands as it is.
    EXPECT_EQ(RoundHalfEven(max, 0), max);
    EXPECT_EQ(RoundHalfEven(max / 10, 1), max / 10);
    // Scaled by 1000 this is -1.7e308, still in range, whereas -1e305 to four decimals above is
    // not.
    EXPECT_EQ(RoundHalfEven(-1.7e305, 3), -1.7e305);
}

// Negative values tell floor from truncation: -2.5 gives -3, where cutting off the decimals would
// give -2.
TEST(WholePart, IsTheFloor) {
    EXPECT_EQ(WholePart(2.7), 2);
    EXPECT_EQ(WholePart(-2.5), -3);
    EXPECT_EQ(WholePart(-0.5), -1);
    EXPECT_EQ(WholePart(3), 3);
    EXPECT_EQ(WholePart(1e300), 1e300);
}

// An infinite or NaN result throws, whichever operation produced it: 1e300 / 1e-300 fails as
// surely as 1 / 0. A product of 1e-400 is below the smallest double and passes as 0.
TEST(CheckedArithmetic, FailsOnDivisionByZeroOverflowAndInvalidButNotUnderflow) {
    EXPECT_THROW(Divide(1, 0), NumberFailure);
    EXPECT_THROW(Divide(-1, 0), NumberFailure);
    EXPECT_THROW(Divide(0, 0), NumberFailure);
    EXPECT_THROW(Multiply(1e200, 1e200), NumberFailure);
    EXPECT_THROW(Add(DBL_MAX, DBL_MAX), NumberFailure);
    EXPECT_THROW(Subtract(-DBL_MAX, DBL_MAX), NumberFailure);
    EXPECT_THROW(Divide(1e300, 1e-300), NumberFailure);
    EXPECT_EQ(Multiply(1e-200, 1e-200), 0.0);
    EXPECT_EQ(Divide(1e-300, 1e300), 0.0);
    EXPECT_EQ(Add(0.5, 0.25), 0.75);
}

}  // namespace
}  // namespace ladomer::core
