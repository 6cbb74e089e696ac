// The rules applied to the entered dimensions, and the derived values of the sail: each rule reads
// its box, holds the value in its range, marks the box, and cascades to the dependent dimensions.
#include "forms/dimension_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "geometry/edges.h"
#include "geometry/layout_steps.h"
#include "geometry/seam_lines.h"
#include "model/design_file.h"
#include "model/vb_numerics.h"

namespace korvane::forms {
namespace {

// Whatever is typed, a box's value stays finite and small enough that squares and products of the
// sail's lengths stay finite too. 1e9 mm is a thousand kilometres, so this never limits a real
// entry.
constexpr double kLargestEntry = 1e9;

// The longest luff or foot the layouts can take: a sail of 500 m sides still fits the widest cloth
// a box holds (32767 mm) in fewer panels than the layouts have room for, while a luff far beyond it
// would bring "Too many Panels" back each time the dialog is left, with no cloth width to put back.
constexpr double kLongestSide = 500000;
// The luff's lean from the vertical and the twist, in whole degrees, are held within these: a luff
// leaning beyond 60 degrees is no longer a luff, and a head turned more than a right angle from the
// foot folds the sail onto itself.
constexpr int kLargestRakeDegrees = 60;
constexpr int kLargestTwistDegrees = 90;

struct Entry {
  double value;
  bool held;  // the typed number lay beyond kLargestEntry and was held there
};

Entry ValueOf(std::string_view text) {
  const double v = LeadingNumberValue(text);
  if (std::isnan(v)) return {0, false};  // no number: reads as 0, as an empty box does
  if (v > kLargestEntry) return {kLargestEntry, true};
  if (v < -kLargestEntry) return {-kLargestEntry, true};
  return {v, false};
}

// A box read after "," and ";" have been turned into ".".
Entry NormalizedValueOf(const Box& box) {
  std::string text = box.text;
  NormalizeDecimal(text);
  return ValueOf(text);
}

// An int16 field from a box value: rounded and held at the int16 limits.
struct Int16Entry {
  int16 value;
  bool held;
};

Int16Entry Int16Of(double v) {
  const double r = RoundHalfEven(v);
  return {ClampToInt16(v), r < -32768.0 || r > 32767.0};
}

// A round position, cloth or seam width as a derivation takes it from its box.
Int16Entry PositiveInt16Of(const Box& box) {
  return Int16Of(std::fabs(Int(ValueOf(box.text).value)));
}

void ShowMinimumMessage(RuleContext& c, const char* text) {
  c.notifier.MessageBox(text, kProgramTitle);
}

// A luff or foot beyond kLongestSide: held there, its box marked, said in the design's language.
// True when it was held.
bool HoldAtLongest(RuleContext& c, double& length, Box& box, const char* english, const char* french) {
  if (length <= kLongestSide) return false;
  length = kLongestSide;
  box.mark = BoxMark::Adjusted;
  box.text = NumberText(kLongestSide);
  c.notifier.MessageBox(
      std::string(c.d.Language != 0 ? english : french) + " (" + FormatPattern(kLongestSide, "0") + " mm)",
      kProgramTitle);
  return true;
}

// The cloth and seam boxes show the widths the sail is laid out with; one whose number the limits
// replaced (a cloth of 0, a negative one) turns yellow, and otherwise keeps its mark.
void ShowWidths(const SailDesign& d, DimensionsForm& f) {
  const struct {
    Box& box;
    int16 width;
  } widths[] = {{f.ClothWidth, d.ClothWidth}, {f.SeamWidth, d.SeamWidth}};
  for (const auto& w : widths) {
    if (ValueOf(w.box.text).value != w.width) w.box.mark = BoxMark::Adjusted;
    w.box.text = NumberText(w.width);
  }
}

// An angle of the record as its box shows it: whole degrees, halves upwards; a value no box could
// hold (an infinity or a NaN from a design file) shows as the largest a box holds, or 0, so that the
// box's rule holds it as it holds a typed one.
std::string DegreesText(double radians) {
  double degrees = radians * kDegPerRad + 0.5;
  if (std::isnan(degrees)) degrees = 0;
  degrees = std::clamp(degrees, -kLargestEntry, kLargestEntry);
  return NumberText(Int(degrees));
}

// An angle box held within limit whole degrees either way (twist: from 0): the record takes the
// held value and the box shows it, marked.
void HoldAngle(double& radians, Box& box, int limit) {
  const double degrees = radians * kDegPerRad;
  if (std::fabs(degrees) <= limit) return;
  const int held = degrees < 0 ? -limit : limit;
  radians = held / kDegPerRad;
  box.text = NumberText(held);
  box.mark = BoxMark::Adjusted;
}

// A centre value from its box: its whole per cents, the sign ignored as in the round positions.
double CentrePctTyped(const Box& box) {
  return Int(std::fabs(ValueOf(box.text).value));
}

int16 CentrePctHeld(double typed) {
  return static_cast<int16>(std::clamp<double>(typed, kRadialCentreLowestPct, kRadialCentreHighestPct));
}

// The boxes whose int16 field had to be held at the int16 limits while the dialog was read.
struct Int16Holds {
  bool luffRoundPos = false, leechRoundPos = false, gaffRound = false, clothWidth = false, seamWidth = false;
};

Int16Holds ReadBoxes(SailDesign& d, const DimensionsForm& f) {
  Int16Holds holds;
  d.LuffLength = std::fabs(ValueOf(f.Luff.text).value);
  d.DiagLength = std::fabs(ValueOf(f.Diag.text).value);
  d.FootLength = std::fabs(ValueOf(f.Foot.text).value);
  d.GaffLength = std::fabs(ValueOf(f.Gaff.text).value);
  d.LuffRake = ValueOf(f.LuffRake.text).value / kDegPerRad;
  d.GaffAngle = std::fabs(ValueOf(f.GaffAngle.text).value) / kDegPerRad;
  d.Twist = std::fabs(ValueOf(f.Twist.text).value) / kDegPerRad;
  d.LuffRound = Int(ValueOf(f.LuffRond.text).value);
  d.FootRound = Int(ValueOf(f.FootRond.text).value);
  d.LeechRound = Int(ValueOf(f.LeechRond.text).value);

  const Int16Entry gaffRound = Int16Of(Int(ValueOf(f.GaffRond.text).value));
  d.GaffRound = gaffRound.value;
  holds.gaffRound = gaffRound.held;

  auto positive16 = [](const Box& box, int16& field, bool& held) {
    const Int16Entry e = PositiveInt16Of(box);
    field = e.value;
    held = e.held;
  };
  positive16(f.LuffRondPos, d.LuffRoundPos, holds.luffRoundPos);
  positive16(f.LeechRondPos, d.LeechRoundPos, holds.leechRoundPos);
  positive16(f.ClothWidth, d.ClothWidth, holds.clothWidth);
  positive16(f.SeamWidth, d.SeamWidth, holds.seamWidth);

  for (int k = 0; k <= 2; ++k) d.Depth(k) = std::fabs(Int(ValueOf(f.SDepth(k).text).value));
  // Held even when their rule has not run yet: no centre outside the range reaches a layout.
  d.RadialCentreHeightPct = CentrePctHeld(CentrePctTyped(f.RadialCentreHeight));
  d.RadialCentreChordPct = CentrePctHeld(CentrePctTyped(f.RadialCentreChord));
  return holds;
}

// At most eight characters, counted as characters: a name in UTF-8 is never cut inside one.
std::string FirstCharacters(const std::string& s, std::size_t count, bool& cut) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    if (chars == count) {
      cut = true;
      return s.substr(0, i);
    }
    ++chars;
  }
  cut = false;
  return s;
}

