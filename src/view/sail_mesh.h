// The sail as the drawing window's 3D view shows it: each panel's triangles with a normal at every
// corner, the panels coloured alternately, and the seams and edges as line segments. Built from
// the grid SurfX, SurfY, SurfZ with the triangles of geometry::PanelTriangles (those of the glTF
// scene), in millimetres, the luff raked as the flat drawing shows it (turned by -LuffRake about
// the tack), z the depth.
#pragma once

#include <vector>

#include "model/sail_design.h"

namespace korvane::view {

struct MeshVertex {
  float x, y, z;     // mm
  float nx, ny, nz;  // unit normal, to the +z side of the panel
};

struct MeshPanel {
  int firstVertex = 0;  // into SailMesh::triangles, three vertices a triangle
  int vertexCount = 0;
  int shade = 0;  // 0 or 1, alternately in panel order (from the foot up in the cross cut)
};

struct SailMesh {
  std::vector<MeshVertex> triangles;  // counter-clockwise seen from +z
  std::vector<MeshPanel> panels;      // the panels with area, foot first
  std::vector<float> seams;           // x, y, z of each segment's two ends
  // A sphere round every point: where the view looks and how far it stands back.
  float centre[3] = {0, 0, 0};
  float radius = 0;
  bool Empty() const { return triangles.empty(); }
};

// The panels 0..PanelCount-1 the arrays hold. A triangle with a point that is not finite, or
// without area, is left out; a panel left without triangles gets no entry.
SailMesh BuildSailMesh(const SailDesign& d);

}  // namespace korvane::view
