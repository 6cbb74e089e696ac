// The glTF 2.0 binary scene: the GLB container read byte by byte, the model read back with
// tinygltf's loader, and the geometry checked against the grid it came from: every panel's points
// are grid points in metres and glTF's axes, its triangles cover the panel's outline exactly in
// plan and the surface in 3D, and the lines run along the seams and edges.
#include "output/gltf_writer.h"

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>

#include "common/computed_sail.h"
#include "common/radial_fan.h"
#include "geometry/seam_lines.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::output {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::SyntheticDesign;

using Vec3 = std::array<double, 3>;

std::uint32_t U32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = (v << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(k)));
  return v;
}

// The two chunks of a GLB file, after checking the container: header, JSON chunk padded with
// spaces, BIN chunk padded with zeros, lengths that add up to the file's.
struct Chunks {
  std::string json, bin;
};
Chunks ReadContainer(const std::string& glb) {
  Chunks c;
  EXPECT_EQ(glb.substr(0, 4), "glTF");
  EXPECT_EQ(U32(glb, 4), 2u);
  EXPECT_EQ(U32(glb, 8), glb.size());
  const std::uint32_t jsonLength = U32(glb, 12);
  EXPECT_EQ(U32(glb, 16), 0x4E4F534Au);  // "JSON"
  EXPECT_EQ(jsonLength % 4, 0u);
  c.json = glb.substr(20, jsonLength);
  const std::size_t end = c.json.find_last_not_of(' ');
  EXPECT_EQ(c.json.at(end), '}');
  EXPECT_LT(c.json.size() - end - 1, 4u) << "more padding than alignment needs";
  const std::size_t binAt = 20 + jsonLength;
  if (binAt == glb.size()) return c;
  const std::uint32_t binLength = U32(glb, binAt);
  EXPECT_EQ(U32(glb, binAt + 4), 0x004E4942u);  // "BIN\0"
  EXPECT_EQ(binLength % 4, 0u);
  EXPECT_EQ(binAt + 8 + binLength, glb.size());
  c.bin = glb.substr(binAt + 8, binLength);
  return c;
}

tinygltf::Model Load(const std::string& glb) {
  tinygltf::Model m;
  tinygltf::TinyGLTF loader;
  std::string error, warning;
  const bool read =
      loader.LoadBinaryFromMemory(&m, &error, &warning, reinterpret_cast<const unsigned char*>(glb.data()),
                                  static_cast<unsigned>(glb.size()));
  EXPECT_TRUE(read) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(warning, "");
  return m;
}

const unsigned char* AccessorData(const tinygltf::Model& m, int accessor) {
  const tinygltf::Accessor& a = m.accessors.at(static_cast<std::size_t>(accessor));
  const tinygltf::BufferView& v = m.bufferViews.at(static_cast<std::size_t>(a.bufferView));
  const std::vector<unsigned char>& data = m.buffers.at(static_cast<std::size_t>(v.buffer)).data;
  EXPECT_EQ(v.byteStride, 0u);  // tightly packed
  EXPECT_LE(v.byteOffset + a.byteOffset + v.byteLength, data.size());
  return data.data() + v.byteOffset + a.byteOffset;
}

std::vector<Vec3> ReadVec3(const tinygltf::Model& m, int accessor) {
  const tinygltf::Accessor& a = m.accessors.at(static_cast<std::size_t>(accessor));
  EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
  EXPECT_EQ(a.type, TINYGLTF_TYPE_VEC3);
  const unsigned char* p = AccessorData(m, accessor);
  std::vector<Vec3> out(a.count);
  for (std::size_t n = 0; n < a.count; ++n) {
    for (std::size_t c = 0; c < 3; ++c) {
      float f;
      std::memcpy(&f, p + (3 * n + c) * sizeof(float), sizeof f);
      out[n][c] = f;
    }
  }
  return out;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& m, int accessor) {
  const tinygltf::Accessor& a = m.accessors.at(static_cast<std::size_t>(accessor));
  EXPECT_EQ(a.type, TINYGLTF_TYPE_SCALAR);
  EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
  const unsigned char* p = AccessorData(m, accessor);
  std::vector<std::uint32_t> out(a.count);
  for (std::size_t n = 0; n < a.count; ++n) {
    std::uint16_t v;
    std::memcpy(&v, p + n * sizeof v, sizeof v);
    out[n] = v;
  }
  return out;
}

