// Number text, format patterns, rounding, int16 fields and the leading-number value.
#include "model/vb_numerics.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace korvane {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// RoundHalfEven takes a tie to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up;
// just past the tie, 2.5001 gives 3. The comparison treats -0.0 and 0 as equal, so the sign of the
// zero from -0.5 is left open.
TEST(Rounding, IntRoundsDownAndHalvesGoToEven) {
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Int(-2.5), -3);
  EXPECT_EQ(Int(-0.1), -1);
  const struct {
    double in, out;
  } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0},    {-1.5, -2},
               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {1e17, 1e17}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
}

TEST(Int16Fields, ToInt16RoundsAndRefusesWhatDoesNotFit) {
  // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 ties to
  // the even 32768 and is refused in the list below.
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(-32768.5), -32768);  // half to even stays in range
  EXPECT_EQ(ToInt16(50.5), 50);
  EXPECT_EQ(ToInt16(51.5), 52);
  for (double bad :
       {32767.5, 32768.0, -32769.0, 1e300, -1e300, kInf, -kInf, kNaN, std::numeric_limits<double>::max()}) {
    EXPECT_FALSE(ToInt16(bad).has_value()) << bad;
  }
}

TEST(Int16Fields, ClampHoldsAtTheLimits) {
  EXPECT_EQ(ClampToInt16(40000), 32767);
  EXPECT_EQ(ClampToInt16(-1e300), -32768);
  EXPECT_EQ(ClampToInt16(kInf), 32767);
  EXPECT_EQ(ClampToInt16(-kInf), -32768);
  EXPECT_EQ(ClampToInt16(kNaN), 0);
  // ClampToInt16 shares the half-to-even rule, so 12.5 gives 12 and not 13. Unlike ToInt16 it
  // returns a plain number for NaN and infinities too.
  EXPECT_EQ(ClampToInt16(12.5), 12);
}

