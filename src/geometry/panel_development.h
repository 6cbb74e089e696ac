// Develops the strip of surface between two seam lines into a flat cloth panel.
#pragma once

#include "model/sail_design.h"

namespace korvane::geometry {

// Develops panel k (lines k and k + 1) and, when k > 0, finishes panel k - 1.
// Called for k = 0 .. PanelCount - 1 in ascending order after the grid is built.
void DevelopPanel(SailDesign& d, int k);
// DevelopPanel for k = 0 .. count - 1 in ascending order, with the same result; the panels are
// laid out a few at a time side by side.
void DevelopPanels(SailDesign& d, int count);
// The same for panels firstPanel .. firstPanel + count - 1 alone: a chain of panels that starts
// there (panel 0, or the first gore of a radial section) is developed on its own.
void DevelopPanels(SailDesign& d, int firstPanel, int count);

}  // namespace korvane::geometry