// v as a float. Through memory: GCC 12's optimiser may otherwise keep a double -> float -> double
// value unrounded (C++ has -fexcess-precision=fast there).
double AsFloat(double v) {
  const volatile float f = static_cast<float>(v);
  return f;
}

// Grid point (i, j) as the scene should hold it: metres, (z, y, -x), as floats.
Vec3 Expected(const SailDesign& d, int i, int j) {
  return {AsFloat(d.SurfZ(i, j) / 1000), AsFloat(d.SurfY(i, j) / 1000), AsFloat(-d.SurfX(i, j) / 1000)};
}

Vec3 Sub(const Vec3& a, const Vec3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec3& a, const Vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Norm(const Vec3& a) {
  return std::sqrt(Dot(a, a));
}

// The panel's outline in plan (the program's x, y; m, as the file's floats hold them): L5..L35
// along its lower line, then U40 down to U0 along its upper one; its area by the shoelace formula,
// positive counter-clockwise.
double OutlinePlanArea(const SailDesign& d, int i) {
  std::vector<std::pair<double, double>> ring;
  auto plan = [&](int line, int j) {
    const Vec3 p = Expected(d, line, j);
    return std::pair{-p[2], p[1]};
  };
  const geometry::PanelLines lines = geometry::PanelSeamLines(d, i);
  for (int j = 5; j <= 35; ++j) ring.push_back(plan(lines.lower, j));
  for (int j = 40; j >= 0; --j) ring.push_back(plan(lines.upper, j));
  double twice = 0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const auto& [x0, y0] = ring[k];
    const auto& [x1, y1] = ring[(k + 1) % ring.size()];
    twice += x0 * y1 - x1 * y0;
  }
  return twice / 2;
}

struct PanelFigures {
  double planArea = 0;  // signed, in the program's x, y
  double area = 0;      // 3D
};