// A blank holds the place of the sign for values that are not negative, the zero before the point
// is dropped, and 15 significant digits are kept. The rows fix where the exponent form begins:
// 0.0001 and 999999999999999 are still written plainly, 0.00001 and 1e15 are not.
TEST(NumberText, WritesTheFileForm) {
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {4550, " 4550"},
      {0.05, " .05"},
      {-100, "-100"},
      {0, " 0"},
      {-0.0, " 0"},
      {0.7, " .7"},
      {-0.5, "-.5"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},
      {0.21, " .21"},
      {0.06, " .06"},
      {16.03, " 16.03"},
      {123456.789, " 123456.789"},
      {0.1 + 0.2, " .3"},  // 15 digits hide the binary residue
      {1.23456789012345678, " 1.23456789012346"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},
      {-0.000015, "-1.5E-05"},
      {1.5e20, " 1.5E+20"},
      {999999999999999, " 999999999999999"},
      {1e15, " 1E+15"},
      {1e100, " 1E+100"},
      {1e-100, " 1E-100"},
      {9.9999999999999999, " 10"},
      // Rounded down: rounded up it would lie beyond a double and not read back.
      {std::numeric_limits<double>::max(), " 1.79769313486231E+308"},
      {-1.797693134862312e308, "-1.79769313486231E+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.in), c.out) << c.in;
}

TEST(NumberText, NonFiniteValuesGiveAVisibleText) {
  EXPECT_EQ(NumberText(kNaN), "NaN");
  EXPECT_EQ(NumberText(kInf), "Inf");
  EXPECT_EQ(NumberText(-kInf), "-Inf");
}

TEST(NumberText, ReadsBackToFifteenDigits) {
  for (double v :
       {4550.0, 0.05, -100.0, 1.0 / 3, 1e-5, -2.5e-7, 1.5e20, 0.21, 3.14159265358979, 123456789.123456789,
        -9.87654321e-3, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
    // This must hold for the largest double as well. Its 15 digits rounded to nearest would end in
    // 232, which lies beyond a double and would come back empty, so NumberText ends them in 231.
    ASSERT_TRUE(CheckedLeadingNumberValue(NumberText(v)).has_value()) << NumberText(v);
    const double back = LeadingNumberValue(NumberText(v));
    // Cutting to 15 digits moves a value by a few parts in 1e15 at most, so a relative 1e-14 is
    // enough room.
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    // The text is a fixed point: writing the value that was read back gives the same characters,
    // so repeated saving does not drift.
    EXPECT_EQ(NumberText(back), NumberText(v));
  }
}

// Ties go away from zero here, unlike RoundHalfEven: 2.5 gives "3 " and -2.5 gives "-3". A 0
// forces a digit, a # shows one only where needed, and surplus whole digits are kept, so 123 under
// "00" stays "123". The minus goes before the leading blank of the pattern, which is why -5 under
// " 0.0 " reads "- 5.0 ".
TEST(FormatPattern, HandlesEveryPatternOfTheProgram) {
  const struct {
    double in;
    const char* pattern;
    const char* out;
  } cases[] = {
      // DXF coordinates
      {12.3456, "0.00 ", "12.35 "},
      {-12.3, "0.00 ", "-12.30 "},
      {0.004, "0.00 ", "0.00 "},
      {-0.004, "0.00 ", "0.00 "},  // rounds to zero: no minus
      {0.005, "0.00 ", "0.01 "},
      {2.675, "0.00 ", "2.68 "},  // the written decimal, not its binary neighbour
      {1e6, "0.00 ", "1000000.00 "},
      // area and factors
      {16.03, "0.#0", "16.03"},
      {16.3, "0.#0", "16.30"},
      {16, "0.#0", "16.00"},
      {0.5, "0.#0", "0.50"},
      // two-digit numbers
      {1, "00", "01"},
      {12, "00", "12"},
      {123, "00", "123"},
      {0, "00", "00"},
      {3, " 00 ", " 03 "},
      {1, " #0 ", " 1 "},
      {0, " #0 ", " 0 "},
      {42, " #0 ", " 42 "},
      {7, "#", "7"},
      // plotter, XY, VRML
      {152.26, "0.0 ", "152.3 "},
      {24.5, "0.0 ", "24.5 "},
      {-5, " 0.0 ", "- 5.0 "},
      {123.44, " 0.0 ", " 123.4 "},
      {56.78, " 0.0 ", " 56.8 "},
      {1.234, "0.000 ", "1.234 "},
      {-0.056, "0.000 ", "-0.056 "},
      {0, "0.000 ", "0.000 "},
      // labels and sheets
      {234.4, "0 ", "234 "},
      {56, "0 ", "56 "},
      {2.5, "0 ", "3 "},
      {-2.5, "0", "-3"},
      {4, "0", "4"},
      {0.75, "0.0", "0.8"},
      {3.04, "0.0", "3.0"},
      {0.5, "#.##", ".5"},
      {5, "0.##", "5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPattern(c.in, c.pattern), c.out) << c.in << " with \"" << c.pattern << "\"";
  }
}

TEST(FormatPattern, HugeAndNonFiniteValuesStayDefined) {
  const std::string big = FormatPattern(1e300, "0.00 ");
  // 1e300 has 301 digits before the point, and ".00 " adds the other four characters.
  EXPECT_EQ(big.size(), 301u + 4u);
  EXPECT_EQ(big.substr(0, 16), "1000000000000000");
  EXPECT_EQ(FormatPattern(-1e-300, "0.0 "), "0.0 ");
  EXPECT_EQ(FormatPattern(kNaN, "0.00 "), "NaN");
  EXPECT_EQ(FormatPattern(-kInf, "00"), "-Inf");
  // With no digit placeholder in the pattern, its literal text comes back and the value does not
  // appear.
  EXPECT_EQ(FormatPattern(5, "abc"), "abc");
}

// Reading stops at the first character that cannot continue the number, so "12abc3" gives 12 and
// "1.2.3" gives 1.2. D works as an exponent letter like E, and an exponent without digits is
// ignored: "1E+" gives 1. The last row needs the zeros after the point and the exponent weighed
// together, since 1e-30 times 1e30 is 1.
TEST(LeadingNumberValue, ReadsTheLeadingNumber) {
  const struct {
    const char* in;
    double out;
  } cases[] = {
      {" 4550", 4550},
      {" .05", 0.05},
      {"-100", -100},
      {" 0", 0},
      {"", 0},
      {"abc", 0},
      {"3.5", 3.5},
      {" 3.5", 3.5},
      {"12 mm", 12},
      {"1 2 3", 123},  // blanks are skipped everywhere
      {"- 5", -5},
      {"+7", 7},
      {"1.2.3", 1.2},
      {"1E-05", 0.00001},
      {" 1e3", 1000},
      {"2D2", 200},
      {"2d-1", 0.2},
      {"1.5E+20", 1.5e20},
      {"1E", 1},
      {"1E+", 1},
      {"1Ex", 1},
      {"E5", 0},
      {".", 0},
      {"-", 0},
      {"-.5", -0.5},
      {"5.", 5},
      {"0x10", 0},
      {"12abc3", 12},
      {"1e-400", 0},
      {"-1e-400", 0},
      {"0e999999999999999999999", 0},
      {"0.000000000000000000000000000001e30", 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumberValue(c.in), c.out) << '"' << c.in << '"';
  // The comparisons above accept -0.0 as 0, so the missing sign needs its own check.
  EXPECT_FALSE(std::signbit(LeadingNumberValue("-0")));
}

TEST(LeadingNumberValue, HoldsLeadingNumberTellsAZeroFromNoNumber) {
  // One digit before reading stops is enough: "0x10" holds its 0 and " 1E" its 1. "1e400" counts
  // too, although its value does not fit a double.
  for (const char* in :
       {" 0", "0", "-0", " .05", "- 5", "5.", ".5", "12 mm", "1 2 3", "1e400", "0x10", " 1E"})
    EXPECT_TRUE(HoldsLeadingNumber(in)) << '"' << in << '"';
  for (const char* in : {"", "   ", "abc", "-", "+", ".", "- .", "E5", "x12", "..5", "mm 12"})
    EXPECT_FALSE(HoldsLeadingNumber(in)) << '"' << in << '"';
}

// The two readers part ways on overflow: LeadingNumberValue returns the largest finite double with
// the sign of the text, CheckedLeadingNumberValue returns no value.
TEST(LeadingNumberValue, NumbersBeyondADoubleStayFinite) {
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(LeadingNumberValue("1e400"), max);
  EXPECT_EQ(LeadingNumberValue(" -1E99999999999999999999999"), -max);
  EXPECT_EQ(LeadingNumberValue(std::string(500, '9')), max);
  EXPECT_FALSE(CheckedLeadingNumberValue("1e400").has_value());
  EXPECT_FALSE(CheckedLeadingNumberValue(std::string(400, '9')).has_value());
  EXPECT_EQ(CheckedLeadingNumberValue("1e308"), 1e308);
  EXPECT_EQ(CheckedLeadingNumberValue("12 mm"), 12);
  // The limit value is finite but far outside int16, so an overflowing text is still refused when
  // it is meant for an int16 field.
  EXPECT_FALSE(ToInt16(LeadingNumberValue("1e400")).has_value());
}

TEST(LeadingNumberValue, LongAndOddInputsAreReadWithoutTrouble) {
  // A long run of digits after the point, and a long line of garbage.
  EXPECT_DOUBLE_EQ(LeadingNumberValue("0." + std::string(100000, '3')), 1.0 / 3);
  std::string junk;
  // The byte 0 comes first and ends the reading, so the digits further on in the string are not
  // reached.
  for (int i = 0; i < 256; ++i) junk.push_back(static_cast<char>(i));
  EXPECT_EQ(LeadingNumberValue(junk), 0);
  EXPECT_EQ(LeadingNumberValue(std::string(100000, ' ') + "8"), 8);
  // The view is three characters long: 5, a zero byte and 6. A reader that skipped the zero byte
  // would give 56. The literal is split because "\06" would be read as one octal escape.
  EXPECT_EQ(LeadingNumberValue(std::string_view("5\0"
                                                "6",
                                                3)),
            5);
}

TEST(Conversions, IgnoreTheUserLocale) {
  // Where a locale with a decimal comma is installed, nothing may change.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The text is copied because a later setlocale call may overwrite the buffer that the returned
  // pointer refers to.
  const std::string saved = old ? old : "C";
  // The French locale is tried only if the German one cannot be set. With neither, the checks
  // still run under the current locale and the log says so.
  const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  EXPECT_EQ(NumberText(16.03), " 16.03");
  EXPECT_EQ(FormatPattern(12.3456, "0.00 "), "12.35 ");
  EXPECT_EQ(LeadingNumberValue("3.5"), 3.5);
  // The locale belongs to the whole process, so it has to be put back for the tests that follow.
  // The checks above are EXPECTs, which do not leave the function early.
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched) GTEST_LOG_(INFO) << "no decimal-comma locale installed";
}

TEST(Texts, NormalizeDecimalAndCase) {
  std::string s = "3,5;2";
  NormalizeDecimal(s);
  // Both the comma and the semicolon become points, and nothing checks that one number results.
  EXPECT_EQ(s, "3.5.2");
  // Only ASCII letters change case; the bytes of é pass through untouched.
  EXPECT_EQ(UpperCase("Kv3.é"), "KV3.é");
  EXPECT_EQ(LowerCase("TITLE.KV3"), "title.kv3");
}

}  // namespace
}  // namespace korvane
