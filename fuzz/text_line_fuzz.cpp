// Fuzz target: any bytes through ReadTextLine line by line, and every line through the
// leading-number value. The lines are compared with the bytes they came from, the value with a
// reference reading of the same grammar by strtod, and the number text of the value must read
// back to itself, as a number written into a file must.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/text_file.h"
#include "model/vb_numerics.h"

using namespace korvane;

namespace {

// The lines ReadTextLine must give: split at LF, control characters dropped, "," as ".".
std::vector<std::string> ExpectedLines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (char c : bytes) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (static_cast<unsigned char>(c) >= 32) {
      lines.back().push_back(c == ',' ? '.' : c);
    }
  }
  return lines;
}

// The leading number as text strtod understands: blanks removed, then an optional sign, digits
// with at most one point, an optional exponent (E or D) with an optional sign and digits.
std::string ReferenceNumberText(const std::string& line) {
  std::string s;
  for (char c : line) {
    if (c != ' ' && c != '\t') s.push_back(c);
  }
  std::size_t i = 0;
  std::string out;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.push_back(s[i++]);
  std::string mantissa;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      mantissa.push_back(s[i]);
    } else if (s[i] == '.' && !point) {
      point = true;
      mantissa.push_back('.');
    } else {
      break;
    }
  }
  if (mantissa.find_first_of("0123456789") == std::string::npos) return "0";
  out += mantissa;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exponent = "e";
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent.push_back(s[i++]);
    std::size_t digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) exponent.push_back(s[i]);
    if (digits > 0) out += exponent;
  }
  return out;
}

void CheckValue(const std::string& line) {
  const double value = LeadingNumberValue(line);
  const std::optional<double> checked = CheckedLeadingNumberValue(line);
  fuzz::Check(std::isfinite(value), "the leading-number value is not finite", line);
  fuzz::Check(!checked || *checked == value, "the checked value differs from the value", line);

  const std::string ref = ReferenceNumberText(line);
  errno = 0;
  const double expected = std::strtod(ref.c_str(), nullptr);
  if (std::isinf(expected)) {
    fuzz::Check(!checked, "a number beyond a double is not reported", line);
    fuzz::Check(std::fabs(value) == DBL_MAX && std::signbit(value) == std::signbit(expected),
                "a number beyond a double does not saturate", line);
  } else if (std::fabs(expected) < DBL_MIN) {
    fuzz::Check(checked && (value == 0 || value == expected), "a tiny number is not 0", line);
  } else {
    fuzz::Check(checked && value == expected, "the leading-number value differs from strtod",
                line + " -> " + ref);
  }

  // Number text of the value: read back exactly to a value whose number text is the same.
  const std::string text = NumberText(value);
  const std::optional<double> back = CheckedLeadingNumberValue(text);
  fuzz::Check(back.has_value(), "number text does not read back", text);
  fuzz::Check(NumberText(*back) == text, "number text is not stable", text);
  fuzz::Check(std::fabs(*back - value) <= 1e-14 * std::fabs(value), "number text loses more than 15 digits",
              text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  std::vector<std::string> lines;
  do {
    lines.push_back(ReadTextLine(in));
  } while (in.good());
  // Past the end every line is empty.
  fuzz::Check(ReadTextLine(in).empty(), "a line past the end is not empty");
  fuzz::Check(lines == ExpectedLines(bytes), "ReadTextLine does not split and clean the lines");
  for (const std::string& line : lines) CheckValue(line);
  return 0;
}
