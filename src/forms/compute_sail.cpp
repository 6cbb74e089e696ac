// ComputeSail and the too-many-panels failure of a layout.
#include "forms/compute_sail.h"

#include <algorithm>
#include <limits>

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

}  // namespace

void ComputeSail(SailDesign& d, DimensionsForm& form, Notifier& notifier) {
  RuleContext c{d, form, notifier};
  DeriveSail(c);
  LayOutCut(d, form, notifier);
}

void LayOutCut(SailDesign& d, DimensionsForm& form, Notifier& notifier) {
  const auto busy = [&notifier](int pass) {
    notifier.SetPointer(WindowId::DimensionsDialog, TurningPointer(pass));
  };
  geometry::LayoutResult result;
  switch (d.CutIndex) {
    case 0:
    case 1:
      result = geometry::LayoutCrossCut(d, busy);
      break;
    case 2:
      result = geometry::LayoutVerticalCut(d, busy);
      break;
    default:
      return;
  }
  if (result.RanOutOfLines()) {
    TooManyPanels(d, form, notifier, result.overflowIndex);
  } else {
    notifier.SetPointer(WindowId::DimensionsDialog, Pointer::Default);
  }
}

void TooManyPanels(SailDesign& d, DimensionsForm& form, Notifier& notifier, int index) {
  const double width = Int(d.PeakY / 50);
  d.ClothWidth = static_cast<int16>(
      std::clamp<double>(width, std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max()));
  form.ClothWidth.text = NumberText(d.ClothWidth);
  form.ClothWidth.mark = BoxMark::Adjusted;
  notifier.SetPointer(WindowId::DimensionsDialog, Pointer::Default);
  notifier.MessageBox(" Too many Panels " + NumberText(index) + "\n" + " Cloth is too narrow " + "\n" +
                          "Le tissu est trop \xC3\xA9troit",
                      kProgramTitle);
  // The grid is only partly built: no panel of it may be taken for a finished layout.
  d.PanelCount = 0;
}

}  // namespace korvane::forms
