// Which grid lines bound each panel, and which of them are seams. Panel k of the cross cut, the
// twist-foot cut and the vertical cut lies between grid lines k and k + 1. The radial cut gives each
// of its three sections lines of its own: the head section's gores lie on lines 0 .. g0, the clew
// section's on g0 + 1 .. g0 + g1 + 1 and the tack section's after them, so that panel k lies between
// lines k + s and k + s + 1, s being its section.
#pragma once

#include <vector>

#include "model/plane_point.h"
#include "model/sail_design.h"

namespace korvane::geometry {

inline constexpr const char* kRadialCutName = "RADIALCUT";

inline bool IsRadialCut(const SailDesign& d) {
  return d.CutType == kRadialCutName;
}

struct PanelLines {
  int lower = 0, upper = 0;
};

// The radial cut's section of panel k: 0 head, 1 clew, 2 tack; -1 for the other cuts and for a k
// outside the sections.
int RadialSection(const SailDesign& d, int k);

// The grid lines of panel k: {k, k + 1}, or those of its gore in the radial cut.
PanelLines PanelSeamLines(const SailDesign& d, int k);

// Point j of panel k's lines counted from a radial gore's corner: the head section's lines run out
// from the corner (point 5) to the far boundary (point 35), the clew and tack sections' in to
// their corner, so that point j of the one lies where point 40 - j of the others does. j itself
// for the other cuts.
int FromCorner(const SailDesign& d, int k, int j);

// The last grid line a layout of PanelCount panels uses: PanelCount, or PanelCount + 2 for the
// radial cut (each section has one line more than it has gores).
int LastSeamLine(const SailDesign& d);

// The grid lines that are seams between two panels (the others lie on the sail's edges), in
// ascending order: 1 .. PanelCount - 1, or each section's lines but its first and last.
std::vector<int> InteriorSeamLines(const SailDesign& d);

// The radial cut's section seams in plan, each from the centre outwards: to the luff, to the leech
// and down to the foot, ending on the rounded edge. Empty for the other cuts.
std::vector<std::vector<PlanePoint>> RadialSectionSeams(const SailDesign& d);

}  // namespace korvane::geometry
