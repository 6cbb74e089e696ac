// What the cloth plan draws of each placed panel, on the roll: its cutting outline, its seam line
// and where its number goes. The cutting files, the cutting-plan sheet and the cloth-plan view all
// draw from this, so that they show the same lines.
#pragma once

#include <vector>

#include "geometry/cloth_plan.h"
#include "model/plane_point.h"
#include "model/sail_design.h"

namespace korvane::geometry {

struct PanelOnRoll {
  int panel = 0;                 // 0-based panel number k (shown as k + 1)
  std::vector<PlanePoint> cut;   // the cutting outline (CuttingOutline), not closed
  std::vector<PlanePoint> draw;  // the guide line from rung 5 to 35: the seam the next panel is laid on
  PlanePoint label;              // a point well inside the outline, the middle of the panel's number
  double labelRoom = 0;          // how far the label point lies from the outline, mm
};

// The panel's lines moved onto the roll with OnRoll. The label point is the middle of the panel
// between its lower line and its guide line, at the rung where that lies farthest from the outline.
PanelOnRoll PanelLinesOnRoll(const SailDesign& d, const PlacedPanel& placed);

// The height of a panel number drawn at the label point: as large as the panel leaves room for, from
// minimum to maximum, mm.
double LabelHeight(const PanelOnRoll& lines, double minimum, double maximum);

}  // namespace korvane::geometry