// Checks panel mesh `mesh` of the scene against panel i of the design; its areas.
PanelFigures CheckPanel(const tinygltf::Model& m, const SailDesign& d, int i, int mesh) {
  PanelFigures f;
  const tinygltf::Mesh& me = m.meshes.at(static_cast<std::size_t>(mesh));
  EXPECT_EQ(me.name, GltfPanelName(i));
  EXPECT_EQ(me.primitives.size(), 1u);
  const tinygltf::Primitive& p = me.primitives.at(0);
  EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
  const std::vector<Vec3> points = ReadVec3(m, p.attributes.at("POSITION"));
  const std::vector<Vec3> normals = ReadVec3(m, p.attributes.at("NORMAL"));
  const std::vector<std::uint32_t> indices = ReadIndices(m, p.indices);
  EXPECT_EQ(normals.size(), points.size());
  EXPECT_EQ(indices.size() % 3, 0u);

  // Every point is a point of the panel's two lines, and the bounds are those of the points.
  const tinygltf::Accessor& pos = m.accessors.at(static_cast<std::size_t>(p.attributes.at("POSITION")));
  for (std::size_t c = 0; c < 3; ++c) {
    double lo = points.at(0)[c], hi = lo;
    for (const Vec3& q : points) lo = std::min(lo, q[c]), hi = std::max(hi, q[c]);
    EXPECT_EQ(pos.minValues.at(c), lo);
    EXPECT_EQ(pos.maxValues.at(c), hi);
  }
  std::set<std::size_t> used;
  for (const std::uint32_t k : indices) used.insert(k);
  EXPECT_EQ(used.size(), points.size()) << "a point no triangle uses";
  const geometry::PanelLines lines = geometry::PanelSeamLines(d, i);
  for (const Vec3& q : points) {
    bool found = false;
    for (int line : {lines.lower, lines.upper})
      for (int j = 0; j <= 40 && !found; ++j) found = Expected(d, line, j) == q;
    EXPECT_TRUE(found) << GltfPanelName(i) << ": (" << q[0] << ", " << q[1] << ", " << q[2]
                       << ") is no point of its seam lines";
  }
  for (const Vec3& n : normals) EXPECT_NEAR(Norm(n), 1, 1e-6);

  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec3& a = points.at(indices[t]);
    const Vec3& b = points.at(indices[t + 1]);
    const Vec3& c = points.at(indices[t + 2]);
    EXPECT_TRUE(indices[t] != indices[t + 1] && indices[t + 1] != indices[t + 2] &&
                indices[t] != indices[t + 2]);
    const Vec3 n = Cross(Sub(b, a), Sub(c, a));
    EXPECT_GT(Norm(n), 0) << "a triangle without area";
    f.area += Norm(n) / 2;
    // In plan: the program's x is the scene's -z, its y the scene's y. Every triangle turns the
    // same way: with their sum equal to the outline's area, none overlaps another.
    const double plan = ((-b[2] + a[2]) * (c[1] - a[1]) - (-c[2] + a[2]) * (b[1] - a[1])) / 2;
    EXPECT_GT(plan, 0) << GltfPanelName(i) << " triangle " << t / 3 << " folds back";
    f.planArea += plan;
    // The normals lean to the side the triangle turns counter-clockwise about. A sliver less than
    // a millimetre across, between close points at a seam's end, may stand on edge, its face
    // square to the smooth normal: it is left out of this.
    const double longest = std::max({Norm(Sub(b, a)), Norm(Sub(c, b)), Norm(Sub(a, c))});
    if (Norm(n) / longest < 0.001) continue;
    for (std::size_t k = t; k < t + 3; ++k) EXPECT_GT(Dot(normals.at(indices[k]), n), 0);
  }
  return f;
}

// The scene's nodes: the root raked by the luff rake, over one node per panel mesh and the lines'.
void CheckNodes(const tinygltf::Model& m, const SailDesign& d, std::size_t meshes) {
  ASSERT_EQ(m.scenes.size(), 1u);
  EXPECT_EQ(m.defaultScene, 0);
  ASSERT_EQ(m.scenes[0].nodes.size(), 2u);
  const tinygltf::Node& root = m.nodes.at(static_cast<std::size_t>(m.scenes[0].nodes[0]));
  EXPECT_EQ(root.name, "Sail");
  ASSERT_EQ(root.children.size(), meshes);
  for (std::size_t k = 0; k < meshes; ++k) {
    const tinygltf::Node& n = m.nodes.at(static_cast<std::size_t>(root.children[k]));
    EXPECT_EQ(n.mesh, static_cast<int>(k));
    EXPECT_EQ(n.name, m.meshes.at(k).name);
  }
  // A turn of the rake about +X takes the luff (up, +Y) aft (-Z).
  ASSERT_EQ(root.rotation.size(), 4u);
  const double angle = 2 * std::atan2(root.rotation[0], root.rotation[3]);
  EXPECT_NEAR(angle, -d.LuffRake, 1e-12);
  EXPECT_EQ(root.rotation[1], 0);
  EXPECT_EQ(root.rotation[2], 0);
  const tinygltf::Node& side = m.nodes.at(static_cast<std::size_t>(m.scenes[0].nodes[1]));
  EXPECT_EQ(side.camera, 0);
  EXPECT_GT(side.translation.at(0), 0);  // on the port side, looking across the sail
}

TEST(GltfPoint, MetresInGltfAxes) {
  EXPECT_EQ(GltfPoint(1000, 2000, 3000), (Vec3{3, 2, -1}));
  EXPECT_EQ(GltfPoint(-250, 0, -12.5), (Vec3{-0.0125, 0, 0.25}));
  // A proper turn, not a mirror: the program's x × y = z stays so in the scene.
  const Vec3 x = GltfPoint(1000, 0, 0), y = GltfPoint(0, 1000, 0), z = GltfPoint(0, 0, 1000);
  EXPECT_EQ(Cross(x, y), z);
  EXPECT_THROW(GltfPoint(std::nan(""), 0, 0), UnwritableNumber);
}