const char* const kCutNames[kCutCount] = {"CROSSCUT", "TWISTFOOTCUT", "VERTICALCUT",
                                          geometry::kRadialCutName};
static_assert(std::string_view(kRadialCutType) == geometry::kRadialCutName);

// What a length's absolute minimum does to the cascade. Confirming a box stops there: the user
// sees the message and goes on from the corrected box. The activation goes on with the minimum,
// since no one confirms the other boxes after it and the layout must not take them unchecked.
enum class AtMinimum { Stop, GoOn };

void LuffRule(RuleContext& c, AtMinimum atMinimum);
void FootRule(RuleContext& c, AtMinimum atMinimum);
void DiagonalRule(RuleContext& c, AtMinimum atMinimum);

}  // namespace

void ConfirmSailName(RuleContext& c) {
  bool cut = false;
  c.d.SailName = FirstCharacters(UpperCase(c.form.SailName.text), 8, cut);
  if (cut) {
    c.notifier.Beep();
    c.form.SailName.mark = BoxMark::Adjusted;
  }
  c.form.SailName.text = c.d.SailName;
}

void ConfirmLuff(RuleContext& c) {
  LuffRule(c, AtMinimum::Stop);
}

void ConfirmFoot(RuleContext& c) {
  FootRule(c, AtMinimum::Stop);
}

