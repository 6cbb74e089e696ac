// VRML 2.0 scene. Output checked in view3dscene / tovrmlx3d 4.2 (converted to X3D with nothing on
// standard error, and shown).
#include "output/vrml_writer.h"

#include <sstream>
#include <vector>

#include "geometry/panel_mesh.h"
#include "geometry/seam_lines.h"
#include "model/text_file.h"

namespace korvane::output {
namespace {

const std::string kB12(12, ' ');

// Three coordinates in metres and ", ": one point of the face set.
std::string PointLine(double x, double y, double z) {
  // Each number brings its own trailing blank, which separates the coordinates.
  return kB12 + VrmlMetres(x) + VrmlMetres(y) + VrmlMetres(z) + ", ";
}

// The two triangles of the quad between points k, k + 1 (upper) and k + 2, k + 3.
void QuadFaces(std::ostream& out, int k) {
  // For k = 12 the faces are 12,13,14 and 13,15,14: they share the edge 13-14 and run round the
  // same way, so both face the same side. The -1 ends a face.
  Line(out, kB12 + NumberText(k) + "," + NumberText(k + 1) + "," + NumberText(k + 2) + ", -1, ");
  Line(out, kB12 + NumberText(k + 1) + "," + NumberText(k + 3) + "," + NumberText(k + 2) + ", -1, ");
}

// A radial gore's faces: the triangles of its outline in plan (its far end runs along a whole
// section seam, and a corner of the seam may lie on it), over the points as Panel numbers them.
// The last carries no closing -1, as in the other cuts' faces.
void RadialGoreFaces(std::ostream& out, const SailDesign& d, int i) {
  const int up = geometry::PanelSeamLines(d, i).upper;
  const std::vector<geometry::GridTriangle> faces = geometry::PanelTriangles(d, i, true);
  const auto index = [up](const geometry::GridRef& r) {
    return NumberText(2 * r.second + (r.first == up ? 1 : 0));
  };
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const geometry::GridTriangle& t = faces[f];
    Line(out, kB12 + index(t[0]) + "," + index(t[1]) + "," + index(t[2]) +
                  (f + 1 < faces.size() ? ", -1, " : " "));
  }
}

// Panel i's shape: the points of its two seam lines, lower and upper in turn.
void Panel(std::ostream& out, const SailDesign& d, int i) {
  const auto [lo, up] = geometry::PanelSeamLines(d, i);
  Line(out, "      Shape {  ");
  Line(out, "        geometry IndexedFaceSet { ");
  Line(out, "          coordIndex [ ");
  if (geometry::IsRadialCut(d)) {
    RadialGoreFaces(out, d, i);
  } else {
    // Fan closing the luff end of the panel.
    for (const char* face : {" 10,  3, 12, -1, ", "  3,  5, 12, -1, ", "  5,  7, 12, -1, ",
                             "  7, 11, 12, -1, ", " 11, 13, 12, -1, "}) {
      Line(out, kB12 + face);
    }
    for (int k = 12; k <= 74; k += 2) QuadFaces(out, k);
    // Faces closing the leech end; the last one carries no closing -1.
    for (const char* face : {" 68 , 69 , 77 , -1, ", " 69 , 71 , 77 , -1, ", " 70 , 68 , 77  "}) {
      Line(out, kB12 + face);
    }
  }
  Line(out, "                  ] # end point ");
  Line(out, "");
  Line(out, "          coord Coordinate { ");
  Line(out, "            point [ ");
  for (int j = 0; j <= 40; ++j) {
    Line(out, PointLine(d.SurfX(lo, j), d.SurfY(lo, j), d.SurfZ(lo, j)));
    Line(out, PointLine(d.SurfX(up, j), d.SurfY(up, j), d.SurfZ(up, j)));
  }
  Line(out, "            ] # end point ");
  Line(out, "          } # end coordinate ");
  Line(out, "          solid  FALSE ");
  Line(out, "          creaseAngle .5 ");
  Line(out, "        } # end geometry ");
  Line(out, "        appearance Appearance { ");
  Line(out, "          material Material { diffuseColor  1 1 .9 } ");
  Line(out, "        } # end appearance ");
  Line(out, "      } # end shape ");
}

}  // namespace

