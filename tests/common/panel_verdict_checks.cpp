// The panel check's verdict held against the written panel files: each panel's outline read back
// from its DXF text and measured here on its own (how far it runs off the cloth, whether it
// crosses itself, the area of its seam part against the same part of the 3D grid).
#include <algorithm>
#include <cmath>

#include "common/design_checks.h"
#include "geometry/panel_check.h"
#include "output/dxf_writer.h"

namespace korvane::checks {
namespace {

struct Flat {
  double x = 0, y = 0;
};

// The polylines of a panel DXF as written: vertex after vertex, x on group 10, y on group 20.
std::vector<std::vector<Flat>> Polylines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  std::vector<std::vector<Flat>> polylines;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k] == "  0" && lines[k + 1] == "POLYLINE") polylines.emplace_back();
    if (polylines.empty()) continue;
    if (lines[k] == " 10") polylines.back().push_back({std::stod(lines[k + 1]), 0});
    if (lines[k] == " 20" && !polylines.back().empty()) polylines.back().back().y = std::stod(lines[k + 1]);
  }
  return polylines;
}

double Side(Flat p, Flat q, Flat r) {
  return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Whether segments ab and ce cross with every end at least `margin` off the other's line.
bool CrossBy(Flat a, Flat b, Flat c, Flat e, double margin) {
  const double ab = std::hypot(b.x - a.x, b.y - a.y), ce = std::hypot(e.x - c.x, e.y - c.y);
  const double d1 = Side(a, b, c) / ab, d2 = Side(a, b, e) / ab, d3 = Side(c, e, a) / ce,
               d4 = Side(c, e, b) / ce;
  return ((d1 > margin && d2 < -margin) || (d1 < -margin && d2 > margin)) &&
         ((d3 > margin && d4 < -margin) || (d3 < -margin && d4 > margin));
}

double PointToSegment(Flat p, Flat a, Flat b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Whether segments ab and ce cross or come within `gap` of each other.
bool Near(Flat a, Flat b, Flat c, Flat e, double gap) {
  if (CrossBy(a, b, c, e, 0)) return true;
  return std::min({PointToSegment(a, c, e), PointToSegment(b, c, e), PointToSegment(c, a, b),
                   PointToSegment(e, a, b)}) < gap;
}

// A closed outline whose last point repeats its first, as the file holds it: whether two segments
// that are not neighbours cross clearly (each end `margin` off the other's line), and whether any
// two come within `margin` of each other at all (which rounding to the file's digits may turn
// into a crossing, or out of one).
struct Crossing {
  bool clear = false, near = false;
};
Crossing Crossings(std::vector<Flat> p, double margin) {
  p.erase(std::unique(p.begin(), p.end(), [](Flat a, Flat b) { return a.x == b.x && a.y == b.y; }), p.end());
  if (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
  const std::size_t n = p.size();
  Crossing c;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const Flat a = p[i], b = p[(i + 1) % n], q = p[j], e = p[(j + 1) % n];
      if (CrossBy(a, b, q, e, margin)) c.clear = true;
      if (Near(a, b, q, e, margin)) c.near = true;
    }
  }
  return c;
}

double Area3(const SailDesign& d, int i1, int j1, int i2, int j2, int i3, int j3) {
  const double ax = d.SurfX(i2, j2) - d.SurfX(i1, j1), ay = d.SurfY(i2, j2) - d.SurfY(i1, j1),
               az = d.SurfZ(i2, j2) - d.SurfZ(i1, j1);
  const double bx = d.SurfX(i3, j3) - d.SurfX(i1, j1), by = d.SurfY(i3, j3) - d.SurfY(i1, j1),
               bz = d.SurfZ(i3, j3) - d.SurfZ(i1, j1);
  return std::hypot(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx) / 2;
}

bool Reported(const std::vector<geometry::PanelProblem>& problems, int k, geometry::PanelProblemKind kind) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const geometry::PanelProblem& p) { return p.panel == k && p.kind == kind; });
}

}  // namespace

void CheckPanelVerdicts(const SailDesign& d, const std::vector<std::string>& dxfTexts, Findings& f) {
  using geometry::PanelProblemKind;
  const std::vector<geometry::PanelProblem> problems = geometry::CheckPanels(d);
  // The files hold hundredths of a millimetre: a point may be 0.005 mm from where the check saw it.
  constexpr double kRounding = 0.01;
  for (int k = 0; k < static_cast<int>(dxfTexts.size()); ++k) {
    const std::string panel = "panel " + std::to_string(k + 1);
    const std::vector<std::vector<Flat>> lines = Polylines(dxfTexts[static_cast<std::size_t>(k)]);
    if (lines.size() != 2 || lines[0].size() != 31 || lines[1].size() != 75) {
      f.Add(panel + ": the DXF does not hold a guide line and an outline of the written sizes");
      continue;
    }
    const std::vector<Flat>& guide = lines[0];  // points 5..35
    const std::vector<Flat>& outline = lines[1];

    double low = 0, high = 0;
    for (const Flat& q : outline) {
      low = std::min(low, q.y);
      high = std::max(high, q.y);
    }
    const double beyond = std::max(-low, high - d.ClothWidth);
    const bool wide = Reported(problems, k, PanelProblemKind::OutsideCloth);
    if (beyond > geometry::kClothTolerance + kRounding && !wide)
      f.Add(panel + ": runs " + std::to_string(beyond) + " mm off the cloth in its DXF, reported as fitting");
    if (beyond < geometry::kClothTolerance - kRounding && wide)
      f.Add(panel + ": within the cloth in its DXF, reported as off it");

    const Crossing crossing = Crossings(outline, 2 * kRounding);
    const bool crossingReported = Reported(problems, k, PanelProblemKind::Crossing);
    if (crossing.clear && !crossingReported) f.Add(panel + ": its DXF outline crosses itself, not reported");
    if (!crossing.near && crossingReported) f.Add(panel + ": reported crossing, its DXF outline does not");

    // The seam part, rungs 6..35: the outline's last 31 points are the lower line 35..5.
    double twice = 0, perimeter = 0;
    std::vector<Flat> seam(outline.begin() + 44, outline.begin() + 74);  // lower 35..6
    std::reverse(seam.begin(), seam.end());
    for (int j = 35; j >= 6; --j) seam.push_back(guide[static_cast<std::size_t>(j - 5)]);
    for (std::size_t i = 0; i < seam.size(); ++i) {
      const Flat a = seam[i], b = seam[(i + 1) % seam.size()];
      twice += a.x * b.y - b.x * a.y;
      perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    double surface = 0;
    for (int j = 6; j <= 34; ++j)
      surface += Area3(d, k, j, k + 1, j, k + 1, j + 1) + Area3(d, k, j, k + 1, j + 1, k, j + 1);
    const double laid = twice / 2 - d.StraighteningArea(k);
    const double slack = kRounding * perimeter;
    const double allowed = std::max(geometry::kAreaFloor, geometry::kAreaTolerancePercent / 100 * surface);
    const bool areaReported = Reported(problems, k, PanelProblemKind::AreaMismatch);
    if (std::abs(laid - surface) > allowed + slack && !areaReported)
      f.Add(panel + ": seam area " + std::to_string(laid) + " mm2 in its DXF against " +
            std::to_string(surface) + " on the surface, not reported");
    if (std::abs(laid - surface) < allowed - slack && areaReported)
      f.Add(panel + ": reported with a wrong area, its DXF agrees with the surface");
  }
}

}  // namespace korvane::checks