void ConfirmDiagonal(RuleContext& c) {
  DiagonalRule(c, AtMinimum::Stop);
}

namespace {

void LuffRule(RuleContext& c, AtMinimum atMinimum) {
  // The luff box takes "." only: a comma ends its number.
  const Entry e = ValueOf(c.form.Luff.text);
  c.d.LuffLength = Int(std::fabs(e.value));
  c.form.Luff.text = NumberText(c.d.LuffLength);
  if (HoldAtLongest(c, c.d.LuffLength, c.form.Luff, "Luff too long, has been adjusted to maximum",
                    "Guindant trop long, ramen\xC3\xA9 au maximum")) {
  } else if (c.d.LuffLength < 200) {
    c.form.Luff.mark = BoxMark::TooShort;
    c.d.LuffLength = 200;
    // Until the next derivation the record's round must suit the minimum luff; the round box keeps
    // what the user typed, and the next derivation holds it within the new luff's limits.
    c.d.LuffRound = 0;
    c.form.Luff.text = " 200";
    ShowMinimumMessage(c, "Luff too short, has been adjusted to minimum");
    if (atMinimum == AtMinimum::Stop) return;
  } else {
    c.form.Luff.mark = e.held ? BoxMark::Adjusted : BoxMark::Normal;
  }
  FootRule(c, atMinimum);
}

void FootRule(RuleContext& c, AtMinimum atMinimum) {
  const Entry e = NormalizedValueOf(c.form.Foot);
  c.d.FootLength = Int(std::fabs(e.value));
  const bool longest =
      HoldAtLongest(c, c.d.FootLength, c.form.Foot, "Foot too long, has been adjusted to maximum",
                    "Bordure trop longue, ramen\xC3\xA9"
                    "e au maximum");
  if (c.d.FootLength < 100) {
    c.form.Foot.mark = BoxMark::TooShort;
    c.d.FootLength = 100;
    c.d.FootRound = 0;  // as for the luff: the round box is left for the next derivation
    c.form.Foot.text = " 100";
    ShowMinimumMessage(c, "Foot too short, has been adjusted to minimum");
    if (atMinimum == AtMinimum::Stop) return;
  }
  if (c.d.FootLength < 0.1 * c.d.LuffLength) {
    c.d.FootLength = Int(0.1 * c.d.LuffLength + 1);
    c.form.Foot.mark = BoxMark::Adjusted;
    c.d.FootRound = 0;
  } else if (c.d.FootLength > 3 * c.d.LuffLength) {
    c.d.FootLength = Int(3 * c.d.LuffLength);
    c.form.Foot.mark = BoxMark::Adjusted;
  } else if (e.held || longest) {
    c.form.Foot.mark = BoxMark::Adjusted;
  }
  c.form.Foot.text = NumberText(c.d.FootLength);
  DiagonalRule(c, atMinimum);
}

void DiagonalRule(RuleContext& c, AtMinimum atMinimum) {
  const Entry e = NormalizedValueOf(c.form.Diag);
  c.d.DiagLength = Int(std::fabs(e.value));
  if (c.d.DiagLength < 100) {
    c.form.Diag.mark = BoxMark::TooShort;
    c.d.DiagLength = 100;
    c.form.Diag.text = " 100";
    ShowMinimumMessage(c, "Diagonal too short, has been adjusted to minimum");
    if (atMinimum == AtMinimum::Stop) return;
  }
  const double luff = c.d.LuffLength, foot = c.d.FootLength;
  const bool fits = 1.1 * std::fabs(foot - luff) <= c.d.DiagLength && c.d.DiagLength <= 0.9 * (luff + foot);
  if (!fits) {
    // The diagonal of a right angle at the tack.
    c.form.Diag.mark = BoxMark::Adjusted;
    c.d.DiagLength = Int(std::sqrt(luff * luff + foot * foot));
  } else if (e.held) {
    c.form.Diag.mark = BoxMark::Adjusted;
  }
  c.form.Diag.text = NumberText(c.d.DiagLength);
  DeriveSail(c);
  ConfirmGaff(c);
}

}  // namespace

