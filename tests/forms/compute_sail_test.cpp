// Too many panels: the cloth width put back lays the sail out when the dialog is shown and left
// again, is never narrower than the width that failed, and is found on a scratch copy of the
// record; when no width the rules allow lays the sail out, the message says so.
#include "forms/compute_sail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "forms/dimension_rules.h"
#include "model/design_file.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::forms {
namespace {

// The seam index follows as number text, with its leading blank.
const std::string kTooManyPanels =
    " Too many Panels  71\n Cloth is too narrow \nLe tissu est trop \xC3\xA9troit";

// A sail as typed into the dimensions dialog (mm and degrees), with the cut chosen.
struct Typed {
  const char* name;
  int cut;
  const char *luff, *foot, *diag, *gaff, *gaffAngle, *cloth;
};

struct Sail {
  std::unique_ptr<SailDesign> record = std::make_unique<SailDesign>();
  SailDesign& d = *record;
  DimensionsForm form;
  RecordingNotifier notifier;
};

// The new sail with the boxes typed, the cut chosen and the dialog left.
std::unique_ptr<Sail> Entered(const Typed& t) {
  auto s = std::make_unique<Sail>();
  NewSailDefaults(s->d);
  s->d.ViewMode = 1;
  FillDimensionsDialog(s->d, s->form);
  s->form.Luff.text = t.luff;
  s->form.Foot.text = t.foot;
  s->form.Diag.text = t.diag;
  s->form.Gaff.text = t.gaff;
  s->form.GaffAngle.text = t.gaffAngle;
  s->form.ClothWidth.text = t.cloth;
  SelectCut(s->d, s->form, t.cut);
  RuleContext c{s->d, s->form, s->notifier};
  ConfirmLuff(c);
  s->notifier.messages.clear();
  s->notifier.pointers.clear();
  return s;
}

// What the user does after the message: the dialog shown again (boxes from the record, the
// cascade) and left.
LayoutOutcome ShownAndLeftAgain(Sail& s) {
  s.notifier.messages.clear();
  s.d.ViewMode = 1;
  FillDimensionsDialog(s.d, s.form);
  RuleContext c{s.d, s.form, s.notifier};
  ConfirmLuff(c);
  return ComputeSail(s.d, s.form, s.notifier);
}

// Everything of the record the search could touch: the design file's fields, the derived figures,
// the grid, the taper and the developed arrays, bit for bit.
struct Snapshot {
  std::string file;
  std::vector<double> numbers;
  bool operator==(const Snapshot& o) const {
    return file == o.file && numbers.size() == o.numbers.size() &&
           std::memcmp(numbers.data(), o.numbers.data(), numbers.size() * sizeof(double)) == 0;
  }
};
template <typename A>
void Append2(std::vector<double>& v, const A& a) {
  for (int j = A::kLo2; j <= A::kHi2; ++j)
    for (int i = A::kLo1; i <= A::kHi1; ++i) v.push_back(a(i, j));
}
Snapshot Take(const SailDesign& d) {
  Snapshot s{DesignFileText(d),
             {d.ClewX, d.ClewY, d.ClewZ, d.PeakX, d.PeakY, d.PeakZ, d.LeechLength, d.LeechAngle, d.FootAngle,
              d.SailArea, static_cast<double>(d.PanelCount), static_cast<double>(d.ViewMode),
              static_cast<double>(d.PanelsDeveloped)}};
  for (int i = 0; i <= 91; ++i) s.numbers.push_back(d.PanelTaper(i));
  Append2(s.numbers, d.SurfX);
  Append2(s.numbers, d.SurfY);
  Append2(s.numbers, d.SurfZ);
  for (const auto* a :
       {&d.LowerLineX, &d.LowerLineY, &d.GuideLineX, &d.GuideLineY, &d.UpperLineX, &d.UpperLineY})
    Append2(s.numbers, *a);
  return s;
}

// Sails that run out of lines in their cut on the narrowest cloth the rules let through: a gaff
// of 6 degrees as long as the rules allow (the peak near 19 m up), a long gaff on a 3 m luff, and
// a three-sided sail with its clew high up the luff, whose vertical lines step along the foot
// little by little.
const Typed kOutOfLines[] = {
    {"cross cut, peak 19 m up", 0, " 2000", " 2000", " 2600", " 20000", " 6", " 10"},
    {"twist foot, long gaff", 1, " 3111", " 3419", " 5024", " 14066", " 12", " 153"},
    {"vertical, high clew", 2, " 3718", " 3128", " 2087", " 0", " 5", " 40"},
};

TEST(TooManyPanels, TheWidthPutBackLaysTheSailOutWhenTheDialogIsLeftAgain) {
  for (const Typed& t : kOutOfLines) {
    SCOPED_TRACE(t.name);
    auto s = Entered(t);
    const LayoutOutcome outcome = ComputeSail(s->d, s->form, s->notifier);
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.overflowIndex, 71);
    const ClothWidthSuggestion& w = outcome.suggestion;
    ASSERT_TRUE(w.width.has_value());
    EXPECT_GE(*w.width, w.failedWidth);
    EXPECT_LT(*w.width, w.largestWidth);
    // The message in its own words, and the width in the box, yellow.
    ASSERT_EQ(s->notifier.messages.size(), 1u);
    EXPECT_EQ(s->notifier.messages[0].text, kTooManyPanels);
    EXPECT_EQ(s->notifier.messages[0].title, kProgramTitle);
    EXPECT_EQ(s->d.ClothWidth, *w.width);
    EXPECT_EQ(s->form.ClothWidth.text, NumberText(*w.width));
    EXPECT_EQ(s->form.ClothWidth.mark, BoxMark::Adjusted);
    EXPECT_EQ(s->d.PanelCount, 0);
    ASSERT_FALSE(s->notifier.pointers.empty());
    EXPECT_EQ(s->notifier.pointers.back().pointer, Pointer::Default);

    const LayoutOutcome again = ShownAndLeftAgain(*s);
    EXPECT_FALSE(again.failed);
    EXPECT_TRUE(s->notifier.messages.empty());
    EXPECT_GT(s->d.PanelCount, 0);
    EXPECT_EQ(s->d.ClothWidth, *w.width);
  }
}

