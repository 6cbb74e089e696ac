// The Carlson plotter file: print zones, text commands, lists per panel and failures.
#include "output/plotter_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/computed_sail.h"
#include "common/radial_fan.h"
#include "geometry/panel_check.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::output {
namespace {

using testing::CrLfLines;
using testing::ReadFile;
using testing::ScratchDir;
using testing::SyntheticDesign;

// Checks the text of the Carlson plotter file at three levels: the column rules of a single line,
// the block of lines that each panel becomes, and the file as it is saved. PlotLines runs
// WriteCarlson into memory, so most checks index straight into the lines, while eCarlson is used
// where the disk and the messages matter. A panel sewn to a next one takes 109 lines and one cut
// along its seam line takes 75. The indexes in the tests are built from those two sizes, so a
// change to either block moves them.
std::vector<std::string> PlotLines(const SailDesign& d) {
  std::ostringstream out;
  WriteCarlson(out, d);
  return CrLfLines(out.str());
}

// A zone is 14 columns wide, and at least one blank must separate the fields. Thirteen characters
// leave room for that blank, so the second field starts in column 15; fourteen do not, so it moves
// on to column 29, and 28 characters push it to column 43.
TEST(PlotterZones, SecondFieldStartsInColumn15OrTheNextZone) {
  EXPECT_EQ(PrintZones("draw", " 31"),
            "draw          "
            " 31");
  EXPECT_EQ(PrintZones("cut", " 75"),
            "cut           "
            " 75");
  EXPECT_EQ(PrintZones("1234567890123", "y"), "1234567890123 y");
  EXPECT_EQ(PrintZones("12345678901234", "y"), "12345678901234" + std::string(14, ' ') + "y");
  EXPECT_EQ(PrintZones(std::string(28, 'x'), "y"), std::string(28, 'x') + std::string(14, ' ') + "y");
  EXPECT_EQ(PlotterPoint(152.26, 24.5), "152.3 " + std::string(8, ' ') + "24.5 ");
  // Rounding to a tenth applies to negative numbers too, -0.06 becoming -0.1. The padding counts
  // the characters already written: "-3.0 " takes five, so nine blanks fill the zone.
  EXPECT_EQ(PlotterPoint(-3.04, -0.06), "-3.0 " + std::string(9, ' ') + "-0.1 ");
  EXPECT_EQ(PlotterTextCommand("01", 152.2567, -3), "panel,01, 1, 152.2567,-3, 0, 6");
}

TEST(Carlson, ZeroPanelsGiveTitleAndEndOnly) {
  auto d = SyntheticDesign(0);
  EXPECT_EQ(PlotLines(*d), (std::vector<std::string>{
                               "Korvane 2000  Demo Carlson Plotter Development: Newsail", "EOF Newsail"}));
}

// The 75 lines are the panel command, the cut command and 73 points: one starting point, 41 along
// the guide line and 31 back along the lower line.
TEST(Carlson, OnePanelIsCutAlongItsSeamLineWithoutDrawList) {
  auto d = SyntheticDesign(1);
  const auto lines = PlotLines(*d);
  ASSERT_EQ(lines.size(), 1 + 75 + 1u);
  EXPECT_EQ(lines[1].substr(0, 9), "panel,01,");
  EXPECT_EQ(lines[2],
            "cut           "
            " 73");
  EXPECT_EQ(lines[3], PlotterPoint(d->LowerLineX(0, 5), d->LowerLineY(0, 5)));
  for (int j = 0; j <= 40; ++j) {
    EXPECT_EQ(lines[4 + j], PlotterPoint(d->GuideLineX(0, j), d->GuideLineY(0, j))) << j;
  }
  for (int j = 35; j >= 5; --j) {
    EXPECT_EQ(lines[45 + 35 - j], PlotterPoint(d->LowerLineX(0, j), d->LowerLineY(0, j))) << j;
  }
}

// A sewn panel's 109 lines are the panel command, a draw command with 31 points and a cut command
// with 75 points: 1 + 1 + 31 + 1 + 75. The last panel has no draw list.
TEST(Carlson, TwelvePanelsHave109LinesEachAndTheLast75) {
  auto d = SyntheticDesign(12);
  const auto lines = PlotLines(*d);
  ASSERT_EQ(lines.size(), 1 + 11 * 109 + 75 + 1u);
  for (int i = 0; i < 11; ++i) {
    const std::size_t p = 1 + 109 * static_cast<std::size_t>(i);
    EXPECT_EQ(lines[p].substr(0, 9), "panel," + FormatPattern(i + 1, "00") + ",");
    EXPECT_EQ(lines[p + 1],
              "draw          "
              " 31");
    EXPECT_EQ(lines[p + 2], PlotterPoint(d->GuideLineX(i, 35), d->GuideLineY(i, 35)));
    EXPECT_EQ(lines[p + 32], PlotterPoint(d->GuideLineX(i, 5), d->GuideLineY(i, 5)));
    EXPECT_EQ(lines[p + 33],
              "cut           "
              " 75");
    EXPECT_EQ(lines[p + 34], PlotterPoint(d->LowerLineX(i, 5), d->LowerLineY(i, 5)));
    EXPECT_EQ(lines[p + 41], PlotterPoint(d->UpperLineX(i, 5), d->UpperLineY(i, 5)));
    EXPECT_EQ(lines[p + 108], PlotterPoint(d->LowerLineX(i, 5), d->LowerLineY(i, 5)));
  }
  EXPECT_EQ(lines[1 + 11 * 109 + 1],
            "cut           "
            " 73");
  EXPECT_EQ(lines.back(), "EOF Newsail");
}

// Gives each line its own range of values, so a result tells which line and which point it came
// from. The label lies 10 to the right of and 5 above its point: 118, 213 is point 8 at 108, 208,
// and 316 can only be guide point 6 at 306.
TEST(Carlson, LabelPositionByPanelKind) {
  auto d = SyntheticDesign(1);
  for (int j = 0; j <= 40; ++j) {
    d->LowerLineX(0, j) = 100 + j;
    d->LowerLineY(0, j) = 200 + j;
    d->GuideLineX(0, j) = 300 + j;
  }
  const struct {
    double a, b, x, y;
  } cases[] = {
      {1, 0, 118, 213},  // foot: point 8
      {0, 1, 116, 211},  // tack: point 6
      {1, 1, 116, 211},  // luff
      {1, 2, 116, 211},  // head
      {2, 2, 316, 211},  // gaff: X from the guide line
      {0, 2, 316, 211},
  };
  for (const auto& c : cases) {
    EndFlag(*d, 0) = c.a;
    EndFlag(*d, 1) = c.b;
    const PlanePoint label = PanelLabelPosition(*d, 0);
    EXPECT_EQ(label.x, c.x) << c.a << " " << c.b;
    EXPECT_EQ(label.y, c.y) << c.a << " " << c.b;
  }
  // Written at full precision, unlike the points.
  EndFlag(*d, 1) = 0;
  // The loop left the flags at 0 and 2, so the second one is cleared first. With both at 0 the
  // label counts from point 8, and 142.2567 + 10 is written with all its decimals.
  d->LowerLineX(0, 8) = 142.2567;
  EXPECT_EQ(PlotLines(*d)[1], "panel,01, 1, 152.2567, 213, 0, 6");
}

// The radial cut: a section's last gore lies under the sail's edge, not under a gore it is sewn
// to, so it is cut along its seam line as the head panel is (gores 2, 4 and 5); the others have
// their draw list and seam allowance.
TEST(Carlson, RadialGoresUnderAnEdgeAreCutAlongTheirSeamLine) {
  auto d = fixtures::RadialFan();
  const auto lines = PlotLines(*d);
  ASSERT_EQ(lines.size(), 1 + 2 * 109 + 3 * 75 + 1u);
  std::size_t p = 1;
  // The blocks differ in length, so p is carried along and not calculated from k. Indexes 0 and 2
  // are the sewn gores, numbered 1 and 3 in the file.
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const bool sewn = k == 0 || k == 2;
    EXPECT_EQ(lines[p].substr(0, 9), "panel," + FormatPattern(k + 1, "00") + ",");
    EXPECT_EQ(lines[p + 1], sewn ? PrintZones("draw", " 31") : PrintZones("cut", " 73"));
    p += sewn ? 109 : 75;
  }
}