void ConfirmGaff(RuleContext& c) {
  const Entry e = NormalizedValueOf(c.form.Gaff);
  c.d.GaffLength = Int(std::fabs(e.value));
  const double sinGaff = std::sin(c.d.GaffAngle);
  if (c.d.GaffLength * sinGaff <= 0.9 * c.d.ClewX) {
    if (c.d.GaffLength < 6) c.d.GaffLength = 5;
    if (e.held) c.form.Gaff.mark = BoxMark::Adjusted;
  } else {
    // The peak would lie beyond 90 % of the clew's distance from the luff.
    c.form.Gaff.mark = BoxMark::Adjusted;
    c.d.GaffLength = Int(0.9 * c.d.ClewX / sinGaff);
  }
  c.form.Gaff.text = NumberText(Int(c.d.GaffLength));
  ConfirmGaffAngle(c);
}

void ConfirmGaffAngle(RuleContext& c) {
  NormalizeDecimal(c.form.GaffAngle.text);
  DeriveSail(c);

  const double sinGaff = std::sin(c.d.GaffAngle);
  if (c.d.GaffLength * sinGaff > 0.95 * c.d.ClewX) {
    c.form.Gaff.mark = BoxMark::Adjusted;
    c.d.GaffLength = Int(0.95 * c.d.ClewX / sinGaff);
    c.form.Gaff.text = NumberText(c.d.GaffLength);
  }

  const bool reduced = c.d.GaffAngle > kPi / 2 - c.d.LeechAngle - 0.03;
  if (reduced) {
    c.notifier.Beep();
    c.form.GaffAngle.mark = BoxMark::Adjusted;
    // Each pass moves the peak, which changes the leech angle the next pass starts from.
    for (int pass = 0; pass < 6; ++pass) {
      c.form.GaffAngle.text = NumberText(Int((kPi / 2 - c.d.LeechAngle - 0.032) * kDegPerRad));
      DeriveSail(c);
    }
  }
  // The minimum holds after a reduction too: a leech lying nearly across the sail (a clew above
  // the throat) reduces the angle to 0 degrees or below, and a gaff along the luff puts the peak
  // on the luff, where the gaff's depth and edge divide by the peak's zero distance from it.
  if (c.d.GaffAngle < 0.1) {
    if (!reduced) c.notifier.Beep();
    c.form.GaffAngle.mark = BoxMark::Adjusted;
    c.form.GaffAngle.text = " 6";  // 0.105 rad in whole degrees
  }
  // The record takes the whole degrees the box shows. The derivation reads the angle as its
  // absolute value, and so does this last step, so the record never holds a negative gaff angle.
  c.d.GaffAngle = std::fabs(ValueOf(c.form.GaffAngle.text).value) / kDegPerRad;
}

