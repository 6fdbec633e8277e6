// Fuzzes the number text rules. The input bytes are a field's text for StrictNumber and
// LeadingNumber, each checked against a reading of the grammar here and the C library's
// correctly rounded strtod; the first eight bytes, and the text's own value when it has one,
// are a double for NumberText (checked against printf's 15-digit rounding and read back by
// StrictNumber), RoundHalfEven at the decimals the program uses (failing where the scaled
// value overflows), and WholePart.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ladomer/core/number_text.h"

namespace {

using ladomer::core::LeadingNumber;
using ladomer::core::NumberFailure;
using ladomer::core::NumberText;
using ladomer::core::RoundHalfEven;
using ladomer::core::StrictNumber;
using ladomer::core::WholePart;

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "FAULT: %s for \"%.*s\"\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

void Expect(bool ok, const char* what, std::string_view text) {
    if (!ok) {
        Fail(what, text);
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of `s` that is a number by the grammar (sign, digits with an
// optional "." and at least one digit, optional exponent of "E"/"e", sign and digits); 0 when
// no prefix is.
std::size_t LongestNumber(std::string_view s) {
    std::size_t i = 0;
    std::size_t accepted = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    bool digits = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        digits = true;
        accepted = i + 1;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits) {
            accepted = i;
        }
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            digits = true;
            accepted = i + 1;
        }
    }
    if (!digits) {
        return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            accepted = i + 1;
        }
    }
    return accepted;
}

enum class Value { Finite, TooLarge };

// The double nearest to a text that the grammar accepts, by the C library.
Value ReferenceValue(std::string_view number, double& out) {
    const std::string copy(number);
    errno = 0;
    out = std::strtod(copy.c_str(), nullptr);
    return errno == ERANGE && std::isinf(out) ? Value::TooLarge : Value::Finite;
}

bool StrictAccepts(std::string_view text, double& out) {
    try {
        out = StrictNumber(text);
        return true;
    } catch (const NumberFailure&) {
        return false;
    }
}

void CheckTextRules(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    const std::string_view trimmed = text.substr(begin, end - begin);
    const bool grammar = !trimmed.empty() && LongestNumber(trimmed) == trimmed.size();

    double strict = 0.0;
    const bool accepted = StrictAccepts(text, strict);
    if (!grammar) {
        Expect(!accepted, "StrictNumber accepted a text outside the grammar", text);
    } else {
        double expected = 0.0;
        if (ReferenceValue(trimmed, expected) == Value::TooLarge) {
            Expect(!accepted, "StrictNumber accepted a value too large for a double", text);
        } else {
            Expect(accepted, "StrictNumber refused a number", text);
            Expect(strict == expected, "StrictNumber is not the nearest double", text);
        }
    }

    std::size_t start = 0;
    while (start < text.size() &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
        ++start;
    }
    const std::string_view rest = text.substr(start);
    const std::size_t length = LongestNumber(rest);
    const double leading = LeadingNumber(text);
    if (length == 0) {
        Expect(leading == 0.0, "LeadingNumber is not 0 without a number", text);
    } else {
        double expected = 0.0;
        // What a number too large for a double reads as is the core's own business; it must
        // not be a finite, wrong value.
        if (ReferenceValue(rest.substr(0, length), expected) == Value::TooLarge) {
            Expect(!std::isfinite(leading), "LeadingNumber of a too large number is finite", text);
        } else {
            Expect(leading == expected, "LeadingNumber is not the leading number", text);
        }
    }
    if (accepted) {
        Expect(leading == strict, "LeadingNumber and StrictNumber differ on a number", text);
    }
}

// The text NumberText must give, built from printf's rounding to 15 significant digits.
std::string ExpectedText(double value) {
    if (value == 0.0) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const char* e = std::strchr(buffer, 'e');
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, static_cast<std::size_t>(e - (buffer + 2)));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(e + 1);
    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            digits.resize(std::max(digits.size(), whole), '0');
            text += digits.substr(0, whole);
            if (digits.size() > whole) {
                text += "." + digits.substr(whole);
            }
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

template <class F>
bool Throws(F&& f) {
    try {
        f();
        return false;
    } catch (const NumberFailure&) {
        return true;
    }
}

void CheckDouble(double value) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.17g", value);
    if (!std::isfinite(value)) {
        Expect(Throws([&] { NumberText(value); }), "NumberText of a non-finite value", shown);
        Expect(Throws([&] { RoundHalfEven(value, 1); }), "RoundHalfEven of a non-finite value",
               shown);
        Expect(Throws([&] { WholePart(value); }), "WholePart of a non-finite value", shown);
        return;
    }

    const std::string text = NumberText(value);
    Expect(text == ExpectedText(value), "NumberText is not the 15-digit text", shown);
    double back = 0.0;
    double expected = 0.0;
    if (ReferenceValue(text, expected) == Value::TooLarge) {
        Expect(!StrictAccepts(text, back), "StrictNumber read a text beyond the double range",
               text);
    } else {
        Expect(StrictAccepts(text, back), "StrictNumber refused NumberText's text", text);
        Expect(back == expected, "StrictNumber reads NumberText's text as another double", text);
        Expect(NumberText(back) == text, "NumberText of the read-back value differs", text);
    }

    for (const int decimals : {0, 1, 3, 4}) {
        const double unit = std::pow(10.0, -decimals);
        const double scale = std::pow(10.0, decimals);
        const double scaled = value * scale;
        if (!std::isfinite(scaled)) {
            Expect(Throws([&] { RoundHalfEven(value, decimals); }),
                   "RoundHalfEven of a value that overflows once scaled", shown);
            continue;
        }
        const double rounded = RoundHalfEven(value, decimals);
        Expect(std::isfinite(rounded), "RoundHalfEven is not finite", shown);
        // Half a unit of the last place, plus the ulp or two that scaling and unscaling cost.
        const double slack = std::ldexp(std::fabs(value) + unit, -51);
        Expect(std::fabs(rounded - value) <= 0.5 * unit + slack,
               "RoundHalfEven moved the value more than half a unit", shown);
        Expect(RoundHalfEven(rounded, decimals) == rounded, "RoundHalfEven is not idempotent",
               shown);
        // A multiple of 2^-n has at most n decimals, so it is its own rounding.
        const double halves = std::ldexp(value, decimals);
        Expect(halves != std::floor(halves) || rounded == value,
               "RoundHalfEven changed a value that has no more decimals", shown);
        if (std::fabs(value) < 1e15 && std::fma(value, scale, -scaled) == 0.0 &&
            scaled - std::floor(scaled) == 0.5) {
            const double whole = std::nearbyint(rounded * scale);
            Expect(std::fmod(whole, 2.0) == 0.0, "RoundHalfEven sent an exact half to odd", shown);
        }
    }

    const double whole = WholePart(value);
    Expect(whole == std::floor(whole) && (whole == value || (whole < value && whole + 1.0 > value)),
           "WholePart is not the greatest whole number not above the value", shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckTextRules(text);
    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        CheckDouble(value);
    }
    double value = 0.0;
    if (StrictAccepts(text, value)) {
        CheckDouble(value);
    }
    return 0;
}
