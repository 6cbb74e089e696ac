#include "geometry/cloth_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/panel_check.h"

namespace korvane::geometry {

PlanePoint OnRoll(const PlacedPanel& placed, PlanePoint developed) {
  const double s = placed.turned ? -1.0 : 1.0;
  return {placed.offsetX + s * developed.x, placed.offsetY + s * developed.y};
}

namespace {

double OutlineArea(const std::vector<PlanePoint>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlanePoint& a = outline[i];
    const PlanePoint& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace

// Lays the panels end to end along the roll, each as developed.
ClothPlan PlanCloth(const SailDesign& d, const ClothPlanOptions& options) {
  ClothPlan plan;
  plan.clothWidth = d.ClothWidth;
  if (!d.PanelsDeveloped) return plan;
  double along = options.startMargin;
  for (int k = 0; k < d.PanelCount; ++k) {
    const std::vector<PlanePoint> outline = CuttingOutline(d, k);
    if (outline.empty()) continue;
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    double minY = minX, maxY = -minX;
    for (const PlanePoint& p : outline) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    PlacedPanel placed;
    placed.panel = k;
    placed.offsetX = along - minX;
    placed.start = along;
    placed.length = maxX - minX;
    placed.width = maxY - minY;
    placed.area = OutlineArea(outline);
    placed.fits = minY >= -kClothTolerance && maxY <= d.ClothWidth + kClothTolerance;
    plan.panels.push_back(placed);
    plan.panelArea += placed.area;
    plan.rollLength = along + placed.length;
    along = plan.rollLength + options.gap;
  }
  if (plan.clothWidth > 0) {
    plan.lowerBound = plan.panelArea / plan.clothWidth;
    if (plan.rollLength > 0) plan.yield = plan.panelArea / (plan.rollLength * plan.clothWidth);
  }
  return plan;
}

}  // namespace korvane::geometry
