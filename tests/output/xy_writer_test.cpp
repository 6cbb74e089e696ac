// The developed-panel XY file: layout, point format, panel labels and failures.
#include "output/xy_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/radial_fan.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::output {
namespace {

using testing::CrLfLines;
using testing::ReadFile;
using testing::ScratchDir;
using testing::SyntheticDesign;

// Checks the panel XY text and the file made from it. XyLines renders a design in memory and
// splits it with CrLfLines, so the line ends are checked along with the content, and the layout
// tests then find each panel by its fixed block of 114 lines. PanelKindLabel is tested directly,
// from end flags and from radial sections. The ePanelXY tests compare the saved file with the
// in-memory text and make sure that failed saves leave an earlier file as it was.
std::vector<std::string> XyLines(const SailDesign& d) {
  std::ostringstream out;
  WritePanelXY(out, d);
  return CrLfLines(out.str());
}

TEST(PanelXY, ZeroPanelsGiveTitleEmptyLineAndEnd) {
  auto d = SyntheticDesign(0);
  EXPECT_EQ(XyLines(*d), (std::vector<std::string>{"Newsail; Panels development XY", "", "EOF "}));
}

TEST(PanelXY, EveryPanelHas114LinesInTheirOrder) {
  auto d = SyntheticDesign(12);
  const auto lines = XyLines(*d);
  // One title line, 12 blocks of 114 and the closing empty line and EOF make 1371 lines.
  ASSERT_EQ(lines.size(), 1 + 12 * 114 + 2u);
  for (int i = 0; i < 12; ++i) {
    const std::size_t p = 1 + 114 * static_cast<std::size_t>(i);
    EXPECT_EQ(lines[p], "");
    // Only the number is compared here, as the label after it varies: 6 characters for the word
    // and semicolon, then 3 for a one-digit number with its blanks or 4 for two digits.
    EXPECT_EQ(lines[p + 1].substr(0, 6 + (i < 9 ? 3 : 4)), "PANEL;" + FormatPattern(i + 1, " #0 "));
    EXPECT_EQ(lines[p + 2], " CUT ;lower edge");
    EXPECT_EQ(lines[p + 34], "");
    EXPECT_EQ(lines[p + 35], " CUT ;upper edge");
    EXPECT_EQ(lines[p + 81], "");
    EXPECT_EQ(lines[p + 82], " DRAW ;upper edge guideline");
  }
  EXPECT_EQ(lines[1 + 9 * 114 + 1], "PANEL; 10 ; luff / guindant");
  // The last panel lists its upper cut line like the others.
  const std::size_t last = 1 + 11 * 114;
  // The upper edge's points start at offset 36, and station 5 is the eighth of them, hence the 7.
  EXPECT_EQ(lines[last + 36 + 7], FormatPattern(d->UpperLineX(11, 5), " 0.0 ") + ";" +
                                      FormatPattern(d->UpperLineY(11, 5), " 0.0 "));
  EXPECT_EQ(lines.back(), "EOF ");
}

TEST(PanelXY, PointLinesRoundToOneDecimalWithTheSignInFront) {
  auto d = SyntheticDesign(1);
  d->LowerLineX(0, 5) = 123.44;
  d->LowerLineY(0, 5) = 56.78;
  d->LowerLineX(0, 6) = -5;
  d->LowerLineY(0, 6) = 100;
  d->LowerLineX(0, 7) = -0.04;
  d->LowerLineY(0, 7) = 0.05;
  const auto lines = XyLines(*d);
  EXPECT_EQ(lines[4], " 123.4 ; 56.8 ");
  EXPECT_EQ(lines[5], "- 5.0 ; 100.0 ");
  EXPECT_EQ(lines[6], " 0.0 ; 0.1 ");
}

// An upper flag of 0 gives the foot whatever the lower one is here, while an upper 2 gives the
// luff head only over a lower 1. The 0.5 row shows that flags are matched exactly: it is taken
// neither as 0 nor as 1 and gets the gaff label.
TEST(PanelXY, PanelKindFromTheEndFlagsOfBothSeamLines) {
  const struct {
    double a, b;
    const char* label;
  } cases[] = {
      {0, 0, " foot / bordure"},
      {1, 0, " foot / bordure"},
      {0, 1, " tack / amure"},
      {1, 1, " luff / guindant"},
      {1, 2, " luff head / tete guindant"},
      {2, 2, " gaff / vergue"},
      {0, 2, " gaff / vergue"},
      {0.5, 1, " gaff / vergue"},
  };
  auto d = SyntheticDesign(1);
  for (const auto& c : cases) {
    EndFlag(*d, 0) = c.a;
    EndFlag(*d, 1) = c.b;
    EXPECT_EQ(PanelKindLabel(*d, 0), c.label) << c.a << " " << c.b;
  }
}

// A radial gore is named by its section, whatever its lines' end flags.
TEST(PanelXY, RadialGoresAreNamedByTheirSection) {
  auto d = fixtures::RadialFan();
  const char* const names[] = {" head section / section de tete", " head section / section de tete",
                               " clew section / section d'ecoute", " clew section / section d'ecoute",
                               " tack section / section d'amure"};
  // The label changes at gores 2 and 4, so the loop crosses both section borders.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(PanelKindLabel(*d, k), names[k]) << k;
}

TEST(PanelXY, MatchesTheGoldenFile) {
  auto d = SyntheticDesign(2);
  std::ostringstream out;
  WritePanelXY(out, *d);
  testing::ExpectGolden(out.str(), "writers/Synthetic.xyz");
}

TEST(ePanelXY, WritesTheFileSilentlyAndReportsAccessErrors) {
  ScratchDir dir;
  auto d = SyntheticDesign(2);
  RecordingNotifier notifier;
  const WriteOutcome ok = ePanelXY(*d, dir / "Jib.xyz", notifier);
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.files, std::vector<std::string>{dir / "Jib.xyz"});
  EXPECT_TRUE(notifier.messages.empty());
  std::ostringstream expected;
  WritePanelXY(expected, *d);
  EXPECT_EQ(ReadFile(dir / "Jib.xyz"), expected.str());