TEST(Gltf, ContainerAndModelOfASyntheticSail) {
  auto d = SyntheticDesign(3);
  d->LuffRake = 0.07;
  const std::string glb = GltfBinary(*d);
  const Chunks chunks = ReadContainer(glb);
  const tinygltf::Model m = Load(glb);
  ASSERT_EQ(m.buffers.size(), 1u);
  EXPECT_LE(m.buffers[0].data.size(), chunks.bin.size());
  EXPECT_GT(m.buffers[0].data.size() + 4, chunks.bin.size());
  EXPECT_EQ(m.asset.version, "2.0");

  ASSERT_EQ(m.meshes.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    const PanelFigures f = CheckPanel(m, *d, i, i);
    EXPECT_NEAR(f.planArea, OutlinePlanArea(*d, i), 1e-6 * std::abs(f.planArea)) << i;
    EXPECT_GE(f.area, f.planArea);
  }
  EXPECT_EQ(m.meshes[3].name, "Seams");
  CheckNodes(m, *d, 4);

  ASSERT_EQ(m.materials.size(), 2u);
  const tinygltf::Material& cloth = m.materials[0];
  EXPECT_TRUE(cloth.doubleSided);
  EXPECT_EQ(cloth.pbrMetallicRoughness.metallicFactor, 0);
  for (std::size_t c = 0; c < 3; ++c) EXPECT_GT(cloth.pbrMetallicRoughness.baseColorFactor[c], 0.75);
  EXPECT_EQ(m.meshes[0].primitives[0].material, 0);
}

// A flat sail tilted out of its plane: z = a x + b y + c. Its 3D area is its plan area times
// sqrt(1 + a² + b²), whatever the triangles.
TEST(Gltf, TrianglesCoverAFlatTiltedPanelExactly) {
  auto d = SyntheticDesign(4);
  const double a = 0.3, b = -0.2;
  for (int k = 0; k <= 4; ++k)
    for (int j = 0; j <= 40; ++j) d->SurfZ(k, j) = a * d->SurfX(k, j) + b * d->SurfY(k, j) + 40;
  const tinygltf::Model m = Load(GltfBinary(*d));
  ASSERT_EQ(m.meshes.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    const PanelFigures f = CheckPanel(m, *d, i, i);
    const double plan = OutlinePlanArea(*d, i);
    EXPECT_NEAR(f.planArea, plan, 1e-6 * plan);
    EXPECT_NEAR(f.area, plan * std::sqrt(1 + a * a + b * b), 1e-5 * plan);
  }
}

