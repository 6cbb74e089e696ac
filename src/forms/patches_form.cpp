// The corner-patches dialog's rules on its boxes, and the patch export from them.
#include "forms/patches_form.h"

#include <cmath>

#include "model/vb_numerics.h"
#include "output/patch_files.h"

namespace korvane::forms {
namespace {

using geometry::kHead;
using geometry::kPeak;

// Integer part of the magnitude of the number a box holds.
double BoxMagnitude(const std::string& text) {
  return Int(std::fabs(LeadingNumberValue(text)));
}

}  // namespace

void FillPatchesForm(const SailDesign& d, PatchesForm& form) {
  for (int c = 0; c <= 3; ++c) {
    form.Height(c).text = NumberText(d.PatchHeightPct(c));
    form.Width(c).text = NumberText(d.PatchWidthPct(c));
  }
}

void ApplyPatchInput(SailDesign& d, PatchesForm& form, int c) {
  if (c < 0 || c > 3) return;

  double h = BoxMagnitude(form.Height(c).text);
  if (h > 20) h = 20;
  if (h < 4) h = 4;
  d.PatchHeightPct(c) = static_cast<int16>(h);
  form.Height(c).text = NumberText(h);

  // A head patch and a separate peak patch need a gaff at least as long as their heights measured
  // on the foot.
  const bool longGaff = d.PatchHeightPct(kHead) / 150.0 * d.FootLength <= d.GaffLength &&
                        d.PatchHeightPct(kPeak) / 150.0 * d.FootLength <= d.GaffLength;
  d.ShortGaff = !longGaff;
  form.Width(kHead).enabled = longGaff;
  form.Height(kPeak).enabled = longGaff;
  form.Width(kPeak).enabled = longGaff;

  double w = BoxMagnitude(form.Width(c).text);
  if (c < 2) {
    if (w > 20) w = 20;
    if (w < 5) w = 5;
  } else {
    const double g = d.GaffLength * w / 100;
    const double f = d.FootLength * h / 200;
    if (f <= g) {
      if (w < 6) w = 5;
    } else {
      // Along a short gaff the width is half the height as measured on the foot.
      w = d.FootLength / d.GaffLength * h / 2;
    }
    if (w > 100) w = 100;
  }
  const double rounded = Int(w + 0.5);
  d.PatchWidthPct(c) = static_cast<int16>(rounded);
  form.Width(c).text = NumberText(rounded);

  for (int k = 0; k <= 3; ++k) ComputePatch(d, form, k);
}

void ComputePatch(SailDesign& d, PatchesForm& form, int c) {
  if (geometry::ComputePatch(d, c)) form.Width(c).text = NumberText(100);
}

output::WriteOutcome ExportPatches(SailDesign& d, PatchesForm& form, int kind, const std::string& folder,
                                   Notifier& notifier, const std::function<void()>& redraw,
                                   const std::string& plotterName) {
  for (int c = 0; c <= 3; ++c) ApplyPatchInput(d, form, c);
  if (redraw) redraw();
  return output::WritePatchFiles(d, kind, folder, notifier, plotterName);
}

}  // namespace korvane::forms