  // Three ways to fail share one message: a read-only file, a folder under the file's name and a
  // parent folder that does not exist. Each gets a new notifier, so exactly one message is
  // expected per attempt.
  std::filesystem::permissions(dir / "Jib.xyz", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(dir.path() / "folder.xyz");
  for (const std::string& path : {dir / "Jib.xyz", dir / "folder.xyz", dir / "missing/Jib.xyz"}) {
    RecordingNotifier n;
    EXPECT_FALSE(ePanelXY(*d, path, n).ok);
    ASSERT_EQ(n.messages.size(), 1u) << path;
    EXPECT_EQ(n.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
    EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo : SUB ePanelXY");
  }
  EXPECT_EQ(ReadFile(dir / "Jib.xyz"), expected.str());
}

TEST(ePanelXY, NonFiniteCoordinateKeepsTheEarlierFile) {
  ScratchDir dir;
  auto d = SyntheticDesign(2);
  RecordingNotifier notifier;
  ASSERT_TRUE(ePanelXY(*d, dir / "Jib.xyz", notifier).ok);
  const std::string good = ReadFile(dir / "Jib.xyz");
  // The bad value sits in the second panel, so writing straight into the file could already have
  // replaced the earlier content before reaching it. The old bytes must survive whole.
  d->GuideLineY(1, 40) = std::nan("");
  EXPECT_FALSE(ePanelXY(*d, dir / "Jib.xyz", notifier).ok);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "A coordinate is not a finite number");
  EXPECT_EQ(ReadFile(dir / "Jib.xyz"), good);
}

}  // namespace
}  // namespace korvane::output
