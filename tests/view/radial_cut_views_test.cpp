// The radial cut's gores as the drawing window and the 3D view show them, on a small fan filled by
// hand: each gore from its own two lines (a section's lines are its own), none across two sections,
// and the developed gores laid out where they lie in the sail without touching one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/radial_fan.h"
#include "geometry/developed_panel_drawing.h"
#include "geometry/panel_mesh.h"
#include "geometry/seam_lines.h"
#include "view/drawing_measures.h"
#include "view/drawing_view.h"
#include "view/sail_mesh.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

using namespace view::testing;
using fixtures::kRadialFanGoreAreas;
using fixtures::RadialFan;
using geometry::GridRef;
using geometry::PanelSeamLines;

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

// The fan, or its mirror image (x -> -x), whose gores' rings all run clockwise.
std::unique_ptr<SailDesign> Fan(bool mirrored) {
  auto d = RadialFan();
  if (mirrored) {
    for (int i = 0; i <= 7; ++i)
      for (int j = 0; j <= 40; ++j) d->SurfX(i, j) = -d->SurfX(i, j);
  }
  return d;
}

// The section a grid line belongs to in the fan: lines 0..2, 3..5, 6..7.
int SectionOfLine(int line) {
  return line <= 2 ? 0 : (line <= 5 ? 1 : 2);
}

BgPolygon Polygon(const std::vector<PlanePoint>& points) {
  BgPolygon p;
  for (const PlanePoint& q : points) bg::append(p.outer(), BgPoint(q.x, q.y));
  bg::correct(p);
  return p;
}

// Gore k's outline in plan, from the fixture's own corners (not from the grid).
std::vector<PlanePoint> GoreCorners(int k) {
  const PlanePoint H{0, 1000}, K{1000, 0}, T{0, 0}, A{0, 500}, B{500, 500}, C{250, 500}, F{250, 0};
  const std::vector<std::vector<PlanePoint>> gores = {
      {H, A, C}, {H, C, B}, {F, K, C}, {C, K, B}, {A, T, F, C}};
  return gores.at(static_cast<std::size_t>(k));
}

// Each drawn segment of non-zero length against the expected ones, in either direction.
using Segment = std::pair<PlanePoint, PlanePoint>;
void ExpectSameSegments(const std::vector<Segment>& drawn, const std::vector<Segment>& expected, double tol) {
  auto same = [tol](const Segment& a, const Segment& b) {
    auto near = [tol](const PlanePoint& p, const PlanePoint& q) {
      return std::abs(p.x - q.x) < tol && std::abs(p.y - q.y) < tol;
    };
    return (near(a.first, b.first) && near(a.second, b.second)) ||
           (near(a.first, b.second) && near(a.second, b.first));
  };
  auto longEnough = [tol](const Segment& s) {
    return std::hypot(s.second.x - s.first.x, s.second.y - s.first.y) > tol;
  };
  for (const Segment& s : drawn) {
    if (!longEnough(s)) continue;
    bool found = false;
    for (const Segment& e : expected) found = found || same(s, e);
    EXPECT_TRUE(found) << "drawn (" << s.first.x << ", " << s.first.y << ") - (" << s.second.x << ", "
                       << s.second.y << ") is no gore's edge";
  }
  for (const Segment& e : expected) {
    if (!longEnough(e)) continue;
    bool found = false;
    for (const Segment& s : drawn) found = found || same(s, e);
    EXPECT_TRUE(found) << "edge (" << e.first.x << ", " << e.first.y << ") - (" << e.second.x << ", "
                       << e.second.y << ") not drawn";
  }
}

// The gores' edges (the seam segments) mapped to the display by `map`.
std::vector<Segment> GoreEdges(const SailDesign& d, const std::function<PlanePoint(const GridRef&)>& map) {
  std::vector<Segment> out;
  for (const auto& [a, b] : geometry::SeamSegments(d, d.PanelCount)) out.push_back({map(a), map(b)});
  return out;
}