// The default sail in each cut: panel by panel as above, their areas together against the sail's,
// and lines along every seam and around the outline.
TEST(Gltf, DefaultSailInEveryCut) {
  for (int cut = 0; cut <= 2; ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    SailDesign d;
    NewSailDefaults(d);
    ComputeAsTheDialogDoes(d, cut);
    ASSERT_GT(d.PanelCount, 1);
    const tinygltf::Model m = Load(GltfBinary(d));
    const std::size_t panels = static_cast<std::size_t>(d.PanelCount);
    ASSERT_EQ(m.meshes.size(), panels + 1);
    double plan = 0, area = 0;
    for (int i = 0; i < d.PanelCount; ++i) {
      const PanelFigures f = CheckPanel(m, d, i, i);
      EXPECT_NEAR(f.planArea, OutlinePlanArea(d, i), 1e-5 * std::abs(f.planArea)) << i;
      EXPECT_GT(f.planArea, 0) << i;
      plan += f.planArea;
      area += f.area;
    }
    CheckNodes(m, d, panels + 1);
    // The sail's area (from its dimensions and rounds) agrees with the grid's outline, and the
    // cloth, curved, has a little more.
    EXPECT_NEAR(plan, d.SailArea, 0.03 * d.SailArea);
    EXPECT_GT(area, plan);
    EXPECT_LT(area, 1.05 * plan);

    // Lines: pairs of distinct points of the grid; each seam segment among them, in either
    // direction.
    const tinygltf::Primitive& p = m.meshes[panels].primitives.at(0);
    EXPECT_EQ(p.mode, TINYGLTF_MODE_LINE);
    const std::vector<Vec3> points = ReadVec3(m, p.attributes.at("POSITION"));
    const std::vector<std::uint32_t> indices = ReadIndices(m, p.indices);
    ASSERT_EQ(indices.size() % 2, 0u);
    std::set<std::pair<Vec3, Vec3>> segments;
    for (std::size_t k = 0; k < indices.size(); k += 2) {
      const Vec3 &a = points.at(indices[k]), &b = points.at(indices[k + 1]);
      EXPECT_NE(a, b);
      segments.insert({a, b});
      segments.insert({b, a});
    }
    for (int line = 0; line <= d.PanelCount; ++line)
      for (int j = 5; j < 35; ++j) {
        const Vec3 a = Expected(d, line, j), b = Expected(d, line, j + 1);
        if (a != b) {
          EXPECT_EQ(segments.count({a, b}), 1u) << "line " << line << " point " << j;
        }
      }
    // Every point of the outline's edges too: the start and end parts of every upper line.
    for (int line = 1; line <= d.PanelCount; ++line)
      for (int j : {0, 3, 36, 40}) {
        bool found = false;
        for (const Vec3& q : points) found = found || q == Expected(d, line, j);
        EXPECT_TRUE(found) << "line " << line << " point " << j;
      }
  }
}

// The radial cut: each gore's mesh from its own two lines (the tack section's only gore lies on
// lines 6 and 7), covering its gore; the lines run along every gore's two lines, corner and far
// end, and none joins two sections.
TEST(Gltf, RadialGoresFromTheirOwnLines) {
  auto d = fixtures::RadialFan();
  d->LuffRake = 0.04;
  const tinygltf::Model m = Load(GltfBinary(*d));
  ASSERT_EQ(m.meshes.size(), 6u);
  double plan = 0;
  for (int i = 0; i < 5; ++i) {
    const PanelFigures f = CheckPanel(m, *d, i, i);
    EXPECT_NEAR(f.planArea / 1e-6, fixtures::kRadialFanGoreAreas[static_cast<std::size_t>(i)], 0.5) << i;
    EXPECT_GT(f.area, f.planArea);
    plan += f.planArea;
  }
  EXPECT_NEAR(plan / 1e-6, 500000, 2);
  CheckNodes(m, *d, 6);

  const tinygltf::Primitive& p = m.meshes[5].primitives.at(0);
  const std::vector<Vec3> points = ReadVec3(m, p.attributes.at("POSITION"));
  const std::vector<std::uint32_t> indices = ReadIndices(m, p.indices);
  // The sections whose lines hold a point (the centre is on all three).
  auto sections = [&](const Vec3& q) {
    std::set<int> s;
    for (int line = 0; line <= 7; ++line)
      for (int j = 0; j <= 40; ++j)
        if (Expected(*d, line, j) == q) s.insert(line <= 2 ? 0 : (line <= 5 ? 1 : 2));
    return s;
  };
  std::set<std::pair<Vec3, Vec3>> segments;
  for (std::size_t k = 0; k + 1 < indices.size(); k += 2) {
    const Vec3 &a = points.at(indices[k]), &b = points.at(indices[k + 1]);
    segments.insert({a, b});
    segments.insert({b, a});
    std::set<int> both;
    const std::set<int> sa = sections(a), sb = sections(b);
    std::set_intersection(sa.begin(), sa.end(), sb.begin(), sb.end(), std::inserter(both, both.end()));
    EXPECT_FALSE(both.empty()) << "a line across two sections, segment " << k / 2;
  }
  for (int i = 0; i < 5; ++i) {
    const geometry::PanelLines lines = geometry::PanelSeamLines(*d, i);
    for (int line : {lines.lower, lines.upper})
      for (int j = 5; j < 35; ++j)
        EXPECT_EQ(segments.count({Expected(*d, line, j), Expected(*d, line, j + 1)}), 1u) << line << " " << j;
    for (int j = 35; j < 40; ++j) {
      const Vec3 a = Expected(*d, lines.upper, j), b = Expected(*d, lines.upper, j + 1);
      if (a != b) {
        EXPECT_EQ(segments.count({a, b}), 1u) << "far end of gore " << i << " point " << j;
      }
    }
  }
}

