// The sail's surface as triangles, panel by panel, and its seams as segments: what the glTF scene
// writes and what the drawing window's 3D view shows, both from the grid SurfX, SurfY, SurfZ.
//
// Panel i lies between its lower seam line L and its upper one U (PanelSeamLines: i and i + 1, or
// those of its gore in the radial cut). Points 5..35 of a line are its seam; its start part (0..5)
// runs along the luff, foot or gaff and its end part (35..40) down the leech, each towards the line
// below: they bound the panel below the line. So panel i is the ring L5..L35, U40..U0. A gore of the
// radial cut is the same ring: its start parts are held at its corner, the end part of its upper
// line runs along the section's far boundary.
#pragma once

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "model/sail_design.h"

namespace korvane::geometry {

// A point in space and the few operations the meshes need.
using Vec3 = std::array<double, 3>;
inline Vec3 Minus(const Vec3& a, const Vec3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Length(const Vec3& a) {
  return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// A grid point: seam line and point number.
using GridRef = std::pair<int, int>;
using GridTriangle = std::array<GridRef, 3>;

// The panels 0 .. n - 1 whose seam lines the grid holds: PanelCount, none when it is negative, and
// none past the grid's last line (a count from a damaged design).
int PanelsOnGrid(const SailDesign& d);

// The triangles of panel i, each counter-clockwise in plan (seen from +Z). The surface is a depth
// over the plan (x, y), so the ring is cut into triangles in plan, ear by ear: a hollow edge (a
// leech with negative round) bends the ring inwards, where a fixed pattern of quads and fans would
// fold triangles back over the panel. An outline that crosses itself gets the fixed pattern.
//
// Where the ring runs straight on in plan (a seam is a straight line in plan), the point is
// dropped unless keepEveryPoint. A surface in 3D needs those points: their depth makes the camber,
// so the glTF scene and the 3D view keep them; without them a panel is cut flat in plan.
std::vector<GridTriangle> PanelTriangles(const SailDesign& d, int i, bool keepEveryPoint = false);

// The seams, the foot and the top line (points 5..35 of every line of panels 0..count - 1, each
// line once, in ascending order) and the edges the panels close with (L5, U0..U5 and U35..U40,
// L35), as pairs of grid points. In the radial cut the gores' end parts are the section seams.
std::vector<std::pair<GridRef, GridRef>> SeamSegments(const SailDesign& d, int count);

}  // namespace korvane::geometry