void ConfirmRound(RuleContext& c, Edge edge) {
  switch (edge) {
    case Edge::Luff:
      c.d.LuffRound = Int(ValueOf(c.form.LuffRond.text).value);
      break;
    case Edge::Leech:
      c.d.LeechRound = Int(ValueOf(c.form.LeechRond.text).value);
      break;
    case Edge::Foot:
      c.d.FootRound = Int(ValueOf(c.form.FootRond.text).value);
      break;
    case Edge::Gaff:
      c.d.GaffRound = Int16Of(Int(ValueOf(c.form.GaffRond.text).value)).value;
      break;
  }
  DeriveSail(c);
}

void ConfirmRoundPos(RuleContext& c, Edge edge) {
  if (edge != Edge::Luff && edge != Edge::Leech) return;
  Box& box = edge == Edge::Luff ? c.form.LuffRondPos : c.form.LeechRondPos;
  int16& field = edge == Edge::Luff ? c.d.LuffRoundPos : c.d.LeechRoundPos;
  // Held at the int16 limits first; anything that large ends at 65 below anyway.
  int16 position = Int16Of(Int(std::fabs(ValueOf(box.text).value))).value;
  if (position >= 66) {
    position = 65;
    box.mark = BoxMark::Adjusted;
  } else if (position >= 35) {
    box.mark = BoxMark::Normal;
  } else {
    position = 35;
    box.mark = BoxMark::Adjusted;
  }
  field = position;
  box.text = NumberText(position);
}

void ConfirmDepth(RuleContext& c, int i) {
  if (!Array1<Box, 0, 2>::InRange(i)) return;
  c.d.Depth(i) = Int(std::fabs(NormalizedValueOf(c.form.SDepth(i)).value));
  DepthRules(c.d);
  for (int k = 0; k <= 2; ++k) c.form.SDepth(k).text = NumberText(c.d.Depth(k));
}

void ConfirmRadialCentre(RuleContext& c, RadialCentre which) {
  const bool height = which == RadialCentre::Height;
  Box& box = height ? c.form.RadialCentreHeight : c.form.RadialCentreChord;
  int16& field = height ? c.d.RadialCentreHeightPct : c.d.RadialCentreChordPct;
  const double typed = CentrePctTyped(box);
  field = CentrePctHeld(typed);
  box.mark = field == typed ? BoxMark::Normal : BoxMark::Adjusted;
  box.text = NumberText(field);
}

void DepthRules(SailDesign& d) {
  if (d.Depth(1) < 5) d.Depth(1) = 5;
  if (d.Depth(2) <= d.Depth(1)) {
    if (d.Depth(2) < 0.3 * d.Depth(1)) d.Depth(2) = Int(0.3 * d.Depth(1)) + 1;
  } else {
    d.Depth(2) = Int(d.Depth(1));
  }
  if (0.7 * d.Depth(1) < d.Depth(0)) d.Depth(0) = Int((d.Depth(1) + 0.5) * 0.7);
}

namespace {

// Whether three sides make a triangle that is not flat, with the tolerance TriangleAngles uses.
bool TriangleCloses(double a, double b, double c) {
  const double s = (a + b + c) / 2;
  const double flat = s * 0.0000001;
  return s - a > flat && s - b > flat && s - c > flat;
}

void HoldAtMinimum(double& length, Box& box, double minimum) {
  if (length >= minimum) return;
  length = minimum;
  box.text = NumberText(minimum);
  box.mark = BoxMark::Adjusted;
}

}  // namespace