std::vector<Segment> DrawnLines(const RecordingCanvas& c, Colour colour) {
  std::vector<Segment> out;
  for (const Call& k : c.Calls())
    if (k.op == Op::Line && k.colour == colour) out.push_back({{k.x1, k.y1}, {k.x2, k.y2}});
  return out;
}

// The mesh of each gore covers exactly the gore (its triangles' areas add up to the gore's, every
// one turning counter-clockwise) from points of its own two lines only; a mirrored fan, whose rings
// run clockwise, is cut the same.
TEST(RadialCutViews, EachGoresMeshIsItsOwnAndCoversIt) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "as laid out");
    auto d = Fan(mirrored);
    const SailMesh m = BuildSailMesh(*d);
    ASSERT_EQ(m.panels.size(), 5u);
    double total = 0;
    for (int k = 0; k < 5; ++k) {
      const MeshPanel& panel = m.panels[static_cast<std::size_t>(k)];
      const geometry::PanelLines lines = PanelSeamLines(*d, k);
      double area = 0;
      for (int v = panel.firstVertex; v < panel.firstVertex + panel.vertexCount; v += 3) {
        const MeshVertex &a = m.triangles[v], &b = m.triangles[v + 1], &c = m.triangles[v + 2];
        const double t =
            ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
        EXPECT_GT(t, 0) << "gore " << k << " vertex " << v;
        area += t;
        for (const MeshVertex* p : {&a, &b, &c}) {
          bool own = false;
          for (int line : {lines.lower, lines.upper})
            for (int j = 0; j <= 40 && !own; ++j)
              own = std::abs(p->x - d->SurfX(line, j)) < 1e-3 && std::abs(p->y - d->SurfY(line, j)) < 1e-3 &&
                    std::abs(p->z - d->SurfZ(line, j)) < 1e-3;
          EXPECT_TRUE(own) << "gore " << k << ": (" << p->x << ", " << p->y << ") is no point of its lines";
        }
      }
      EXPECT_NEAR(area, kRadialFanGoreAreas[static_cast<std::size_t>(k)], 0.5) << k;
      total += area;
    }
    EXPECT_NEAR(total, 500000, 2);
  }
}

// Every line once, and each gore's corner and far end; no segment joins two sections.
TEST(RadialCutViews, SeamSegmentsKeepToTheirSections) {
  auto d = Fan(false);
  const auto segments = geometry::SeamSegments(*d, d->PanelCount);
  EXPECT_EQ(segments.size(), 8u * 30 + 5u * 12);
  std::set<std::pair<GridRef, GridRef>> seen;
  for (const auto& [a, b] : segments) {
    EXPECT_EQ(SectionOfLine(a.first), SectionOfLine(b.first)) << a.first << " " << b.first;
    EXPECT_TRUE(seen.insert({a, b}).second) << "twice: line " << a.first << " point " << a.second;
  }
}

// The seam-line view, turned, draws each gore's outline and nothing else: its two lines, its
// corner and its far end along the section seams; the flat seams over the sail the same, flat.
TEST(RadialCutViews, TheSeamViewsDrawEachGoresOutline) {
  auto d = Fan(false);
  RecordingCanvas c;
  DrawingView v;
  DrawSeamLines(*d, c, v, 0.3, 0.2);
  ExpectSameSegments(
      DrawnLines(c, Rgb(0, 0, 255)),
      GoreEdges(*d, [&](const GridRef& r) { return SeamViewPoint(*d, r.first, r.second, 0.3, 0.2); }), 1e-2);
  EXPECT_TRUE(AllFiniteSingle(c));

  c.ResetLog();
  DrawMeasures(*d, c, true);
  ExpectSameSegments(DrawnLines(c, kFlatSeamColour),
                     GoreEdges(*d,
                               [&](const GridRef& r) {
                                 return FlatMap(*d, d->SurfX(r.first, r.second), d->SurfY(r.first, r.second));
                               }),
                     1e-2);
  // Each gore's number and width, and each number point within its gore.
  std::vector<std::string> texts;
  for (const Call& k : c.Calls())
    if (k.op == Op::Print) texts.push_back(k.text);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::to_string(k + 1)), 1) << k;
    const PlanePoint at = PanelNumberPoint(*d, k);
    EXPECT_TRUE(bg::within(BgPoint(at.x, at.y), Polygon(GoreCorners(k)))) << k;
  }
}

