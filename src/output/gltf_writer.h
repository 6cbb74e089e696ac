// The three-dimensional sail as a glTF 2.0 binary (.glb), for today's 3D tools: one mesh and node
// per panel (Panel01, ...) of triangles with normals, the seams and edges as lines in a mesh and
// node of their own ("Seams"), under one node ("Sail") that rakes the sail as the VRML scene does;
// beside it a camera ("Side") where the VRML scene has its first viewpoint.
//
// glTF's frame: metres, +Y up, +Z forward, right-handed (+X to port). The program's: millimetres,
// tack at the origin, X aft towards the clew, Y up the luff, Z the depth out of the sail's plane
// (to port when X is aft and Y up, the frame being right-handed). So a point (x, y, z) of the sail
// is (z, y, -x) / 1000 in the scene: up stays up, the luff is forward of the leech, nothing is
// mirrored.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/sail_design.h"
#include "output/writer_text.h"
#include "platform/notifier.h"

namespace korvane::output {

// A point of the sail (mm, the program's axes) in the scene's frame (metres, glTF's axes).
std::array<double, 3> GltfPoint(double x, double y, double z);

// The names of panel i's mesh and node ("Panel01" for panel 0, as its DXF file counts), and of the
// lines' mesh and node and of the root node.
std::string GltfPanelName(int i);
inline constexpr const char* kGltfLinesName = "Seams";
inline constexpr const char* kGltfRootName = "Sail";

// The whole scene as GLB bytes. A number that is not finite, or more panels than the arrays hold,
// is a failure (thrown); a panel without area (all its points on one line) gets no mesh.
std::string GltfBinary(const SailDesign& d);

// Writes the scene at path; a failure is reported in a message box (title kProgramTitle &
// " saving glTF file"), and leaves no file. No message on success.
WriteOutcome GltfScene(const SailDesign& d, const std::string& path, Notifier& notifier);

}  // namespace korvane::output
