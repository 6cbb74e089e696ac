// The steps both panel layouts share: the taper table, clearing a pass, the straight part of a
// seam, developing every panel and the fit check.
#pragma once

#include "model/sail_design.h"

namespace korvane::geometry::layout_steps {

// Clears PanelTaper and fills it with the 2 % taper falling to 0 at panel n = round(estimate),
// n held within 1..91 (the table's size).
void BuildTaperTable(SailDesign& d, double panelEstimate);
// Clears SurfX, SurfY, SurfZ, LowerLineX/Y and GuideLineX/Y before a pass.
void ClearGridAndDevelopment(SailDesign& d);
// The straight middle of seam i: points 6..34 evenly between points 5 and 35, on the surface.
void FillStraightSeam(SailDesign& d, int i);
// DevelopPanel for every panel, in ascending order.
void DevelopAllPanels(SailDesign& d);
// Fit check: corrects PanelTaper of every panel and returns the pass excess (0 when none too wide).
double FitCheck(SailDesign& d);

}  // namespace korvane::geometry::layout_steps