// A radial gore's label lies inside the gore as it is cut, where it is wide, whatever its section.
TEST(Carlson, RadialGoreLabelsLieInsideTheirGores) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  ComputeAsTheDialogDoes(*d, 3);
  // Without this a layout with few or no panels would let the loop below pass while testing little
  // or nothing.
  ASSERT_GT(d->PanelCount, 3);
  for (int k = 0; k < d->PanelCount; ++k) {
    const PlanePoint label = PanelLabelPosition(*d, k);
    const std::vector<PlanePoint> outline = geometry::CuttingOutline(*d, k);
    bool inside = false;  // crossings of a ray from the label to +X
    // b trails a by one and starts at the last point, so the edge that closes the outline is
    // counted too. An odd number of crossings means inside.
    for (std::size_t a = 0, b = outline.size() - 1; a < outline.size(); b = a++) {
      const PlanePoint &p = outline[a], &q = outline[b];
      // An edge counts when just one of its ends lies above the label. This leaves out level
      // edges, so the division by q.y - p.y never meets zero, and a corner shared by two edges is
      // not counted twice.
      if ((p.y > label.y) != (q.y > label.y) && label.x < p.x + (label.y - p.y) * (q.x - p.x) / (q.y - p.y))
        inside = !inside;
    }
    EXPECT_TRUE(inside) << "panel " << k + 1;
  }
}

