// glTF 2.0 binary scene, through tinygltf (Debian's libtinygltf-dev). Output checked with the
// Khronos glTF validator (no error, warning or info) and read by assimp and view3dscene.
//
// The panels' triangles and the seam segments are geometry::PanelTriangles and SeamSegments. The
// triangles turn counter-clockwise seen from the program's +Z (their normals point that way).
#include "output/gltf_writer.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "geometry/panel_mesh.h"
#include "output/file_names.h"

namespace korvane::output {
namespace {

using geometry::GridRef;
using geometry::PanelTriangles;

using geometry::Cross;
using geometry::Length;
using geometry::Minus;
using geometry::Vec3;

// A triangle whose area (m2, as the floats hold it) is below this is left out: its points coincide
// or lie on one line once rounded to floats. A square micrometre: slivers along a slightly curved
// edge stay.
constexpr double kLeastArea = 1e-12;

// v rounded to the float the file holds. Through memory: GCC 12 compiles C++ with
// -fexcess-precision=fast, and its vectoriser then keeps a double -> float -> double value
// unrounded.
double AsFloat(double v) {
  const volatile float f = static_cast<float>(v);
  return f;
}

// The point as it is stored in the file (floats), for everything computed from it.
Vec3 Stored(const SailDesign& d, const GridRef& r) {
  const Vec3 p =
      GltfPoint(d.SurfX(r.first, r.second), d.SurfY(r.first, r.second), d.SurfZ(r.first, r.second));
  return {AsFloat(p[0]), AsFloat(p[1]), AsFloat(p[2])};
}

// Builds the model: every accessor gets a buffer view of its own in the one buffer, aligned to 4
// bytes.
class SceneBuilder {
 public:
  SceneBuilder() {
    m_.asset.version = "2.0";
    m_.asset.generator = kProgramTitle;
    m_.buffers.emplace_back();
  }

