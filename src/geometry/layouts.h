// The panel layouts of the three cuts. Each lays out the sail held in the record and says whether
// the grid had room for every seam.
#pragma once

#include <functional>
#include <vector>

#include "model/sail_design.h"

namespace korvane::geometry {

// How a layout ended: overflowIndex is the seam (or line) index that ran past the grid, 0 when
// every seam found its place. After an overflow the grid is only partly built.
struct LayoutResult {
  int overflowIndex = 0;
  bool RanOutOfLines() const { return overflowIndex != 0; }
};

// Called at the start of every fit pass with the pass count so far (0 for the first), so that a
// window can turn its busy pointer.
using PassStarted = std::function<void(int pass)>;

// Cross cut and twist-foot cut ("CROSSCUT", "TWISTFOOTCUT").
LayoutResult LayoutCrossCut(SailDesign& d, const PassStarted& passStarted = {});
// Vertical cut ("VERTICALCUT").
LayoutResult LayoutVerticalCut(SailDesign& d, const PassStarted& passStarted = {});

// Radial cut ("RADIALCUT"): three sections whose gores fan out from the head, the clew and the
// tack.
LayoutResult LayoutRadialCut(SailDesign& d, const PassStarted& passStarted = {});

// Where the line through a foot point, parallel to the straight leech, ends: on the foot (flag 0,
// at the origin), on the luff (1) or on the gaff (2).
struct VerticalLineEnding {
  double x = 0, y = 0;
  int16 flag = 0;
};
VerticalLineEnding VerticalLineEnd(const SailDesign& d, double x5, double y5);

// A developed panel whose cutting line is wider than the cloth.
struct PanelExcess {
  int panel;      // 0-based panel number k (shown to the user as k + 1)
  double excess;  // mm by which the cutting outline runs beyond the cloth, on either side
};
// Every developed panel whose cutting outline (seam allowances included) does not lie within the
// usable cloth width, as the panel check finds it, in ascending order; empty when all fit.
std::vector<PanelExcess> PanelsWiderThanCloth(const SailDesign& d);

// Width of panel k's cutting line across the cloth: the largest UpperLineY(k, 5..35), not below 0.
double PanelCuttingWidth(const SailDesign& d, int k);

}  // namespace korvane::geometry