TEST(TooManyPanels, TheSearchLeavesTheRecordAsItWas) {
  const Typed& t = kOutOfLines[1];
  auto s = Entered(t);
  const LayoutOutcome outcome = ComputeSail(s->d, s->form, s->notifier);
  ASSERT_TRUE(outcome.failed);
  // The record as the search found it: the width that failed, the half-built grid, no panel.
  s->d.ClothWidth = outcome.suggestion.failedWidth;
  RecordingNotifier quiet;
  const Snapshot before = Take(s->d);
  const ClothWidthSuggestion w = SuggestClothWidth(s->d, quiet);
  EXPECT_EQ(w.width, outcome.suggestion.width);
  EXPECT_TRUE(Take(s->d) == before);
  EXPECT_TRUE(quiet.messages.empty());
}

// A sail whose vertical lines never reach the tack, whatever the cloth: its leech leans back
// beyond the foot's direction. No width is found; the box keeps the one that failed, and the
// message says so in both languages.
TEST(TooManyPanels, NoWidthThatLaysTheSailOutIsSaid) {
  auto s = Entered({"vertical, leech beyond the foot", 2, " 1887", " 4590", " 3110", " 9297", " 49", " 155"});
  const LayoutOutcome outcome = ComputeSail(s->d, s->form, s->notifier);
  ASSERT_TRUE(outcome.failed);
  const ClothWidthSuggestion& w = outcome.suggestion;
  EXPECT_FALSE(w.width.has_value());
  EXPECT_EQ(w.failedWidth, 155);
  EXPECT_EQ(w.largestWidth, 933);
  EXPECT_EQ(s->d.ClothWidth, 155);
  EXPECT_EQ(s->form.ClothWidth.text, " 155");
  ASSERT_EQ(s->notifier.messages.size(), 1u);
  EXPECT_EQ(
      s->notifier.messages[0].text,
      kTooManyPanels +
          "\n No cloth width up to 933 mm lays this sail out \nAucune largeur de tissu jusqu'\xC3\xA0 933 "
          "mm ne permet de tailler cette voile");
  EXPECT_EQ(s->d.PanelCount, 0);
}

