// The numeric conventions of the program: rounding, int16 fields, number text, format patterns
// and the leading-number value. Only std::to_chars / std::from_chars are used for conversions, so
// the user's locale never changes a file or a box.
#include "model/vb_numerics.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace korvane {
namespace {

// The value's first 15 significant decimal digits (trailing zeros kept) and the decimal exponent
// of the first digit: v = 0.d1d2... * 10^(exponent + 1). v must be finite and non-zero.
struct Decimal15 {
  std::string digits;
  int exponent = 0;
};

Decimal15 ToDecimal15(double magnitude) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  // Form: d.dddddddddddddde[+-]xx
  Decimal15 out;
  const char* p = buf;
  for (; p != res.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') out.digits.push_back(*p);
  }
  if (p != res.ptr) ++p;  // 'e'
  int exponent = 0;
  std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exponent);
  out.exponent = exponent;
  return out;
}

const char* NonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Inf" : "-Inf";
}

// Decimal digits of |v| * 10^decimals rounded half away from zero on its 15-digit decimal form
// (so 2.675 with two decimals gives 268, as a user reading "2.675" expects); "" for zero.
std::string ScaledDigits(double magnitude, int decimals) {
  if (magnitude == 0) return "";
  Decimal15 d = ToDecimal15(magnitude);
  const long keep = static_cast<long>(d.exponent) + 1 + decimals;  // digits before the cut
  if (keep < 0) return "";
  std::string kept;
  bool roundUp = false;
  if (keep >= static_cast<long>(d.digits.size())) {
    kept = d.digits;
    kept.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
  } else {
    kept = d.digits.substr(0, static_cast<std::size_t>(keep));
    roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
  }
  if (roundUp) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  const std::size_t nonZero = kept.find_first_not_of('0');
  return nonZero == std::string::npos ? "" : kept.substr(nonZero);
}

// Far beyond any double, far below any overflow of the exponent's integer.
constexpr long long kExponentCap = 1000000000000LL;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The leading number of a text; nullopt when it lies beyond the range of a double. digits, when
// given, tells whether the text held any digit of a number.
std::optional<double> ParseLeadingNumber(std::string_view text, bool* digits = nullptr) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && IsBlank(text[i])) ++i;
  };
  bool negative = false;
  skipBlanks();
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string intDigits, fracDigits;
  bool point = false;
  for (;; ++i) {
    skipBlanks();
    if (i >= n) break;
    const char c = text[i];
    if (IsDigit(c)) {
      (point ? fracDigits : intDigits).push_back(c);
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits != nullptr) *digits = !intDigits.empty() || !fracDigits.empty();
  if (intDigits.empty() && fracDigits.empty()) return 0.0;

  // Exponent, saturated so that no digit string can overflow its integer.
  long long exponent = 0;
  skipBlanks();
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    skipBlanks();
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      ++i;
    }
    for (;; ++i) {
      skipBlanks();
      if (i >= n || !IsDigit(text[i])) break;
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }

  // Position of the first significant digit relative to the point, to tell overflow from
  // underflow whatever the length of the digit string.
  const std::size_t firstInt = intDigits.find_first_not_of('0');
  long long magnitude;  // the value is about 10^(magnitude - 1)
  if (firstInt != std::string::npos) {
    magnitude = static_cast<long long>(intDigits.size() - firstInt);
  } else {
    const std::size_t firstFrac = fracDigits.find_first_not_of('0');
    if (firstFrac == std::string::npos) return 0.0;  // all zeros
    magnitude = -static_cast<long long>(firstFrac);
  }
  magnitude += exponent;
  if (magnitude > 400) return std::nullopt;
  if (magnitude < -400) return 0.0;

  std::string clean = intDigits.empty() ? "0" : intDigits;
  if (!fracDigits.empty()) clean += "." + fracDigits;
  clean += "e" + std::to_string(exponent);
  double value = 0;
  const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return std::nullopt;
    return 0.0;
  }
  if (res.ec != std::errc() || !std::isfinite(value))
    return magnitude > 0 ? std::nullopt : std::optional(0.0);
  if (value == 0) return 0.0;
  return negative ? -value : value;
}

}  // namespace

double Int(double v) {
  return std::floor(v);
}

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double low = std::floor(v);
  const double diff = v - low;
  if (diff > 0.5) return low + 1;
  if (diff < 0.5) return low;
  return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

