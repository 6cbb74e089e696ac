// ComputeSail and the too-many-panels failure of a layout.
#include "forms/compute_sail.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "model/vb_numerics.h"

namespace korvane::forms {
namespace {

// The pointer turned while a layout fits its panels: a sizing arrow that goes round by an eighth of
// a turn each pass (north-east, north, north-west, west).
Pointer TurningPointer(int pass) {
  constexpr Pointer kTurn[] = {Pointer::SizeNeSw, Pointer::SizeNS, Pointer::SizeNwSe, Pointer::SizeWE};
  return kTurn[pass % 4];
}

// The layout of CutIndex (0 cross cut and 1 twist foot, one layout; 2 vertical; 3 radial); none
// when CutIndex names no cut.
std::optional<geometry::LayoutResult> RunCutLayout(SailDesign& d, const geometry::PassStarted& busy) {
  switch (d.CutIndex) {
    case 0:
    case 1:
      return geometry::LayoutCrossCut(d, busy);
    case 2:
      return geometry::LayoutVerticalCut(d, busy);
    case kRadialCutIndex:
      return geometry::LayoutRadialCut(d, busy);
    default:
      return std::nullopt;
  }
}

// The next width of the search: 5 % wider, rounded up, and at least 1 mm wider.
int WiderWidth(int w) {
  return w > 0 ? std::max(w + 1, (21 * w + 19) / 20) : w + 1;
}

// The derivation of the trials needs a channel for its messages; none is shown.
class QuietNotifier final : public Notifier {
 public:
  void MessageBox(const std::string&, const std::string&) override {}
  void Beep() override {}
  void SetPointer(WindowId, Pointer) override {}
};

}  // namespace

LayoutOutcome ComputeSail(SailDesign& d, DimensionsForm& form, Notifier& notifier) {
  RuleContext c{d, form, notifier};
  DeriveSail(c);
  return LayOutCut(d, form, notifier);
}

LayoutOutcome ComputeSailQuietly(SailDesign& d, DimensionsForm& form) {
  QuietNotifier quiet;
  RuleContext c{d, form, quiet};
  DeriveSail(c);
  LayoutOutcome outcome;
  const std::optional<geometry::LayoutResult> result = RunCutLayout(d, {});
  if (!result) return outcome;
  outcome.cutChosen = true;
  if (result->RanOutOfLines()) {
    outcome.overflowIndex = result->overflowIndex;
    d.PanelCount = 0;  // as after TooManyPanels: no panel of a partly built grid is shown
  }
  outcome.failed = d.PanelCount <= 0;
  return outcome;
}

LayoutOutcome LayOutCut(SailDesign& d, DimensionsForm& form, Notifier& notifier) {
  const auto busy = [&notifier](int pass) {
    notifier.SetPointer(WindowId::DimensionsDialog, TurningPointer(pass));
  };
  LayoutOutcome outcome;
  const std::optional<geometry::LayoutResult> result = RunCutLayout(d, busy);
  if (!result) return outcome;
  outcome.cutChosen = true;
  if (result->RanOutOfLines()) {
    outcome.overflowIndex = result->overflowIndex;
    outcome.suggestion = TooManyPanels(d, form, notifier, result->overflowIndex);
  } else {
    notifier.SetPointer(WindowId::DimensionsDialog, Pointer::Default);
    // The radial cut's sections need the level seam through the centre to reach the luff and the
    // leech: none with the clew as high as the throat or the peak.
    if (d.CutIndex == kRadialCutIndex && d.PanelCount <= 0)
      notifier.MessageBox(kNoRadialSections, kProgramTitle);
  }
  outcome.failed = d.PanelCount <= 0;
  return outcome;
}

ClothWidthSuggestion SuggestClothWidth(const SailDesign& d, Notifier& notifier) {
  ClothWidthSuggestion s;
  s.failedWidth = d.ClothWidth;
  const auto scratch = std::make_unique<SailDesign>();
  d.CopyTo(*scratch);
  scratch->ClothWidth = std::numeric_limits<int16>::max();
  ClothLimits(*scratch);
  s.largestWidth = scratch->ClothWidth;

  // Each width is tried as the user goes on with it: the dialog shown again (its boxes filled from
  // the record, the cascade run) and left (the sail derived, the layout). So the seam width is held
  // to the new cloth as it will be then, a width below the rules' smallest is raised to it, and the
  // width put back lays the sail out when the user leaves the dialog again.
  QuietNotifier quiet;
  const auto busy = [&notifier](int pass) {
    notifier.SetPointer(WindowId::DimensionsDialog, TurningPointer(pass));
  };
  int w = s.failedWidth;
  while (w < s.largestWidth) {
    w = std::min<int>(WiderWidth(w), s.largestWidth);
    d.CopyTo(*scratch);
    scratch->ClothWidth = static_cast<int16>(w);
    scratch->ViewMode = 1;
    DimensionsForm form;
    FillDimensionsDialog(*scratch, form);
    RuleContext c{*scratch, form, quiet};
    ActivationRules(c);
    DeriveSail(c);
    const int16 tried = scratch->ClothWidth;
    if (tried < w) continue;  // never narrower than the width asked for
    w = tried;
    const std::optional<geometry::LayoutResult> result = RunCutLayout(*scratch, busy);
    if (result && !result->RanOutOfLines() && scratch->PanelCount > 0) {
      s.width = tried;
      break;
    }
  }
  return s;
}

ClothWidthSuggestion TooManyPanels(SailDesign& d, DimensionsForm& form, Notifier& notifier, int index) {
  // The grid is only partly built: no panel of it may be taken for a finished layout.
  d.PanelCount = 0;
  const ClothWidthSuggestion s = SuggestClothWidth(d, notifier);
  d.ClothWidth = s.width.value_or(s.failedWidth);
  form.ClothWidth.text = NumberText(d.ClothWidth);
  form.ClothWidth.mark = BoxMark::Adjusted;
  notifier.SetPointer(WindowId::DimensionsDialog, Pointer::Default);
  std::string text = " Too many Panels " + NumberText(index) + "\n" + " Cloth is too narrow " + "\n" +
                     "Le tissu est trop \xC3\xA9troit";
  if (!s.width) {
    const std::string largest = NumberText(s.largestWidth);
    text += "\n No cloth width up to" + largest +
            " mm lays this sail out \nAucune largeur de tissu jusqu'\xC3\xA0" + largest +
            " mm ne permet de tailler cette voile";
  }
  notifier.MessageBox(text, kProgramTitle);
  return s;
}

}  // namespace korvane::forms
