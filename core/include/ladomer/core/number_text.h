// The number text rules shared by every command: how a field's text becomes a number
// (StrictNumber, LeadingNumber), how a number becomes the text a field shows (NumberText),
// the two roundings (RoundHalfEven, WholePart) and checked double arithmetic. Every figure on
// the sheet passes through these texts, so later steps always work with the value as shown.
// The decimal point is always "."; the user's locale never changes any of these rules.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ladomer::core {

/// Raised when a text is not a number or an arithmetic operation has no usable result
/// (division by zero, overflow, invalid operation). Fails the calling step.
class NumberFailure : public std::runtime_error {
public:
    NumberFailure() : std::runtime_error("not a number") {}
};

/// The whole text as a number: optional blanks, sign, digits with an optional ".", optional
/// exponent. Throws NumberFailure for anything else, the empty text and out-of-range values
/// included.
double StrictNumber(std::string_view text);

/// The number at the start of the text (after leading blanks); 0 when there is none. Never fails.
double LeadingNumber(std::string_view text) noexcept;

/// Display text with at most 15 significant digits, no trailing zeros, exponent form outside
/// 1E-04 up to below 1E+15 ("0.333333333333333", "10", "1E-05", "1.23456789012346E+15").
/// Throws NumberFailure for an infinity or NaN, which no checked result can be.
std::string NumberText(double value);

/// Rounds to `decimals` places (0 to 22); an exact half of the scaled value goes to the even
/// neighbour. Throws NumberFailure for an infinity or NaN, and when the value times 10^decimals
/// overflows.
double RoundHalfEven(double value, int decimals);

/// The greatest whole number not greater than the value. Throws NumberFailure for an infinity
/// or NaN.
double WholePart(double value);

/// Checked arithmetic: each throws NumberFailure when the result is infinite or not a number.
double Add(double a, double b);
double Subtract(double a, double b);
double Multiply(double a, double b);
double Divide(double a, double b);

}  // namespace ladomer::core
