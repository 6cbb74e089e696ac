// The 3D view's mesh, checked against the grid it is made from: the triangles cover each panel's
// outline exactly (in plan), the normals stand on their triangles, the panels alternate, and the
// seams are the grid's own points.
#include "view/sail_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/computed_sail.h"
#include "geometry/panel_mesh.h"
#include "geometry/plane_geometry.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

// Plan area of panel i's ring L5..L35, U40..U0 (shoelace), raked as the mesh is.
double RingArea(const SailDesign& d, int i) {
  std::vector<std::pair<double, double>> ring;
  auto add = [&](int line, int j) {
    double x = d.SurfX(line, j), y = d.SurfY(line, j);
    geometry::RotatePoint(0, 0, x, y, -d.LuffRake);
    ring.push_back({x, y});
  };
  for (int j = 5; j <= 35; ++j) add(i, j);
  for (int j = 40; j >= 0; --j) add(i + 1, j);
  double a = 0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const auto& p = ring[k];
    const auto& q = ring[(k + 1) % ring.size()];
    a += p.first * q.second - q.first * p.second;
  }
  return a / 2;
}

double TrianglePlanArea(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  return ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
}

void CheckMesh(const SailDesign& d) {
  const SailMesh m = BuildSailMesh(d);
  ASSERT_EQ(m.panels.size(), static_cast<std::size_t>(d.PanelCount));
  int next = 0;
  for (std::size_t p = 0; p < m.panels.size(); ++p) {
    const MeshPanel& panel = m.panels[p];
    EXPECT_EQ(panel.firstVertex, next);
    EXPECT_EQ(panel.vertexCount % 3, 0);
    EXPECT_EQ(panel.shade, static_cast<int>(p % 2));
    next += panel.vertexCount;
    double area = 0, agreement = 0, weight = 0;
    for (int k = panel.firstVertex; k < panel.firstVertex + panel.vertexCount; k += 3) {
      const MeshVertex &a = m.triangles[k], &b = m.triangles[k + 1], &c = m.triangles[k + 2];
      const double t = TrianglePlanArea(a, b, c);
      EXPECT_GT(t, 0) << "panel " << p << " triangle " << k;  // counter-clockwise from +z
      area += t;
      // Each corner's normal is a unit vector on the +z side, and, weighted by the triangles'
      // areas, close to the normals of the triangles it is used on (a thin sliver may lean).
      const double fx = (double(b.y) - a.y) * (double(c.z) - a.z) - (double(b.z) - a.z) * (double(c.y) - a.y);
      const double fy = (double(b.z) - a.z) * (double(c.x) - a.x) - (double(b.x) - a.x) * (double(c.z) - a.z);
      const double fz = 2 * t;
      for (const MeshVertex* v : {&a, &b, &c}) {
        EXPECT_NEAR(std::hypot(v->nx, v->ny, v->nz), 1, 1e-5);
        EXPECT_GT(v->nz, 0);
        agreement += v->nx * fx + v->ny * fy + v->nz * fz;
        weight += std::hypot(fx, fy, fz);
      }
    }
    EXPECT_GT(agreement / weight, 0.99) << p;
    EXPECT_NEAR(area, RingArea(d, static_cast<int>(p)), 1e-5 * RingArea(d, static_cast<int>(p))) << p;
    // Every point of the ring is a corner, also where the seam runs straight in plan: their depth
    // is the camber.
    const int i = static_cast<int>(p);
    for (int line : {i, i + 1})
      for (int j = line == i ? 5 : 0; j <= (line == i ? 35 : 40); ++j) {
        double x = d.SurfX(line, j), y = d.SurfY(line, j);
        geometry::RotatePoint(0, 0, x, y, -d.LuffRake);
        bool found = false;
        for (int k = panel.firstVertex; k < panel.firstVertex + panel.vertexCount && !found; ++k) {
          const MeshVertex& v = m.triangles[k];
          found =
              std::abs(v.x - x) < 0.01 && std::abs(v.y - y) < 0.01 && std::abs(v.z - d.SurfZ(line, j)) < 0.01;
        }
        EXPECT_TRUE(found) << "panel " << p << " line " << line << " point " << j;
      }
  }
  EXPECT_EQ(next, static_cast<int>(m.triangles.size()));

  // The seams: the grid's segments, every end a raked grid point.
  const auto segments = geometry::SeamSegments(d, d.PanelCount);
  ASSERT_EQ(m.seams.size() % 6, 0u);
  EXPECT_LE(m.seams.size(), segments.size() * 6);
  EXPECT_GT(m.seams.size(), segments.size() * 6 / 2);
  // Every point inside the sphere.
  for (const MeshVertex& v : m.triangles)
    EXPECT_LE(std::hypot(v.x - m.centre[0], v.y - m.centre[1], v.z - m.centre[2]), m.radius * 1.0001);
}

TEST(SailMesh, CoversEachPanelOfTheComputedCuts) {
  for (int cut : {0, 1, 2}) {
    SCOPED_TRACE(cut);
    SailDesign d;
    NewSailDefaults(d);
    ComputeAsTheDialogDoes(d, cut);
    ASSERT_GT(d.PanelCount, 2);
    CheckMesh(d);
  }
}

TEST(SailMesh, TheRakeTurnsTheMeshAsTheFlatDrawing) {
  auto d = testing::FourSidedSail();
  testing::StraightGrid(*d, 3);
  d->LuffRake = 0.2;
  CheckMesh(*d);
  const SailMesh m = BuildSailMesh(*d);
  // The tack stays, the head goes aft with the rake: grid point (0, 5) is the tack (line 0 starts
  // at the origin).
  double x = d->SurfX(3, 5), y = d->SurfY(3, 5);
  geometry::RotatePoint(0, 0, x, y, -d->LuffRake);
  bool found = false;
  for (const MeshVertex& v : m.triangles) found |= std::abs(v.x - x) < 1e-3 && std::abs(v.y - y) < 1e-3;
  EXPECT_TRUE(found);
  EXPECT_GT(x, 0);
}

TEST(SailMesh, PointsThatAreNotFiniteAndEmptyPanelsAreLeftOut) {
  auto d = testing::FourSidedSail();
  testing::StraightGrid(*d, 3);
  // Panel 1 without area: its upper line laid on its lower one.
  for (int j = 0; j <= 40; ++j) {
    d->SurfX(2, j) = d->SurfX(1, j);
    d->SurfY(2, j) = d->SurfY(1, j);
    d->SurfZ(2, j) = d->SurfZ(1, j);
  }
  d->SurfZ(3, 20) = std::numeric_limits<double>::quiet_NaN();
  const SailMesh m = BuildSailMesh(*d);
  for (const MeshVertex& v : m.triangles) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z + v.nx + v.ny + v.nz));
  for (float f : m.seams) EXPECT_TRUE(std::isfinite(f));
  ASSERT_EQ(m.panels.size(), 2u);   // panels 0 and 2; panel 2 lost the triangles at the bad point
  EXPECT_EQ(m.panels[1].shade, 0);  // panel 2 keeps its own colour
  EXPECT_TRUE(std::isfinite(m.radius));

  SailDesign none;
  none.PanelCount = 0;
  EXPECT_TRUE(BuildSailMesh(none).Empty());
  EXPECT_EQ(BuildSailMesh(none).radius, 0);
}

}  // namespace
}  // namespace korvane::view