void DeriveSail(RuleContext& c) {
  SailDesign& d = c.d;
  DimensionsForm& f = c.form;
  const Int16Holds holds = ReadBoxes(d, f);
  d.PanelsDeveloped = false;
  HoldAngle(d.LuffRake, f.LuffRake, kLargestRakeDegrees);
  HoldAngle(d.Twist, f.Twist, kLargestTwistDegrees);

  // The corners need a real triangle of luff, foot and diagonal. Each minimum stops its cascade,
  // so a side may get here below its absolute minimum (a short design file opened with a short
  // luff) or with a diagonal that no longer closes the triangle; the clew would fall on the luff
  // line and the layouts divide by its zero distance from it. The sides are held as the rules hold
  // them: the three at their minimums, and the diagonal reset as its rule resets one out of range,
  // to that of a right angle at the tack.
  HoldAtMinimum(d.LuffLength, f.Luff, 200);
  HoldAtMinimum(d.FootLength, f.Foot, 100);
  HoldAtMinimum(d.DiagLength, f.Diag, 100);
  if (!TriangleCloses(d.LuffLength, d.FootLength, d.DiagLength)) {
    // A foot millions of times shorter or longer than the luff (a minimum reached after a huge
    // entry) is flat even at a right angle; it then takes the foot rule's limits: from a tenth of
    // the luff to three luffs.
    if (!TriangleCloses(d.LuffLength, d.FootLength, std::hypot(d.LuffLength, d.FootLength))) {
      HoldAtMinimum(d.FootLength, f.Foot, Int(0.1 * d.LuffLength + 1));
      if (d.FootLength > 3 * d.LuffLength) {
        d.FootLength = Int(3 * d.LuffLength);
        f.Foot.text = NumberText(d.FootLength);
        f.Foot.mark = BoxMark::Adjusted;
      }
    }
    d.DiagLength = Int(std::sqrt(d.LuffLength * d.LuffLength + d.FootLength * d.FootLength));
    f.Diag.text = NumberText(d.DiagLength);
    f.Diag.mark = BoxMark::Adjusted;
  }

  if (geometry::ComputeCorners(d)) f.GaffAngle.text = NumberText(Int(d.GaffAngle * kDegPerRad));

  RoundLimits(c);
  ClothLimits(d);
  ShowWidths(d, f);
  // A number too large for its int16 field was held at the limit: say so on its box. Otherwise the
  // cloth and seam boxes keep their mark: the yellow of a cloth width replaced after too many
  // panels must still show when the dialog comes back.
  if (holds.gaffRound) f.GaffRond.mark = BoxMark::Adjusted;
  if (holds.luffRoundPos) f.LuffRondPos.mark = BoxMark::Adjusted;
  if (holds.leechRoundPos) f.LeechRondPos.mark = BoxMark::Adjusted;
  if (holds.clothWidth) f.ClothWidth.mark = BoxMark::Adjusted;
  if (holds.seamWidth) f.SeamWidth.mark = BoxMark::Adjusted;

  // Area of the two triangles split by the diagonal, plus the rounds (each about 0.7 of its box).
  const geometry::TriangleAngleSet upper =
      geometry::TriangleAngles(d.GaffLength, d.DiagLength, d.LeechLength);
  const double area = d.DiagLength * d.LeechLength * std::sin(upper.A) / 2 + d.LuffLength * d.ClewX / 2 +
                      0.7 * (d.LuffLength * d.LuffRound + d.LeechLength * d.LeechRound +
                             d.FootLength * d.FootRound + d.GaffLength * d.GaffRound);
  d.SailArea = Int(area / 10000) / 100;

  f.LpFigure = NumberText(Int(d.ClewX));
  f.LeechLengthFigure = NumberText(Int(d.LeechLength + 0.5));
  f.AreaFigure = FormatPattern(d.SailArea, "0.#0");

  // The previous surface and development no longer match the sail.
  geometry::layout_steps::ClearGridAndDevelopment(d);
}