// The minus sign takes the place of the second blank, so the digits stay in line.
std::string VrmlPlain(double v) {
  return (v < 0 ? " " : "  ") + Pattern(v, "0.000 ");
}

std::string VrmlMetres(double mm) {
  return VrmlPlain(Finite(mm) / 1000);
}

void WriteVrml(std::ostream& out, const SailDesign& d) {
  const std::string q = "\"";
  Line(out, "#VRML V2.0 utf8 ");
  Line(out, std::string("# ") + kProgramTitle);
  Line(out, "Transform { # sail ");
  Line(out, "  children [ # sail ");
  Line(out, "    NavigationInfo { headlight FALSE } ");
  Line(out, "    DirectionalLight { direction  .5 -.5 -1  intensity .6 } ");
  Line(out, "    DirectionalLight { direction  -.5 -.5  1   intensity .6 } ");

  const std::string position(16, ' ');
  Line(out, "    Viewpoint { orientation 0 0 1 0 ");
  Line(out, position + "position " + VrmlMetres(d.ClewX * 0.5) + VrmlMetres(d.PeakY / 2) +
                VrmlMetres(d.PeakY * 1.5));
  Line(out, "                description " + q + "Side" + q + " ");
  Line(out, "    } ");
  Line(out, "    Viewpoint { orientation 0 1 0 1.5708 ");
  Line(out, position + "position " + VrmlMetres(d.PeakY * 1.5 + d.ClewX) + VrmlMetres(d.PeakY / 2) +
                VrmlMetres(0));
  Line(out, "                description " + q + "Aft" + q + " ");
  Line(out, "    } ");
  Line(out, "    Viewpoint { orientation  1 0 0 1.4 ");
  Line(out, position + " position " + VrmlMetres(d.ClewX * 0.5) + VrmlMetres(d.ClewX * -2) +
                VrmlMetres(d.PeakY * 0.2));
  Line(out, "                description " + q + "Below" + q + " ");
  Line(out, "    } ");
  Line(out, "    Viewpoint { orientation 0 1 0 -1.9 ");
  Line(out, position + "position " + VrmlMetres(d.PeakY * -1.5) + VrmlMetres(d.PeakY / 2) +
                VrmlMetres(d.PeakY * -0.4));
  Line(out, "                description " + q + "Windward" + q + " ");
  Line(out, "    } ");

  Line(out, "");
  Line(out, "    Transform { # rake ");
  Line(out, "       rotation 0 0 1 " + VrmlPlain(-d.LuffRake));
  Line(out, "    children [ # rake ");
  Line(out, "    Transform {  # panels sheet");
  Line(out, "       rotation 0 1 0 " + VrmlPlain(0.2));
  Line(out, "    children [ # panels ");
  const int count = GridPanelsToWrite(d);
  for (int i = 0; i < count; ++i) Panel(out, d, i);
  Line(out, "    ] # end children panels ");
  Line(out, "    } # end transform panels sheet ");
  Line(out, "    ] # end children rake ");
  Line(out, "    } # end transform rake ");
  Line(out, "  ] # end children sail ");
  Line(out, "} # end transform sail ");
  Line(out, " ");
}

WriteOutcome VRML2(const SailDesign& d, const std::string& path, Notifier& notifier) {
  const std::string title = std::string(kProgramTitle) + " saving VRML2 file";
  notifier.SetPointer(WindowId::Screen, Pointer::Busy);
  // The scene is built in memory first, so an exception while it is being made leaves the file at
  // path untouched.
  std::ostringstream text;
  try {
    WriteVrml(text, d);
  } catch (const std::exception& e) {
    notifier.SetPointer(WindowId::Screen, Pointer::Default);
    notifier.MessageBox(e.what(), title);
    return {false, {}};
  }
  const WriteResult written = CommitTextFile(path, text.str());
  // The pointer is restored before any message box, so the user does not answer it under the busy
  // pointer.
  notifier.SetPointer(WindowId::Screen, Pointer::Default);
  if (written.status != WriteStatus::Ok) {
    notifier.MessageBox(
        written.status == WriteStatus::AccessError ? kAccessErrorMessage : written.description, title);
    return {false, {}};
  }
  return {true, {path}};
}

}  // namespace korvane::output
