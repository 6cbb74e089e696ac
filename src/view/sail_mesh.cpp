// The 3D view's mesh: the glTF scene's triangles in the drawing's frame, with smooth normals.
#include "view/sail_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "geometry/panel_mesh.h"
#include "geometry/plane_geometry.h"

namespace korvane::view {

namespace {

using geometry::Cross;
using geometry::GridRef;
using geometry::Length;
using geometry::Minus;
using geometry::Vec3;

bool Finite(const Vec3& a) {
  return std::isfinite(a[0]) && std::isfinite(a[1]) && std::isfinite(a[2]);
}

// Grid point r raked as the flat drawing shows it.
Vec3 Point(const SailDesign& d, const GridRef& r) {
  double x = d.SurfX(r.first, r.second), y = d.SurfY(r.first, r.second);
  geometry::RotatePoint(0, 0, x, y, -d.LuffRake);
  return {x, y, d.SurfZ(r.first, r.second)};
}

}  // namespace

// Works panel by panel: triangles are sifted first, then normals summed over the kept ones, then
// vertices written, so a dropped triangle affects neither the shading nor the bounds. Seams
// follow, and the box gathered from both gives the sphere.
SailMesh BuildSailMesh(const SailDesign& d) {
  SailMesh mesh;
  const int count = geometry::PanelsOnGrid(d);
  Vec3 lo{0, 0, 0}, hi{0, 0, 0};
  bool any = false;
  auto extend = [&](const Vec3& p) {
    for (std::size_t c = 0; c < 3; ++c) {
      // The first point sets both corners of the box; otherwise the starting zeros would pull the
      // origin into it.
      lo[c] = any ? std::min(lo[c], p[c]) : p[c];
      hi[c] = any ? std::max(hi[c], p[c]) : p[c];
    }
    any = true;
  };

  for (int i = 0; i < count; ++i) {
    std::vector<std::array<GridRef, 3>> kept;
    for (const auto& t : geometry::PanelTriangles(d, i, true)) {
      const Vec3 a = Point(d, t[0]), b = Point(d, t[1]), c = Point(d, t[2]);
      if (!(Finite(a) && Finite(b) && Finite(c))) continue;
      const double area = Length(Cross(Minus(b, a), Minus(c, a)));
      // The cross product's length is twice the area. Finite corners can still overflow in it,
      // hence the second test.
      if (area > 0 && std::isfinite(area)) kept.push_back(t);
    }
    if (kept.empty()) continue;
    // Each corner's normal: its triangles' normals summed by their areas, made a unit vector; the
    // first triangle's where they cancel out.
    std::map<GridRef, Vec3> sums, first;
    for (const auto& t : kept) {
      const Vec3 a = Point(d, t[0]);
      // Left unnormalised, since its length carries the area weight for the sum.
      const Vec3 n = Cross(Minus(Point(d, t[1]), a), Minus(Point(d, t[2]), a));
      for (const GridRef& r : t) {
        first.try_emplace(r, n);
        Vec3& s = sums[r];
        for (std::size_t c = 0; c < 3; ++c) s[c] += n[c];
      }
    }
    MeshPanel panel;
    panel.firstVertex = static_cast<int>(mesh.triangles.size());
    // Taken from the panel number, not the entry count: if panel 1 is left out, panels 0 and 2
    // both get shade 0.
    panel.shade = i % 2;
    for (const auto& t : kept) {
      for (const GridRef& r : t) {
        const Vec3 p = Point(d, r);
        const Vec3& s = sums[r];
        // The limit is relative, so it holds at any sail size. The fallback has a length above
        // zero because kept triangles have area, which keeps the division by len valid.
        const Vec3 n = Length(s) > 1e-6 * Length(first[r]) ? s : first[r];
        const double len = Length(n);
        mesh.triangles.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]),
                                  static_cast<float>(p[2]), static_cast<float>(n[0] / len),
                                  static_cast<float>(n[1] / len), static_cast<float>(n[2] / len)});
        extend(p);
      }
    }
    panel.vertexCount = static_cast<int>(mesh.triangles.size()) - panel.firstVertex;
    mesh.panels.push_back(panel);
  }

  for (const auto& [from, to] : geometry::SeamSegments(d, count)) {
    const Vec3 a = Point(d, from), b = Point(d, to);
    if (!(Finite(a) && Finite(b)) || a == b) continue;
    for (const Vec3& p : {a, b}) {
      for (double v : p) mesh.seams.push_back(static_cast<float>(v));
      extend(p);
    }
  }

  if (any) {
    for (std::size_t c = 0; c < 3; ++c) mesh.centre[c] = static_cast<float>((lo[c] + hi[c]) / 2);
    // Half the box's diagonal: a flat box of 3000 by 4000 gives 2500.
    mesh.radius = static_cast<float>(Length(Minus(hi, lo)) / 2);
  }
  return mesh;
}

}  // namespace korvane::view