void RoundLimits(RuleContext& c) {
  SailDesign& d = c.d;
  DimensionsForm& f = c.form;

  if (d.GaffLength >= 50) {
    if (d.GaffRound > 0.1 * d.GaffLength) {
      f.GaffRond.mark = BoxMark::Adjusted;
      d.GaffRound = Int16Of(Int(0.1 * d.GaffLength)).value;
    } else if (ValueOf(f.GaffRond.text).value < -0.05 * d.GaffLength) {
      f.GaffRond.mark = BoxMark::Adjusted;
      d.GaffRound = Int16Of(-Int(0.05 * d.GaffLength)).value;
    } else {
      f.GaffRond.mark = BoxMark::Normal;
    }
  } else {
    d.GaffRound = 0;
  }
  f.GaffRond.text = NumberText(d.GaffRound);

  if (d.LuffRound > 0.1 * d.LuffLength) {
    f.LuffRond.mark = BoxMark::Adjusted;
    d.LuffRound = Int(0.1 * d.LuffLength);
  } else if (d.LuffRound >= -0.05 * d.LuffLength) {
    f.LuffRond.mark = BoxMark::Normal;
  } else {
    f.LuffRond.mark = BoxMark::Adjusted;
    d.LuffRound = -Int(0.05 * d.LuffLength);
  }
  f.LuffRond.text = NumberText(d.LuffRound);

  if (d.LeechRound > 0.25 * d.LeechLength) {
    f.LeechRond.mark = BoxMark::Adjusted;
    d.LeechRound = Int(0.25 * d.LeechLength);
  } else if (d.LeechRound >= -0.1 * d.LeechLength) {
    f.LeechRond.mark = BoxMark::Normal;
  } else {
    f.LeechRond.mark = BoxMark::Adjusted;
    d.LeechRound = -Int(0.1 * d.LeechLength);
  }
  f.LeechRond.text = NumberText(d.LeechRound);

  if (d.FootRound > 0.1 * d.FootLength) {
    d.FootRound = Int(0.1 * d.FootLength);
    f.FootRond.mark = BoxMark::Adjusted;
  } else if (d.FootRound >= 0) {
    f.FootRond.mark = BoxMark::Normal;
  } else {
    d.FootRound = 0;
    f.FootRond.mark = BoxMark::Adjusted;
  }
  f.FootRond.text = NumberText(d.FootRound);
}

void ClothLimits(SailDesign& d) {
  // A very long diagonal would ask for a cloth wider than an int16 holds: it stays at the limit.
  if (d.ClothWidth > 0.3 * d.DiagLength) {
    d.ClothWidth = ClampToInt16(0.3 * d.DiagLength);
  } else if (d.ClothWidth < d.DiagLength / 50) {
    d.ClothWidth = ClampToInt16(d.DiagLength / 50 + 1);
  }
  if (d.SeamWidth > 0.1 * d.ClothWidth) {
    d.SeamWidth = ClampToInt16(0.1 * d.ClothWidth);
  } else if (d.SeamWidth < d.ClothWidth / 100.0) {
    d.SeamWidth = ClampToInt16(d.ClothWidth / 100.0 + 1);
  }
}

void ActivationRules(RuleContext& c) {
  SailDesign& d = c.d;
  DimensionsForm& f = c.form;
  // The lengths, the gaff angle and the rounds, as confirming the luff box runs them, but through
  // every minimum. Each derivation of the cascade holds the rounds and marks their boxes, and the
  // next one finds the held value in range and marks it normal again: a round the activation held
  // is marked here, against what its box gave.
  Box* const roundBoxes[] = {&f.LuffRond, &f.LeechRond, &f.FootRond, &f.GaffRond};
  double given[4];
  for (int k = 0; k < 4; ++k) given[k] = Int(ValueOf(roundBoxes[k]->text).value);
  given[3] = Int16Of(given[3]).value;
  LuffRule(c, AtMinimum::GoOn);
  const double held[] = {d.LuffRound, d.LeechRound, d.FootRound, static_cast<double>(d.GaffRound)};
  for (int k = 0; k < 4; ++k) {
    if (held[k] != given[k]) roundBoxes[k]->mark = BoxMark::Adjusted;
  }

  // The rules that otherwise wait for their own box. A box turns yellow where its rule replaced
  // the value, and otherwise keeps its mark: a position corrected earlier, or a cloth width put
  // back after too many panels, is still shown as such when the dialog comes back.
  for (const Edge edge : {Edge::Luff, Edge::Leech}) {
    Box& box = edge == Edge::Luff ? f.LuffRondPos : f.LeechRondPos;
    const BoxMark mark = box.mark;
    ConfirmRoundPos(c, edge);
    if (box.mark == BoxMark::Normal) box.mark = mark;
  }
  for (const RadialCentre which : {RadialCentre::Height, RadialCentre::Chord}) {
    Box& box = which == RadialCentre::Height ? f.RadialCentreHeight : f.RadialCentreChord;
    const BoxMark mark = box.mark;
    ConfirmRadialCentre(c, which);
    if (box.mark == BoxMark::Normal) box.mark = mark;
  }

  // The depths as the derivation took them; no other rule marks their boxes, so one the rules
  // accept shows normal.
  const double depths[3] = {d.Depth(0), d.Depth(1), d.Depth(2)};
  DepthRules(d);
  for (int k = 0; k <= 2; ++k) {
    f.SDepth(k).text = NumberText(d.Depth(k));
    f.SDepth(k).mark = d.Depth(k) == depths[k] ? BoxMark::Normal : BoxMark::Adjusted;
  }
}