  int Points(const std::vector<Vec3>& points, bool withBounds) {
    std::vector<float> values;
    values.reserve(points.size() * 3);
    std::vector<double> lo(3, 0), hi(3, 0);
    for (std::size_t n = 0; n < points.size(); ++n) {
      for (int c = 0; c < 3; ++c) {
        const float v = static_cast<float>(points[n][static_cast<std::size_t>(c)]);
        values.push_back(v);
        auto k = static_cast<std::size_t>(c);
        if (n == 0 || v < lo[k]) lo[k] = v;
        if (n == 0 || v > hi[k]) hi[k] = v;
      }
    }
    tinygltf::Accessor a;
    a.bufferView = View(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.count = points.size();
    a.type = TINYGLTF_TYPE_VEC3;
    if (withBounds) {
      a.minValues = lo;
      a.maxValues = hi;
    }
    m_.accessors.push_back(a);
    return static_cast<int>(m_.accessors.size()) - 1;
  }

  int Indices(const std::vector<std::uint16_t>& indices) {
    tinygltf::Accessor a;
    a.bufferView =
        View(indices.data(), indices.size() * sizeof(std::uint16_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    a.count = indices.size();
    a.type = TINYGLTF_TYPE_SCALAR;
    m_.accessors.push_back(a);
    return static_cast<int>(m_.accessors.size()) - 1;
  }

  int Material(const char* name, std::vector<double> colour, double roughness, bool doubleSided) {
    tinygltf::Material mat;
    mat.name = name;
    mat.pbrMetallicRoughness.baseColorFactor = std::move(colour);
    mat.pbrMetallicRoughness.metallicFactor = 0;
    mat.pbrMetallicRoughness.roughnessFactor = roughness;
    mat.doubleSided = doubleSided;
    m_.materials.push_back(mat);
    return static_cast<int>(m_.materials.size()) - 1;
  }

  // A mesh of one primitive and the node that shows it; the node's index.
  int MeshNode(const std::string& name, tinygltf::Primitive primitive) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    mesh.primitives.push_back(std::move(primitive));
    m_.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = name;
    node.mesh = static_cast<int>(m_.meshes.size()) - 1;
    m_.nodes.push_back(node);
    return static_cast<int>(m_.nodes.size()) - 1;
  }

  tinygltf::Model& model() { return m_; }

 private:
  int View(const void* data, std::size_t bytes, int target) {
    std::vector<unsigned char>& bin = m_.buffers[0].data;
    bin.resize((bin.size() + 3) / 4 * 4, 0);
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = bin.size();
    v.byteLength = bytes;
    v.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    bin.insert(bin.end(), p, p + bytes);
    m_.bufferViews.push_back(v);
    return static_cast<int>(m_.bufferViews.size()) - 1;
  }

  tinygltf::Model m_;
};

// Panel i's triangles with normals; false (nothing added) when it has no area.
bool AddPanel(SceneBuilder& b, const SailDesign& d, int i, int material, std::vector<int>& nodes) {
  std::vector<std::array<GridRef, 3>> kept;
  // Every grid point a corner: the points along a seam that runs straight in plan carry the depth.
  for (const auto& t : PanelTriangles(d, i, true)) {
    const Vec3 a = Stored(d, t[0]);
    if (Length(Cross(Minus(Stored(d, t[1]), a), Minus(Stored(d, t[2]), a))) / 2 >= kLeastArea)
      kept.push_back(t);
  }
  if (kept.empty()) return false;

  // The points the triangles use, lower line first, each in the order of its line.
  std::set<GridRef> used;
  for (const auto& t : kept) used.insert(t.begin(), t.end());
  std::map<GridRef, std::uint16_t> index;
  std::vector<Vec3> points;
  for (const GridRef& r : used) {
    index[r] = static_cast<std::uint16_t>(points.size());
    points.push_back(Stored(d, r));
  }
  // Each point's normal: the sum of its triangles' normals weighted by their areas (the cross
  // products), made a unit vector; the first triangle's where they cancel out.
  std::vector<Vec3> sums(points.size(), Vec3{0, 0, 0});
  std::vector<Vec3> first(points.size(), Vec3{0, 0, 0});
  std::vector<std::uint16_t> indices;
  for (const auto& t : kept) {
    const Vec3 a = Stored(d, t[0]);
    const Vec3 n = Cross(Minus(Stored(d, t[1]), a), Minus(Stored(d, t[2]), a));
    for (const GridRef& r : t) {
      const std::uint16_t k = index[r];
      indices.push_back(k);
      if (Length(first[k]) == 0) first[k] = n;
      for (int c = 0; c < 3; ++c) sums[k][static_cast<std::size_t>(c)] += n[static_cast<std::size_t>(c)];
    }
  }
  std::vector<Vec3> normals;
  for (std::size_t k = 0; k < points.size(); ++k) {
    Vec3 n = Length(sums[k]) > 1e-6 * Length(first[k]) ? sums[k] : first[k];
    const double len = Length(n);
    normals.push_back({n[0] / len, n[1] / len, n[2] / len});
  }

  tinygltf::Primitive p;
  p.attributes["POSITION"] = b.Points(points, true);
  p.attributes["NORMAL"] = b.Points(normals, false);
  p.indices = b.Indices(indices);
  p.material = material;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  nodes.push_back(b.MeshNode(GltfPanelName(i), std::move(p)));
  return true;
}

// The seams, the foot and the top line (points 5..35 of every line) and the edges the panels
// close with their fans (L5, U0..U5 and U35..U40, L35), as pairs of points; none of zero length.
void AddLines(SceneBuilder& b, const SailDesign& d, int count, int material, std::vector<int>& nodes) {
  if (count == 0) return;
  const std::vector<std::pair<GridRef, GridRef>> segments = geometry::SeamSegments(d, count);
  std::map<GridRef, std::uint16_t> index;
  std::vector<Vec3> points;
  std::vector<std::uint16_t> indices;
  auto at = [&](const GridRef& r) {
    auto [it, added] = index.try_emplace(r, static_cast<std::uint16_t>(points.size()));
    if (added) points.push_back(Stored(d, r));
    return it->second;
  };
  for (const auto& [from, to] : segments) {
    if (Stored(d, from) == Stored(d, to)) continue;
    indices.push_back(at(from));
    indices.push_back(at(to));
  }
  if (indices.empty()) return;
  tinygltf::Primitive p;
  p.attributes["POSITION"] = b.Points(points, true);
  p.indices = b.Indices(indices);
  p.material = material;
  p.mode = TINYGLTF_MODE_LINE;
  nodes.push_back(b.MeshNode(kGltfLinesName, std::move(p)));
}

}  // namespace

std::array<double, 3> GltfPoint(double x, double y, double z) {
  return {Finite(z) / 1000, Finite(y) / 1000, -Finite(x) / 1000};
}

std::string GltfPanelName(int i) {
  return "Panel" + FormatPattern(i + 1, "00");
}

std::string GltfBinary(const SailDesign& d) {
  const int count = GridPanelsToWrite(d);
  SceneBuilder b;
  // Sailcloth: off-white, not metallic, fairly matt, seen from both sides.
  const int cloth = b.Material("Sailcloth", {0.9, 0.9, 0.8, 1.0}, 0.8, true);
  const int thread = b.Material("Seam", {0.15, 0.15, 0.2, 1.0}, 1.0, false);
  std::vector<int> children;
  for (int i = 0; i < count; ++i) AddPanel(b, d, i, cloth, children);
  AddLines(b, d, count, thread, children);

  tinygltf::Model& m = b.model();
  // The luff raked aft as in the VRML scene: a turn of -LuffRake about the program's Z, which is
  // the scene's X.
  tinygltf::Node root;
  root.name = kGltfRootName;
  root.children = children;
  const double rake = Finite(d.LuffRake);
  if (rake != 0) root.rotation = {std::sin(-rake / 2), 0, 0, std::cos(-rake / 2)};
  m.nodes.push_back(root);
  // A camera on the port side as the VRML scene's first viewpoint ("Side"): a viewer that starts
  // from the scene's first camera shows the sail flat on, tack on the left, not edge on from
  // ahead. It looks along its own -Z, turned a quarter about Y to look along -X.
  tinygltf::Camera camera;
  camera.name = "Side";
  camera.type = "perspective";
  camera.perspective.yfov = 0.785398;
  camera.perspective.znear = 0.1;
  camera.perspective.zfar = 1000;  // tinygltf writes a zfar of 0 (which is invalid) when none is set
  m.cameras.push_back(camera);
  tinygltf::Node side;
  side.name = "Side";
  side.camera = 0;
  const std::array<double, 3> eye = GltfPoint(d.ClewX * 0.5, d.PeakY / 2, d.PeakY * 1.5);
  side.translation = {eye[0], eye[1], eye[2]};
  side.rotation = {0, std::sqrt(0.5), 0, std::sqrt(0.5)};
  m.nodes.push_back(side);
  tinygltf::Scene scene;
  scene.name = SafeFileBase(d.SailName);  // valid UTF-8, as JSON must be
  scene.nodes = {static_cast<int>(m.nodes.size()) - 2, static_cast<int>(m.nodes.size()) - 1};
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  if (m.buffers[0].data.empty()) m.buffers.clear();

  std::ostringstream out;
  tinygltf::TinyGLTF gltf;
  if (!gltf.WriteGltfSceneToStream(&m, out, false, true))
    throw std::runtime_error("The glTF scene could not be made");
  return out.str();
}

WriteOutcome GltfScene(const SailDesign& d, const std::string& path, Notifier& notifier) {
  const std::string title = std::string(kProgramTitle) + " saving glTF file";
  notifier.SetPointer(WindowId::Screen, Pointer::Busy);
  const WriteOutcome outcome =
      WriteFileOrReport(path, title, notifier, [&d](std::ostream& out) { out << GltfBinary(d); });
  notifier.SetPointer(WindowId::Screen, Pointer::Default);
  return outcome;
}

}  // namespace korvane::output
