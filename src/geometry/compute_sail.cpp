// ComputeSail, the dimensions dialog's leave action, and the steps both panel layouts share:
// the taper table, clearing a pass, developing the panels, the fit check and the
// too-many-panels failure.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/layouts.h"
#include "geometry/panel_development.h"
#include "model/dimension_rules.h"
#include "model/vb_numerics.h"

namespace korvane::geometry {

void ComputeSail(SailDesign& d, DimensionsForm& form, Notifier& notifier) {
  RuleContext c{d, form, notifier};
  DeriveSail(c);
  switch (d.CutIndex) {
    case 0:
    case 1:
      LayoutCrossCut(d, form, notifier);
      break;
    case 2:
      LayoutVerticalCut(d, form, notifier);
      break;
    default:
      break;
  }
}

double PanelCuttingWidth(const SailDesign& d, int k) {
  double m = 0;
  for (int j = 5; j <= 35; ++j) {
    const double y = d.UpperLineY(k, j);
    if (std::isfinite(y) && y > m) m = y;
  }
  return m;
}

std::vector<PanelExcess> PanelsWiderThanCloth(const SailDesign& d) {
  std::vector<PanelExcess> wide;
  const int count = std::clamp<int>(d.PanelCount, 0, 91);
  for (int k = 0; k < count; ++k) {
    const double excess = PanelCuttingWidth(d, k) - d.ClothWidth;
    if (excess > 0) wide.push_back({k, excess});
  }
  return wide;
}

namespace layout_steps {

void BuildTaperTable(SailDesign& d, double panelEstimate) {
  d.PanelTaper.Fill(0);
  // A leech (or foot) shorter than half a cloth would give n = 0, and more than 91 panels would run
  // past the table; the layout stops at 71 panels anyway, so the limits change nothing that is cut.
  double n = std::isfinite(panelEstimate) ? RoundHalfEven(panelEstimate) : 91;
  n = std::clamp(n, 1.0, 91.0);
  const int last = static_cast<int>(n);
  for (int i = 0; i <= last; ++i) d.PanelTaper(i) = (1 - i / n) * (d.ClothWidth * 0.02);
}

void ClearGridAndDevelopment(SailDesign& d) {
  d.SurfX.Fill(0);
  d.SurfY.Fill(0);
  d.SurfZ.Fill(0);
  d.LowerLineX.Fill(0);
  d.LowerLineY.Fill(0);
  d.GuideLineX.Fill(0);
  d.GuideLineY.Fill(0);
}

void DevelopAllPanels(SailDesign& d) {
  for (int16 k = 0; k < d.PanelCount; ++k) {
    int16 panel = k;  // DevelopPanel takes its panel by reference
    DevelopPanel(d, panel);
  }
}

double FitCheck(SailDesign& d) {
  const double cw = d.ClothWidth;
  double excess = 0;
  for (int k = 0; k < d.PanelCount; ++k) {
    const double over = PanelCuttingWidth(d, k) - cw;
    if (over > 0) {
      excess = over + 1;
      d.PanelTaper(k) += 0.8 * excess;
    } else if (over < -2) {
      d.PanelTaper(k) += 0.8 * over;
    }
  }
  d.PanelTaper(d.PanelCount) = 0;
  d.PanelTaper(d.PanelCount + 1) = 0;
  return excess;
}

void TooManyPanels(SailDesign& d, DimensionsForm& form, Notifier& notifier, int index) {
  const double width = Int(d.PeakY / 50);
  d.ClothWidth = static_cast<int16>(
      std::clamp<double>(width, std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max()));
  form.ClothWidth.text = NumberText(d.ClothWidth);
  form.ClothWidth.mark = BoxMark::Adjusted;
  notifier.SetPointer(WindowId::DimensionsDialog, kPointerDefault);
  notifier.MessageBox(" Too many Panels " + NumberText(index) + "\n" + " Cloth is too narrow " + "\n" +
                          "Le tissu est trop \xC3\xA9troit",
                      kProgramTitle);
  // The grid is only partly built: no panel of it may be taken for a finished layout.
  d.PanelCount = 0;
}

}  // namespace layout_steps
}  // namespace korvane::geometry
