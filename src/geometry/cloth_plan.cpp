/*
 * Gathers the cutting outlines of the developed panels, has them nested on a strip as wide as the
 * cloth, then measures each one where it landed. Outlines and placements share an index, and the
 * totals grow panel by panel. Yield and lower bound come last, since they need the finished sums.
 */
#include "geometry/cloth_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/nesting.h"
#include "geometry/panel_check.h"

namespace korvane::geometry {

PlanePoint OnRoll(const PlacedPanel& placed, PlanePoint developed) {
  // Negating both coordinates is a half turn, not a mirror image: (100, 20) turned with offset
  // (500, 300) lands at (400, 280).
  const double s = placed.turned ? -1.0 : 1.0;
  return {placed.offsetX + s * developed.x, placed.offsetY + s * developed.y};
}

namespace {

// A change of the sail clears the lower and guide lines of every panel (the upper lines stay): such a
// panel is no longer developed.
bool Cleared(const SailDesign& d, int k) {
  // One nonzero coordinate on either line is enough to count the panel as developed.
  for (int j = 0; j <= 40; ++j) {
    if (d.LowerLineX(k, j) != 0 || d.LowerLineY(k, j) != 0 || d.GuideLineX(k, j) != 0 ||
        d.GuideLineY(k, j) != 0)
      return false;
  }
  return true;
}

}  // namespace

// Nests the panels' cutting outlines on the roll (see NestOnStrip).
ClothPlan PlanCloth(const SailDesign& d, const ClothPlanOptions& options) {
  ClothPlan plan;
  plan.clothWidth = d.ClothWidth;
  std::vector<int> panels;
  std::vector<std::vector<PlanePoint>> outlines;
  for (int k = 0; k < d.PanelCount; ++k) {
    if (Cleared(d, k)) continue;
    std::vector<PlanePoint> outline = CuttingOutline(d, k);
    if (outline.size() < 3) continue;  // a panel of no width
    // Skipped panels shift the indices: without panel 1, outlines[1] belongs to panel 2.
    panels.push_back(k);
    outlines.push_back(std::move(outline));
  }
  const std::vector<StripPlacement> placements =
      NestOnStrip(outlines, {.width = static_cast<double>(d.ClothWidth),
                             .gap = options.gap,
                             .margin = options.startMargin,
                             .tolerance = kClothTolerance});
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    PlacedPanel placed;
    placed.panel = panels[i];
    placed.turned = placements[i].turned;
    placed.offsetX = placements[i].offsetX;
    placed.offsetY = placements[i].offsetY;
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    double minY = minX, maxY = -minX;
    for (const PlanePoint& developed : outlines[i]) {
      const PlanePoint p = OnRoll(placed, developed);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    placed.start = minX;
    placed.length = maxX - minX;
    placed.width = maxY - minY;
    // The sign depends on the direction the outline runs in; moving or turning it leaves the area
    // unchanged.
    placed.area = std::abs(SignedArea(outlines[i]));
    placed.fits = placements[i].fits;
    plan.panels.push_back(placed);
    plan.panelArea += placed.area;
    // Measured from X = 0, so the start margin and the gaps count as roll used.
    plan.rollLength = std::max(plan.rollLength, maxX);
  }
  // Both divisions need a positive divisor, otherwise the results stay 0. An area of 6000000 on a
  // width of 1000 gives a bound of 6000; with 8000 of roll used the yield is 0.75.
  if (plan.clothWidth > 0) {
    plan.lowerBound = plan.panelArea / plan.clothWidth;
    if (plan.rollLength > 0) plan.yield = plan.panelArea / (plan.rollLength * plan.clothWidth);
  }
  return plan;
}

}  // namespace korvane::geometry
