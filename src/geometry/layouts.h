// The panel layouts of the three cuts, and ComputeSail, the dimensions dialog's leave action.
#pragma once

#include <vector>

#include "model/dimensions_form.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane::geometry {

// Cross cut and twist-foot cut ("CROSSCUT", "TWISTFOOTCUT").
void LayoutCrossCut(SailDesign& d, DimensionsForm& form, Notifier& notifier);
// Vertical cut ("VERTICALCUT").
void LayoutVerticalCut(SailDesign& d, DimensionsForm& form, Notifier& notifier);
// End of the line through a foot point (x5, y5) parallel to the straight leech.
void VerticalLineEnd(const SailDesign& d, double x5, double y5, double& x35, double& y35, int16& flag);

// DeriveSail, then the layout chosen by CutIndex (0, 1 cross cut; 2 vertical; other none).
// Showing the drawing window is left to the caller.
void ComputeSail(SailDesign& d, DimensionsForm& form, Notifier& notifier);

// A developed panel whose cutting line is wider than the cloth.
struct PanelExcess {
  int panel;      // 0-based panel number k (shown to the user as k + 1)
  double excess;  // mm by which the cutting line exceeds ClothWidth
};
// Every developed panel whose cutting line (UpperLineY over j 5..35, as the fit check measures)
// is wider than ClothWidth, in ascending order; empty when all fit.
std::vector<PanelExcess> PanelsWiderThanCloth(const SailDesign& d);

// Width of panel k's cutting line across the cloth: the largest UpperLineY(k, 5..35), not below 0.
double PanelCuttingWidth(const SailDesign& d, int k);

// Steps shared by the two layouts.
namespace layout_steps {
// Clears PanelTaper and fills it with the 2 % taper falling to 0 at panel n = round(estimate),
// n held within 1..91 (the table's size).
void BuildTaperTable(SailDesign& d, double panelEstimate);
// Clears SurfX, SurfY, SurfZ, LowerLineX/Y and GuideLineX/Y before a pass.
void ClearGridAndDevelopment(SailDesign& d);
// DevelopPanel for every panel, in ascending order.
void DevelopAllPanels(SailDesign& d);
// Fit check: corrects PanelTaper of every panel and returns the pass excess (0 when none too wide).
double FitCheck(SailDesign& d);
// Too many panels at seam index i: new cloth width, yellow box, normal pointer, message; no panels.
void TooManyPanels(SailDesign& d, DimensionsForm& form, Notifier& notifier, int index);
}  // namespace layout_steps

}  // namespace korvane::geometry
