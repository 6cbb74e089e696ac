// The VRML 2.0 scene: number formats, the fixed parts, one shape per panel, and a real reader.
#include "output/vrml_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/radial_fan.h"
#include "geometry/seam_lines.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::output {
namespace {

using testing::CrLfLines;
using testing::ReadFile;
using testing::ScratchDir;
using testing::SyntheticDesign;

// Checks the VRML writer at three levels: number formats, the scene's text in memory, and the
// saved file as the external tovrmlx3d converter reads it. The text tests go through VrmlLines,
// which splits the output with CrLfLines, so a line without CR LF fails them too. Several then
// address lines by offset, which ties them to the length of the fixed header and of a shape. The
// file tests call VRML2 with a scratch folder and a recording notifier.
std::vector<std::string> VrmlLines(const SailDesign& d) {
  std::ostringstream out;
  WriteVrml(out, d);
  return CrLfLines(out.str());
}

// Millimetres are divided by 1000 and rounded to three decimals: -12.3456 becomes -0.0123456 and
// prints as -0.012, while 1999.9996 carries over to 2.000. The plain form skips the division. The
// surrounding blanks keep values apart where they are joined into one line.
TEST(VrmlNumbers, MetresAndPlainWithTheirBlanks) {
  EXPECT_EQ(VrmlMetres(1234), "  1.234 ");
  EXPECT_EQ(VrmlMetres(-56), " -0.056 ");
  EXPECT_EQ(VrmlMetres(0), "  0.000 ");
  EXPECT_EQ(VrmlMetres(-12.3456), " -0.012 ");
  EXPECT_EQ(VrmlMetres(1999.9996), "  2.000 ");
  EXPECT_EQ(VrmlPlain(0.2), "  0.200 ");
  EXPECT_EQ(VrmlPlain(-0.05), " -0.050 ");
  EXPECT_THROW(VrmlMetres(std::nan("")), UnwritableNumber);
}

TEST(Vrml, ZeroPanelsGiveTheFixedSceneOnly) {
  auto d = SyntheticDesign(0);
  // The side view is centred on half of each size, at 1.500 and 3.000 metres.
  d->ClewX = 3000;
  d->PeakY = 6000;
  d->LuffRake = 0.05;
  const std::vector<std::string> expected = {
      "#VRML V2.0 utf8 ",
      "# Korvane 2000  Demo",
      "Transform { # sail ",
      "  children [ # sail ",
      "    NavigationInfo { headlight FALSE } ",
      "    DirectionalLight { direction  .5 -.5 -1  intensity .6 } ",
      "    DirectionalLight { direction  -.5 -.5  1   intensity .6 } ",
      "    Viewpoint { orientation 0 0 1 0 ",
      "                position   1.500   3.000   9.000 ",
      "                description \"Side\" ",
      "    } ",
      "    Viewpoint { orientation 0 1 0 1.5708 ",
      "                position   12.000   3.000   0.000 ",
      "                description \"Aft\" ",
      "    } ",
      "    Viewpoint { orientation  1 0 0 1.4 ",
      "                 position   1.500  -6.000   1.200 ",
      "                description \"Below\" ",
      "    } ",
      "    Viewpoint { orientation 0 1 0 -1.9 ",
      "                position  -9.000   3.000  -2.400 ",
      "                description \"Windward\" ",
      "    } ",
      "",
      "    Transform { # rake ",
      "       rotation 0 0 1  -0.050 ",
      "    children [ # rake ",
      "    Transform {  # panels sheet",
      "       rotation 0 1 0   0.200 ",
      "    children [ # panels ",
      "    ] # end children panels ",
      "    } # end transform panels sheet ",
      "    ] # end children rake ",
      "    } # end transform rake ",
      "  ] # end children sail ",
      "} # end transform sail ",
      " ",
  };
  EXPECT_EQ(VrmlLines(*d), expected);
  // The rake is written with its sign reversed, so both signs are tried. 25 lines come before its
  // rotation, hence index 25.
  d->LuffRake = -0.05;
  EXPECT_EQ(VrmlLines(*d)[25], "       rotation 0 0 1   0.050 ");
}

TEST(Vrml, EveryShapeHas72FacesAnd82Points) {
  auto d = SyntheticDesign(3);
  const auto lines = VrmlLines(*d);
  constexpr std::size_t kShape = 3 + 72 + 4 + 82 + 9;
  // The 30 lines before the shapes and 7 after them are the 37 of the scene without panels; three
  // shapes of 170 lines bring the total to 547. Stopping here keeps the fixed offsets below inside
  // the vector.
  ASSERT_EQ(lines.size(), 30 + 3 * kShape + 7u);
  for (int i = 0; i < 3; ++i) {
    const std::size_t s = 30 + kShape * static_cast<std::size_t>(i);
    EXPECT_EQ(lines[s], "      Shape {  ");
    // Point 2j is station j of the lower line and 2j + 1 station j of the upper one. So 10, 3, 12
    // joins lower station 5, upper station 1 and lower station 6; the -1 ends the face.
    EXPECT_EQ(lines[s + 3], "             10,  3, 12, -1, ");
    // Two triangles fill the step from station 6 to 7. They share edge 13-14 and pass along it in
    // opposite directions, so both face the same side.
    EXPECT_EQ(lines[s + 8], "             12, 13, 14, -1, ");
    EXPECT_EQ(lines[s + 9], "             13, 15, 14, -1, ");
    EXPECT_EQ(lines[s + 70], "             74, 75, 76, -1, ");
    EXPECT_EQ(lines[s + 71], "             75, 77, 76, -1, ");
    EXPECT_EQ(lines[s + 74], "             70 , 68 , 77  ");
    EXPECT_EQ(lines[s + 75], "                  ] # end point ");
    EXPECT_EQ(lines[s + 78], "            point [ ");
    // Panel i lies between surface lines i and i + 1, so neighbouring shapes repeat the line they
    // share. Station 40 lands on offsets 159 and 160, just before the closing bracket at 161.
    for (int j = 0; j <= 40; ++j) {
      EXPECT_EQ(lines[s + 79 + 2 * j], std::string(12, ' ') + VrmlMetres(d->SurfX(i, j)) +
                                           VrmlMetres(d->SurfY(i, j)) + VrmlMetres(d->SurfZ(i, j)) + ", ");
      EXPECT_EQ(lines[s + 80 + 2 * j], std::string(12, ' ') + VrmlMetres(d->SurfX(i + 1, j)) +
                                           VrmlMetres(d->SurfY(i + 1, j)) + VrmlMetres(d->SurfZ(i + 1, j)) +
                                           ", ");
    }
    EXPECT_EQ(lines[s + 161], "            ] # end point ");
    EXPECT_EQ(lines[s + kShape - 1], "      } # end shape ");
  }
}

// Compares the whole text, which also covers lines that the offset checks skip.
TEST(Vrml, MatchesTheGoldenFile) {
  auto d = SyntheticDesign(2);
  std::ostringstream out;
  WriteVrml(out, *d);
  testing::ExpectGolden(out.str(), "writers/Synthetic.WRL");
}

TEST(VRML2, SceneConvertsInTovrmlx3dWithoutAWord) {
  ScratchDir dir;
  auto d = SyntheticDesign(3);
  RecordingNotifier notifier;
  const WriteOutcome outcome = VRML2(*d, dir / "Jib.WRL", notifier);
  ASSERT_TRUE(outcome.ok);
  EXPECT_TRUE(notifier.messages.empty());
  const auto r =
      testing::RunCommand("tovrmlx3d " + testing::Quoted(dir / "Jib.WRL") + " --encoding=xml", dir);
  // A converter can warn and still succeed, so its error stream must be empty as well as its
  // status 0.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("IndexedFaceSet"), std::string::npos);
}

// The radial cut's gores as a real reader reads the scene: each shape's points, lower and upper in
// turn, are those of its gore's own two lines (gore 2, the clew section's first, on lines 3 and 4).
TEST(VRML2, RadialGoresAreReadFromTheirOwnLines) {
  ScratchDir dir;
  auto d = fixtures::RadialFan();
  RecordingNotifier notifier;
  ASSERT_TRUE(VRML2(*d, dir / "Fan.WRL", notifier).ok);
  const auto r =
      testing::RunCommand("tovrmlx3d " + testing::Quoted(dir / "Fan.WRL") + " --encoding=xml", dir);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::vector<std::vector<double>> shapes;
  // The 7 skips the attribute's name and opening quote. The next search starts inside the value
  // just read, so no attribute is found twice.
  for (std::size_t at = r.out.find("point=\""); at != std::string::npos; at = r.out.find("point=\"", at)) {
    at += 7;
    std::istringstream values(r.out.substr(at, r.out.find('"', at) - at));
    shapes.emplace_back();
    for (double v; values >> v;) shapes.back().push_back(v);
  }
  ASSERT_EQ(shapes.size(), 5u);
  // Each gore's faces, as the reader gives them.
  std::vector<std::vector<int>> faces;
  for (std::size_t at = r.out.find("coordIndex=\""); at != std::string::npos;
       at = r.out.find("coordIndex=\"", at)) {
    at += 12;
    std::istringstream values(r.out.substr(at, r.out.find('"', at) - at));
    faces.emplace_back();
    for (int v; values >> v;) faces.back().push_back(v);
  }
  ASSERT_EQ(faces.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const std::vector<double>& p = shapes[static_cast<std::size_t>(k)];
    // The faces are triangles of the gore's own outline (none takes a point of its lower line
    // past the seam's ends, which bounds the gore beside it), and cover it in plan, once.
    double area = 0;
    const std::vector<int>& f = faces[static_cast<std::size_t>(k)];
    // A face takes four entries, three point numbers and the -1. Testing q + 2 still admits a last
    // face that has no -1 after it.
    for (std::size_t q = 0; q + 2 < f.size(); q += 4) {
      for (std::size_t c = 0; c < 3; ++c) {
        const int n = f[q + c];
        // Even numbers are on the lower line, where only points 10 to 70 (stations 5 to 35) may
        // appear.
        if (n % 2 == 0) {
          EXPECT_TRUE(n / 2 >= 5 && n / 2 <= 35) << n;
        }
      }
      const auto x = [&](std::size_t c) { return p[3 * static_cast<std::size_t>(f[q + c])]; };
      const auto y = [&](std::size_t c) { return p[3 * static_cast<std::size_t>(f[q + c]) + 1]; };
      // Half the cross product of two edges, in x and y only. The absolute value makes overlapping
      // triangles add up instead of cancelling, so an overlap raises the sum and a gap lowers it.
      area += std::abs((x(1) - x(0)) * (y(2) - y(0)) - (x(2) - x(0)) * (y(1) - y(0))) / 2;
    }
    EXPECT_NEAR(area * 1e6, fixtures::kRadialFanGoreAreas[static_cast<std::size_t>(k)], 0.01 * 62500);
    ASSERT_EQ(p.size(), 82u * 3);
    const geometry::PanelLines lines = geometry::PanelSeamLines(*d, k);
    for (int n = 0; n < 82; ++n) {
      const int line = n % 2 == 0 ? lines.lower : lines.upper, j = n / 2;
      const std::size_t at = 3 * static_cast<std::size_t>(n);
      // Three decimals of a metre can move a value by 0.5 mm, which 0.6 just allows.
      EXPECT_NEAR(p[at] * 1000, d->SurfX(line, j), 0.6) << n;
      EXPECT_NEAR(p[at + 1] * 1000, d->SurfY(line, j), 0.6) << n;
      EXPECT_NEAR(p[at + 2] * 1000, d->SurfZ(line, j), 0.6) << n;
    }
  }
  EXPECT_EQ(geometry::PanelSeamLines(*d, 2).lower, 3);
}

TEST(VRML2, ReportsAccessErrorsAndUnwritableNumbersUnderItsTitle) {
  ScratchDir dir;
  // A folder that already has the file's name makes the save fail.
  std::filesystem::create_directories(dir.path() / "Jib.WRL");
  auto d = SyntheticDesign(1);
  RecordingNotifier notifier;
  EXPECT_FALSE(VRML2(*d, dir / "Jib.WRL", notifier).ok);
  d->SurfZ(1, 3) = std::nan("");
  EXPECT_FALSE(VRML2(*d, dir / "Other.WRL", notifier).ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "Other.WRL"));
  ASSERT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
  EXPECT_EQ(notifier.messages[0].title, "Korvane 2000  Demo saving VRML2 file");
  EXPECT_EQ(notifier.messages[1].text, "A coordinate is not a finite number");
  // The pointer must end as the default one even after a failed save.
  EXPECT_EQ(notifier.pointers.back().pointer, Pointer::Default);
}

}  // namespace
}  // namespace korvane::output