// The developed gores (here the fan's own, as if flat) are drawn beside the sail each as it lies in
// it, turned back from the chord it was developed on, and moved apart: each one the gore in the
// sail moved by an offset of its own, small beside the sail, and no two touching.
TEST(RadialCutViews, DevelopedGoresLieAsInTheSailApartFromOneAnother) {
  auto d = Fan(false);
  std::vector<BgPolygon> drawn;
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    RecordingCanvas c;
    geometry::DrawDevelopedPanel(*d, c, k, Rgb(95, 5, 0));
    const std::vector<Call> calls = Drawing(c);
    // The lower line 5..35, the guide line 0..40 (with its circle), closed on lower point 35.
    std::vector<PlanePoint> ends;
    for (const Call& call : calls)
      if (call.op == Op::Line) ends.push_back({call.x2, call.y2});
    ASSERT_EQ(ends.size(), 31u + 41 + 1);
    const std::vector<PlanePoint> lower(ends.begin(), ends.begin() + 31),
        guide(ends.begin() + 31, ends.end() - 1);
    const geometry::PanelLines lines = PanelSeamLines(*d, k);
    auto inSail = [&](int line, int j) {
      return PlanePoint{d->ViewOriginX + d->ViewScale * (d->DevelopOriginX + d->SurfX(line, j)),
                        d->ViewOriginY + d->ViewScale * (d->DevelopOriginY + d->SurfY(line, j))};
    };
    const PlanePoint corner = inSail(lines.lower, 5);
    const double ox = lower[0].x - corner.x, oy = lower[0].y - corner.y;
    EXPECT_LT(std::hypot(ox, oy), 0.2 * d->ViewScale * 1000);
    for (int j = 5; j <= 35; ++j) {
      const PlanePoint e = inSail(lines.lower, j);
      EXPECT_NEAR(lower[static_cast<std::size_t>(j - 5)].x, e.x + ox, 1e-2) << j;
      EXPECT_NEAR(lower[static_cast<std::size_t>(j - 5)].y, e.y + oy, 1e-2) << j;
    }
    for (int j = 0; j <= 40; ++j) {
      const PlanePoint e = inSail(lines.upper, j);
      EXPECT_NEAR(guide[static_cast<std::size_t>(j)].x, e.x + ox, 1e-2) << j;
      EXPECT_NEAR(guide[static_cast<std::size_t>(j)].y, e.y + oy, 1e-2) << j;
    }
    // Beside the sail, right of its clew.
    for (const PlanePoint& p : lower) EXPECT_GT(p.x, d->ViewOriginX + d->ViewScale * d->ClewX);
    std::vector<PlanePoint> outline = lower;
    outline.insert(outline.end(), guide.rbegin(), guide.rend());
    drawn.push_back(Polygon(outline));
  }
  for (std::size_t a = 0; a < drawn.size(); ++a)
    for (std::size_t b = a + 1; b < drawn.size(); ++b)
      EXPECT_GT(bg::distance(drawn[a], drawn[b]), 5 * d->ViewScale) << a << " and " << b;
}

// The radial cut takes two lines more than it has gores: a count that would reach past the grid's
// last line stops at it.
TEST(RadialCutViews, GoresPastTheGridAreLeftOut) {
  auto d = Fan(false);
  for (int s = 0; s <= 2; ++s) d->RadialGores(s) = 30;
  d->PanelCount = 90;
  EXPECT_EQ(geometry::PanelsOnGrid(*d), 89);
  EXPECT_LE(BuildSailMesh(*d).panels.size(), 89u);
  RecordingCanvas c;
  DrawingView v;
  DrawSeamLines(*d, c, v, 0, 0);
  DrawMeasures(*d, c, true);
  for (int k : {88, 89}) geometry::DrawDevelopedPanel(*d, c, k, Rgb(95, 5, 0));
}

}  // namespace
}  // namespace korvane::view