// The quiet layout the drawing follows while the user works in the dialog: on a sail that lays
// out, the very record ComputeSail leaves (file, figures, grid, developed panels) and form; on one
// that runs out of lines, no message, no pointer, the cloth as typed and no panel, and leaving the
// dialog after it still brings the message and the width put back.
TEST(ComputeSailQuietly, LaysOutAsComputeSailDoesWithoutAWordAndLeavesTheFailureToTheLeave) {
  const Typed laysOut[] = {
      {"twist foot, default sail", 1, " 4550", " 3600", " 5750", " 2600", " 40", " 890"},
      {"cross cut, narrow cloth", 0, " 4550", " 3600", " 5750", " 2600", " 40", " 300"},
      {"vertical cut", 2, " 4550", " 3600", " 5750", " 2600", " 40", " 890"},
  };
  for (const Typed& t : laysOut) {
    SCOPED_TRACE(t.name);
    auto loud = Entered(t), quiet = Entered(t);
    const LayoutOutcome expected = ComputeSail(loud->d, loud->form, loud->notifier);
    const LayoutOutcome got = ComputeSailQuietly(quiet->d, quiet->form);
    ASSERT_FALSE(expected.failed);
    EXPECT_FALSE(got.failed);
    EXPECT_TRUE(got.cutChosen);
    EXPECT_EQ(got.overflowIndex, 0);
    EXPECT_GT(quiet->d.PanelCount, 0);
    EXPECT_TRUE(Take(quiet->d) == Take(loud->d));
    EXPECT_EQ(quiet->form.ClothWidth.text, loud->form.ClothWidth.text);
    EXPECT_EQ(quiet->form.LeechLengthFigure, loud->form.LeechLengthFigure);
    EXPECT_TRUE(quiet->notifier.messages.empty());
    EXPECT_TRUE(quiet->notifier.pointers.empty());
  }
  for (const Typed& t : kOutOfLines) {
    SCOPED_TRACE(t.name);
    auto s = Entered(t);
    const int16 typed = s->d.ClothWidth;
    const Box box = s->form.ClothWidth;  // as the rules left it
    const LayoutOutcome got = ComputeSailQuietly(s->d, s->form);
    EXPECT_TRUE(got.failed);
    EXPECT_EQ(got.overflowIndex, 71);
    EXPECT_FALSE(got.suggestion.width.has_value());
    EXPECT_EQ(s->d.PanelCount, 0);
    EXPECT_EQ(s->d.ClothWidth, typed);
    EXPECT_EQ(s->form.ClothWidth.text, box.text);
    EXPECT_EQ(s->form.ClothWidth.mark, box.mark);
    EXPECT_TRUE(s->notifier.messages.empty());
    EXPECT_TRUE(s->notifier.pointers.empty());
    // Leaving the dialog: the layout again, with its message and a wider cloth.
    const LayoutOutcome left = ComputeSail(s->d, s->form, s->notifier);
    EXPECT_TRUE(left.failed);
    ASSERT_EQ(s->notifier.messages.size(), 1u);
    EXPECT_EQ(s->notifier.messages[0].text, kTooManyPanels);
    EXPECT_GT(s->d.ClothWidth, typed);
  }
}

// A cut index that names no cut: nothing is laid out and the record's panels are left alone.
TEST(ComputeSailQuietly, NoCutLaysNothingOut) {
  auto s = Entered({"no cut", 1, " 4550", " 3600", " 5750", " 2600", " 40", " 890"});
  ASSERT_FALSE(ComputeSailQuietly(s->d, s->form).failed);
  const int16 panels = s->d.PanelCount;
  s->d.CutIndex = 4;
  const LayoutOutcome got = ComputeSailQuietly(s->d, s->form);
  EXPECT_FALSE(got.cutChosen);
  EXPECT_FALSE(got.failed);
  EXPECT_EQ(s->d.PanelCount, panels);
}

// The fourth button runs the radial layout, which counts its panels section by section.
TEST(ComputeSail, TheRadialCutRunsTheRadialLayout) {
  auto s = Entered({"radial", kRadialCutIndex, " 4550", " 3600", " 5750", " 2600", " 40", " 890"});
  s->d.RadialGores(0) = 99;  // left by no layout
  ASSERT_EQ(s->d.CutType, "RADIALCUT");
  const LayoutOutcome got = ComputeSail(s->d, s->form, s->notifier);
  EXPECT_TRUE(got.cutChosen);
  EXPECT_EQ(s->d.RadialGores(0) + s->d.RadialGores(1) + s->d.RadialGores(2), s->d.PanelCount);
}

}  // namespace
}  // namespace korvane::forms

namespace korvane::forms {
namespace {

// A sail whose clew is higher than its throat (a steep foot) leaves the level seam through the
// centre no luff to reach: no section, no panel, and the message says why.
TEST(ComputeSail, ARadialCutWithNoSectionsSaysWhy) {
  auto s = Entered({"steep foot", kRadialCutIndex, " 2000", " 5000", " 4000", " 0", " 40", " 890"});
  ASSERT_GT(s->d.ClewY, s->d.LuffLength);
  const LayoutOutcome outcome = ComputeSail(s->d, s->form, s->notifier);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(s->d.PanelCount, 0);
  ASSERT_EQ(s->notifier.messages.size(), 1u);
  EXPECT_EQ(s->notifier.messages[0].text, kNoRadialSections);
  // The same sail in cross cut lays out without a word.
  s->notifier.messages.clear();
  SelectCut(s->d, s->form, 0);
  EXPECT_FALSE(ComputeSail(s->d, s->form, s->notifier).failed);
  EXPECT_TRUE(s->notifier.messages.empty());
}

}  // namespace
}  // namespace korvane::forms