void FillDimensionsDialog(SailDesign& d, DimensionsForm& form) {
  form.SailName.text = d.SailName;
  form.Luff.text = NumberText(d.LuffLength);
  form.Foot.text = NumberText(d.FootLength);
  form.Diag.text = NumberText(d.DiagLength);
  form.Gaff.text = NumberText(d.GaffLength);
  // Angles in whole degrees, halves upwards.
  form.LuffRake.text = DegreesText(d.LuffRake);
  form.GaffAngle.text = DegreesText(d.GaffAngle);
  form.Twist.text = DegreesText(d.Twist);
  form.LuffRond.text = NumberText(d.LuffRound);
  form.LuffRondPos.text = NumberText(d.LuffRoundPos);
  form.FootRond.text = NumberText(d.FootRound);
  form.GaffRond.text = NumberText(d.GaffRound);
  form.LeechRond.text = NumberText(d.LeechRound);
  form.LeechRondPos.text = NumberText(d.LeechRoundPos);
  for (int k = 0; k <= 2; ++k) form.SDepth(k).text = NumberText(d.Depth(k));
  form.ClothWidth.text = NumberText(d.ClothWidth);
  form.SeamWidth.text = NumberText(d.SeamWidth);
  form.RadialCentreHeight.text = NumberText(d.RadialCentreHeightPct);
  form.RadialCentreChord.text = NumberText(d.RadialCentreChordPct);

  // The button's click is run even when it was already selected, so that CutIndex and CutType
  // always name the same cut once the dialog is shown (an unknown cut name becomes "CROSSCUT").
  const auto* named = std::find(std::begin(kCutNames), std::end(kCutNames), d.CutType);
  SelectCut(d, form, named == std::end(kCutNames) ? 0 : static_cast<int>(named - std::begin(kCutNames)));
}

namespace {

// Every box of the form (const or not, as the form is).
template <typename Form>
auto Boxes(Form& form) {
  return std::array{&form.SailName,
                    &form.Luff,
                    &form.LuffRake,
                    &form.Foot,
                    &form.Diag,
                    &form.Gaff,
                    &form.GaffAngle,
                    &form.LuffRond,
                    &form.LuffRondPos,
                    &form.FootRond,
                    &form.GaffRond,
                    &form.LeechRond,
                    &form.LeechRondPos,
                    &form.SDepth(0),
                    &form.SDepth(1),
                    &form.SDepth(2),
                    &form.Twist,
                    &form.ClothWidth,
                    &form.SeamWidth,
                    &form.RadialCentreHeight,
                    &form.RadialCentreChord};
}

}  // namespace

void ClearMarks(DimensionsForm& form) {
  for (Box* b : Boxes(form)) b->mark = BoxMark::Normal;
}

bool AnyMark(const DimensionsForm& form) {
  for (const Box* b : Boxes(form)) {
    if (b->mark != BoxMark::Normal) return true;
  }
  return false;
}

void ReadDimensionsDialog(SailDesign& d, const DimensionsForm& form) {
  ReadBoxes(d, form);
}

void SelectCut(SailDesign& d, DimensionsForm& form, int i) {
  if (i < 0 || i >= kCutCount) return;
  form.SelectedCut = i;
  d.CutIndex = static_cast<int16>(i);
  d.CutType = kCutNames[i];
}

}  // namespace korvane::forms