// Compares the complete text, including the points between those that the other tests pick out.
TEST(Carlson, MatchesTheGoldenFile) {
  auto d = SyntheticDesign(2);
  std::ostringstream out;
  WriteCarlson(out, *d);
  testing::ExpectGolden(out.str(), "writers/Synthetic.sp4");
}

// One file goes through a good save and two failures, and must still hold the bytes of the good
// save at the end. Success gives no message, so the two messages counted belong to the two
// failures, in their order.
TEST(eCarlson, WritesSilentlyAndReportsReadOnlyAndUnwritableNumbers) {
  ScratchDir dir;
  auto d = SyntheticDesign(2);
  RecordingNotifier notifier;
  EXPECT_EQ(eCarlson(*d, dir / "Jib.sp4", notifier).files, std::vector<std::string>{dir / "Jib.sp4"});
  EXPECT_TRUE(notifier.messages.empty());
  const std::string good = ReadFile(dir / "Jib.sp4");
  EXPECT_EQ(CrLfLines(good).size(), 1 + 109 + 75 + 1u);

  d->LowerLineY(0, 8) = std::nan("");  // the label position of panel 1
  EXPECT_FALSE(eCarlson(*d, dir / "Jib.sp4", notifier).ok);
  std::filesystem::permissions(dir / "Jib.sp4", std::filesystem::perms::owner_read);
  // A fresh design without the bad number, so that the read-only file is the only reason left to
  // fail.
  EXPECT_FALSE(eCarlson(*SyntheticDesign(2), dir / "Jib.sp4", notifier).ok);
  ASSERT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.messages[0].text, "A coordinate is not a finite number");
  EXPECT_EQ(notifier.messages[1].text, "Trying to write over a Read Only File or an invalid Path");
  EXPECT_EQ(notifier.messages[1].title, "Korvane 2000  Demo : SUB eCarlson");
  EXPECT_EQ(ReadFile(dir / "Jib.sp4"), good);
}

}  // namespace
}  // namespace korvane::output
