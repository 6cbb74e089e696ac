#include "geometry/cloth_plan_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/panel_check.h"

namespace korvane::geometry {
namespace {

bool Inside(const std::vector<PlanePoint>& polygon, PlanePoint p) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PlanePoint& a = polygon[i];
    const PlanePoint& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

double SegmentDistance(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double BoundaryDistance(const std::vector<PlanePoint>& polygon, PlanePoint p) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    nearest = std::min(nearest, SegmentDistance(p, polygon[j], polygon[i]));
  return nearest;
}

}  // namespace

PanelOnRoll PanelLinesOnRoll(const SailDesign& d, const PlacedPanel& placed) {
  const int k = placed.panel;
  PanelOnRoll lines;
  lines.panel = k;
  const std::vector<PlanePoint> outline = CuttingOutline(d, k);
  for (const PlanePoint& p : outline) lines.cut.push_back(OnRoll(placed, p));
  for (int j = 5; j <= 35; ++j)
    lines.draw.push_back(OnRoll(placed, {d.GuideLineX(k, j), d.GuideLineY(k, j)}));
  if (outline.size() < 3) {
    if (!lines.cut.empty()) lines.label = lines.cut.front();
    return lines;
  }

  // The middle of the panel at each rung, the middle rung first, so that it wins a tie.
  double best = -1;
  for (int step = 0; step <= 26; ++step) {
    const int j = 20 + (step % 2 == 0 ? step / 2 : -(step + 1) / 2);
    const PlanePoint p{(d.LowerLineX(k, j) + d.GuideLineX(k, j)) / 2,
                       (d.LowerLineY(k, j) + d.GuideLineY(k, j)) / 2};
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !Inside(outline, p)) continue;
    const double room = BoundaryDistance(outline, p);
    if (room > best) {
      best = room;
      lines.label = OnRoll(placed, p);
      lines.labelRoom = room;
    }
  }
  if (best < 0) {
    // A panel folded onto itself: the middle of its extent, with no room to speak of.
    double minX = lines.cut[0].x, maxX = minX, minY = lines.cut[0].y, maxY = minY;
    for (const PlanePoint& p : lines.cut) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    lines.label = {(minX + maxX) / 2, (minY + maxY) / 2};
  }
  return lines;
}

double LabelHeight(const PanelOnRoll& lines, double minimum, double maximum) {
  // A number of two figures is about 1.3 heights wide: its corners stay within the room around the
  // label point when the height is at most 1.2 times that room.
  const double h = 1.2 * lines.labelRoom;
  if (!std::isfinite(h)) return minimum;
  return std::clamp(std::floor(h), minimum, maximum);
}

}  // namespace korvane::geometry
