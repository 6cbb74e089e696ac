// The numeric conventions of the program, written once: Int, rounding, int16 fields,
// number text, format patterns and the leading-number value of a text.
// Everything here ignores the user's locale: "." is always the decimal point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// Largest integer not above v (Int(-2.5) = -3).
double Int(double v);

// Nearest integer, a half going to the even neighbour.
double RoundHalfEven(double v);

// round(v) stored into an int16 field; nullopt when it does not fit (the caller reports overflow).
std::optional<std::int16_t> ToInt16(double v);
// As ToInt16, but holds the value at the int16 limits (for values entered in boxes).
std::int16_t ClampToInt16(double v);

// Number text: a leading blank for zero and positive values, "-" for negative ones, no digit
// before the point below 1 (" .05", "-.5"), at most 15 significant digits, trailing zeros
// dropped, exponent form ("1E-05", "1.5E+20") for very small and very large magnitudes.
std::string NumberText(double v);

// A format pattern such as "0.00 ", "0.#0", "00", " #0 ": "0" a digit always written, "#" a digit
// written only when significant, other characters copied; the value is rounded to the pattern's
// decimals and a minus sign stands in front of the whole text.
std::string FormatPattern(double v, std::string_view pattern);

// Leading-number value: blanks skipped wherever they occur, an optional sign, digits with at most
// one ".", an optional exponent ("E" or "D", either case, optional sign and digits); reading stops
// at the first character that does not fit. A text without a number gives 0. A number beyond the
// range of a double gives the largest finite double of its sign (never inf, never NaN); one too
// small gives 0.
double LeadingNumberValue(std::string_view text);
// As LeadingNumberValue, but nullopt for a number beyond the range of a double (the readers report
// it as an overflow).
std::optional<double> CheckedLeadingNumberValue(std::string_view text);
// True when the text begins with a number as LeadingNumberValue reads it (at least one digit),
// false when that value is 0 only for want of one ("", "abc", "-", ".").
bool HoldsLeadingNumber(std::string_view text);

// Every "," and ";" replaced by "." in place.
void NormalizeDecimal(std::string& text);

// Upper case of the ASCII letters; other bytes unchanged.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

}  // namespace korvane