// A radial layout whose lines would run past the grid's last one is refused, not read past it.
TEST(Gltf, RadialGoresPastTheGridAreAFailure) {
  auto d = fixtures::RadialFan();
  for (int s = 0; s <= 2; ++s) d->RadialGores(s) = 30;
  d->PanelCount = 90;
  EXPECT_THROW(GltfBinary(*d), std::runtime_error);
}

// Points that coincide (the start part of a line held at one point, as the layouts leave the
// foot's) give no triangle; a panel with no area at all gives no mesh.
TEST(Gltf, TrianglesWithoutAreaAreLeftOut) {
  auto d = SyntheticDesign(3);
  for (int j = 0; j < 5; ++j) {
    d->SurfX(1, j) = d->SurfX(1, 5);
    d->SurfY(1, j) = d->SurfY(1, 5);
    d->SurfZ(1, j) = d->SurfZ(1, 5);
  }
  // Panel 2: both its lines one and the same straight line.
  for (int k : {2, 3})
    for (int j = 0; j <= 40; ++j) {
      d->SurfX(k, j) = 100.0 * j;
      d->SurfY(k, j) = 5000 + 10.0 * j;
      d->SurfZ(k, j) = 0;
    }
  const tinygltf::Model m = Load(GltfBinary(*d));
  ASSERT_EQ(m.meshes.size(), 3u);
  CheckPanel(m, *d, 0, 0);
  CheckPanel(m, *d, 1, 1);
  EXPECT_EQ(m.meshes[2].name, "Seams");
  EXPECT_EQ(m.nodes.at(static_cast<std::size_t>(m.scenes.at(0).nodes.at(0))).children.size(), 3u);
}

TEST(Gltf, NoPanelGivesAValidEmptyScene) {
  auto d = SyntheticDesign(0);
  const std::string glb = GltfBinary(*d);
  const Chunks chunks = ReadContainer(glb);
  EXPECT_EQ(chunks.bin, "");
  const tinygltf::Model m = Load(glb);
  EXPECT_TRUE(m.meshes.empty());
  EXPECT_TRUE(m.buffers.empty());
  d->PanelCount = 92;
  EXPECT_THROW(GltfBinary(*d), std::runtime_error);
}

TEST(GltfScene, WritesTheFileAndReportsFailuresUnderItsTitle) {
  ScratchDir dir;
  auto d = SyntheticDesign(2);
  RecordingNotifier notifier;
  const WriteOutcome written = GltfScene(*d, dir / "Jib.glb", notifier);
  ASSERT_TRUE(written.ok);
  EXPECT_EQ(written.files, std::vector<std::string>{dir / "Jib.glb"});
  EXPECT_EQ(ReadFile(dir / "Jib.glb"), GltfBinary(*d));
  EXPECT_TRUE(notifier.messages.empty());

  std::filesystem::create_directories(dir.path() / "Folder.glb");
  EXPECT_FALSE(GltfScene(*d, dir / "Folder.glb", notifier).ok);
  d->SurfZ(1, 7) = std::nan("");
  EXPECT_FALSE(GltfScene(*d, dir / "Other.glb", notifier).ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "Other.glb"));
  ASSERT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
  EXPECT_EQ(notifier.messages[0].title, "Korvane 2000  Demo saving glTF file");
  EXPECT_EQ(notifier.messages[1].text, "A coordinate is not a finite number");
  EXPECT_EQ(notifier.pointers.back().pointer, Pointer::Default);
}

}  // namespace
}  // namespace korvane::output