std::optional<std::int16_t> ToInt16(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = RoundHalfEven(v);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::int16_t ClampToInt16(double v) {
  if (std::isnan(v)) return 0;
  const double r = RoundHalfEven(v);
  if (r < -32768.0) return -32768;
  if (r > 32767.0) return 32767;
  return static_cast<std::int16_t>(r);
}

std::string NumberText(double v) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  if (v == 0) return " 0";
  const std::string sign = v < 0 ? "-" : " ";
  // Rounded to 15 digits, the magnitudes above 1.79769313486231E+308 would give
  // 1.79769313486232E+308, which is beyond a double: a file holding it could not be read again.
  // They are written rounded down instead.
  constexpr double kLargest15Digits = 1.79769313486231e308;
  Decimal15 d =
      std::fabs(v) > kLargest15Digits ? Decimal15{"179769313486231", 308} : ToDecimal15(std::fabs(v));
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int e = d.exponent;
  if (e < -4 || e > 14) {
    std::string out = sign + digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int ae = e < 0 ? -e : e;
    out += e < 0 ? "E-" : "E+";
    if (ae < 10) out += "0";
    out += std::to_string(ae);
    return out;
  }
  if (e < 0) return sign + "." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  const std::size_t intCount = static_cast<std::size_t>(e) + 1;
  if (digits.size() <= intCount) return sign + digits + std::string(intCount - digits.size(), '0');
  return sign + digits.substr(0, intCount) + "." + digits.substr(intCount);
}

std::string FormatPattern(double v, std::string_view pattern) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  // The number field: integer placeholders, an optional point, decimal placeholders; the text
  // before and after it is copied.
  const std::size_t start = pattern.find_first_of("0#.");
  if (start == std::string_view::npos) return std::string(pattern);
  std::size_t i = start;
  std::string_view intPlaces, fracPlaces;
  while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#')) ++i;
  intPlaces = pattern.substr(start, i - start);
  bool point = false;
  if (i < pattern.size() && pattern[i] == '.') {
    point = true;
    const std::size_t fracStart = ++i;
    while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#')) ++i;
    fracPlaces = pattern.substr(fracStart, i - fracStart);
  }
  const std::string_view prefix = pattern.substr(0, start), suffix = pattern.substr(i);

  const int decimals = static_cast<int>(fracPlaces.size());
  std::string scaled = ScaledDigits(std::fabs(v), decimals);
  const bool negative = v < 0 && !scaled.empty();
  if (scaled.size() < fracPlaces.size() + 1) scaled.insert(0, fracPlaces.size() + 1 - scaled.size(), '0');
  std::string intDigits = scaled.substr(0, scaled.size() - fracPlaces.size());
  const std::string fracDigits = scaled.substr(scaled.size() - fracPlaces.size());

  // Integer part: as many digits as the number has, at least one per placeholder from the first
  // "0" on.
  const std::size_t firstZero = intPlaces.find('0');
  const std::size_t minInt = firstZero == std::string_view::npos ? 0 : intPlaces.size() - firstZero;
  const std::size_t significant = intDigits.find_first_not_of('0');
  intDigits = significant == std::string::npos ? "" : intDigits.substr(significant);
  if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');

  // Decimals: written up to the last one that is a "0" placeholder or a significant digit.
  std::size_t fracCount = 0;
  for (std::size_t j = 0; j < fracPlaces.size(); ++j) {
    if (fracPlaces[j] == '0' || fracDigits[j] != '0') fracCount = j + 1;
  }

  std::string out;
  if (negative) out += '-';
  out += prefix;
  out += intDigits;
  if (point && fracCount > 0) out += "." + fracDigits.substr(0, fracCount);
  out += suffix;
  return out;
}

double LeadingNumberValue(std::string_view text) {
  const std::optional<double> v = ParseLeadingNumber(text);
  if (v) return *v;
  // Beyond the range of a double: the largest finite value of the sign, which no int16 field
  // takes and which keeps infinities out of the record.
  std::size_t i = text.find_first_not_of(" \t\r\n");
  const bool negative = i != std::string_view::npos && text[i] == '-';
  return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

std::optional<double> CheckedLeadingNumberValue(std::string_view text) {
  return ParseLeadingNumber(text);
}

bool HoldsLeadingNumber(std::string_view text) {
  bool digits = false;
  ParseLeadingNumber(text, &digits);
  return digits;
}

void NormalizeDecimal(std::string& text) {
  for (char& c : text) {
    if (c == ',' || c == ';') c = '.';
  }
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace korvane
