// The cloth plan: every developed panel's cutting outline (seam allowances included) laid on a roll
// of the usable cloth width, as the loft cuts them. The roll runs along the developed X; across the
// roll is Y, from 0 to ClothWidth. A panel keeps its direction on the cloth: it is moved, or turned
// by 180 degrees, never mirrored (the cloth has a face).
#pragma once

#include <vector>

#include "model/plane_point.h"
#include "model/sail_design.h"

namespace korvane::geometry {

struct ClothPlanOptions {
  double gap = 10;          // knife clearance kept between neighbouring outlines, mm
  double startMargin = 10;  // cloth left at the roll's start before the first outline, mm
};

struct PlacedPanel {
  int panel = 0;        // 0-based panel number k (shown as k + 1)
  bool turned = false;  // turned by 180 degrees on the roll
  // Where the developed outline goes: a developed point p lands at
  // (offsetX + s * p.x, offsetY + s * p.y), s = -1 when turned, else 1.
  double offsetX = 0, offsetY = 0;
  double start = 0;   // the outline's first point along the roll (its smallest X on the roll), mm
  double length = 0;  // the outline's extent along the roll, mm
  double width = 0;   // the outline's extent across the roll, mm
  double area = 0;    // the outline's area, mm2
  bool fits = true;   // false when the outline is wider than the cloth (it is laid anyway)
};

struct ClothPlan {
  double clothWidth = 0;            // usable width of the roll, mm
  double rollLength = 0;            // roll used, from its start to the far end of the last outline, mm
  double panelArea = 0;             // sum of the outlines' areas, mm2
  double yield = 0;                 // panelArea / (rollLength * clothWidth), 0 when nothing is laid
  double lowerBound = 0;            // panelArea / clothWidth: no plan can use less roll, mm
  std::vector<PlacedPanel> panels;  // one per developed panel, in panel order
};

// Where a developed point of a placed panel lies on the roll.
PlanePoint OnRoll(const PlacedPanel& placed, PlanePoint developed);

// The plan of the developed panels 0 .. PanelCount - 1, as the last layout left them (the drawing
// window need not have drawn them); an empty plan when there is no development, or it was cleared
// since by a change of the sail.
ClothPlan PlanCloth(const SailDesign& d, const ClothPlanOptions& options = {});

}  // namespace korvane::geometry
