// The ".kv4" import (both layouts, conversions, completion, failures) and the mould-only load.
#include "model/design_import.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/design_file.h"
#include "platform/headless/recording_notifier.h"

namespace korvane {
namespace {

// Checks that importing a ".kv4" design, or only the mould of a design file, replaces exactly the
// intended fields of a SailDesign. The import tests start from a design that OddDesign fills with
// 77 and "old", run the reader on a fixture file or an in-memory stream, and then look at which
// fields changed. A RecordingNotifier takes the place of the screen and keeps messages and pointer
// changes for inspection. Two helpers hold the longer expectations: the values common to both
// layouts, and a design in which only the mould moved. Smaller tests cover choosing a layout from
// the header and recognising a title.
const std::string kFixtures = KORVANE_FIXTURES;

// Every field set to 77, so a test sees exactly which ones a reader replaced.
std::unique_ptr<SailDesign> OddDesign() {
  auto d = std::make_unique<SailDesign>();
  d->SailName = d->CutType = d->VerticalName = d->CoupeName = "old";
  d->PanelCount = 77;
  d->LuffLength = d->LuffRake = d->DiagLength = d->FootLength = d->GaffLength = d->GaffAngle = 77;
  d->LeechLength = d->LeechAngle = d->SailArea = d->LuffRound = d->LeechRound = d->FootRound = 77;
  d->LuffRoundPos = d->LeechRoundPos = d->FootRoundPos = d->GaffRound = d->GaffRoundPos = 77;
  // Index 0 is the foot of the mould, 1 its middle and 2 its top, so the loop must include 2.
  for (int i = 0; i <= 2; ++i) d->Depth(i) = d->LuffShape(i) = d->LeechShape(i) = 77;
  d->DepthPos = d->Twist = 77;
  d->ClothWidth = d->SeamWidth = 77;
  d->RadialCentreHeightPct = d->RadialCentreChordPct = 77;
  return d;
}

// Trailing blanks are dropped, the last four characters are read as a year, and 1999 or later
// means layout B. Text that yields no year, such as an empty header, falls back to A. The
// two-digit "99" counts as 99, not as 1999, and gives A too.
TEST(Kv4LayoutOf, ChoosesByTheYearAtTheEndOfTheHeader) {
  const struct {
    const char* header;
    Kv4Layout layout;
  } cases[] = {
      {"Korvane 4 VERSION 1998", Kv4Layout::A},
      {"Korvane 4 VERSION 2000 ", Kv4Layout::B},
      {"V 1999", Kv4Layout::B},
      {"x 2010    ", Kv4Layout::B},
      {"", Kv4Layout::A},
      {"    ", Kv4Layout::A},
      {"no year here", Kv4Layout::A},
      {"99", Kv4Layout::A},
      {"2000", Kv4Layout::B},
      {"year 20001", Kv4Layout::A},  // last four: "0001"
  };
  for (const auto& c : cases) EXPECT_EQ(Kv4LayoutOf(c.header), c.layout) << '"' << c.header << '"';
}

// The values both fixtures hold (layout A lacks the two round positions).
void ExpectFixtureValues(const SailDesign& d) {
  // Two conversions must stay apart. Lengths, the cloth width and the panel count lose their
  // fraction, so 12.7 panels give 12. The round positions and GaffRound go to the nearest whole
  // number with halves to the even one, so 49.5 gives 50 but 60.5 gives 60.
  EXPECT_EQ(d.LuffLength, 600);  // 600.7, integer part
  EXPECT_EQ(d.DiagLength, 5750);
  EXPECT_EQ(d.FootLength, 3600);  // "3600,2"
  EXPECT_EQ(d.GaffLength, 2600);
  EXPECT_EQ(d.GaffAngle, 0.7);
  EXPECT_EQ(d.LeechLength, 4961);
  EXPECT_EQ(d.LeechAngle, -0.123);
  EXPECT_EQ(d.SailArea, 16.03);
  EXPECT_EQ(d.LuffRound, 100.5);  // a value: not rounded
  EXPECT_EQ(d.LuffRoundPos, 50);  // 49.5, half to even
  EXPECT_EQ(d.LeechRound, -100);
  EXPECT_EQ(d.LeechRoundPos, 60);  // 60.5
  EXPECT_EQ(d.FootRound, 170);
  EXPECT_EQ(d.GaffRound, 130);  // 130.5
  EXPECT_EQ(d.DepthPos, 4);
  EXPECT_EQ(d.Twist, 0.21);
  EXPECT_EQ(d.ClothWidth, 890);  // 890.9, integer part
  EXPECT_EQ(d.SeamWidth, 20);
  EXPECT_EQ(d.PanelCount, 12);  // 12.7
  // Completed: no luff rake, foot and top of the mould from the middle values.
  EXPECT_EQ(d.LuffRake, 0);
  EXPECT_EQ(d.Depth(0), 0);
  EXPECT_EQ(d.Depth(1), 10);
  // The middle depth of 10 gives 9 at the top, whereas the two shapes below carry their middle
  // value up unchanged.
  EXPECT_EQ(d.Depth(2), 9);
  EXPECT_EQ(d.LuffShape(0), 0);
  EXPECT_EQ(d.LuffShape(1), 3);
  EXPECT_EQ(d.LuffShape(2), 3);
  EXPECT_EQ(d.LeechShape(0), 0);
  EXPECT_EQ(d.LeechShape(1), 0.06);
  EXPECT_EQ(d.LeechShape(2), 0.06);
  EXPECT_EQ(d.CoupeName, "old");  // the file has none
}

TEST(ImportDataFile, ReadsLayoutAFromAFileOf1998) {
  RecordingNotifier n;
  auto d = OddDesign();
  ASSERT_TRUE(ImportDataFile(*d, kFixtures + "/layout_a_1998.kv4", n));
  EXPECT_TRUE(n.messages.empty());
  EXPECT_EQ(d->SailName, "Jib");
  EXPECT_EQ(d->CutType, "CROSSCUT");
  EXPECT_EQ(d->VerticalName, "vert_A");
  // Layout A has no line for these two positions, so the reader supplies 50 itself. Had it merely
  // passed over them, they would still be 77.
  EXPECT_EQ(d->FootRoundPos, 50);
  EXPECT_EQ(d->GaffRoundPos, 50);
  ExpectFixtureValues(*d);
  // The reader sets the busy pointer once and restores it once; a third entry would mean a nested
  // or repeated change.
  ASSERT_EQ(n.pointers.size(), 2u);
  EXPECT_EQ(n.pointers[0].window, WindowId::DimensionsDialog);
  EXPECT_EQ(n.pointers[0].pointer, Pointer::Busy);
  EXPECT_EQ(n.pointers[1].pointer, Pointer::Default);
}

// If the blank after the year were kept, the last four characters would be "000 ", the header
// would pass for layout A, and the values would be taken from the wrong lines.
TEST(ImportDataFile, ReadsLayoutBFromAFileOf2000WithATrailingBlank) {
  RecordingNotifier n;
  auto d = OddDesign();
  ASSERT_TRUE(ImportDataFile(*d, kFixtures + "/layout_b_2000.kv4", n));
  EXPECT_TRUE(n.messages.empty());
  EXPECT_EQ(d->SailName, "Genoa");
  EXPECT_EQ(d->CutType, "VERTICALCUT");
  // Layout B does hold these positions. Both figures differ from the 50 supplied for layout A, so
  // a default cannot pass for a value that was read.
  EXPECT_EQ(d->FootRoundPos, 45);
  EXPECT_EQ(d->GaffRoundPos, 55);
  ExpectFixtureValues(*d);
}

// Lines past the end of the input read as empty, which makes a name blank and a number zero. The
// design is therefore overwritten even where the file says nothing, and the call still succeeds.
TEST(ImportDataFile, AShortFileIsNoFailureAndIsStillCompleted) {
  RecordingNotifier n;
  auto d = OddDesign();
  std::istringstream in("Korvane 4 1998\r\nShort\r\nCROSSCUT\r\n");
  ASSERT_TRUE(ImportDataFile(*d, in, n));
  EXPECT_TRUE(n.messages.empty());
  EXPECT_EQ(d->SailName, "Short");
  EXPECT_EQ(d->VerticalName, "");
  EXPECT_EQ(d->LuffLength, 0);
  EXPECT_EQ(d->PanelCount, 0);
  EXPECT_EQ(d->FootRoundPos, 50);
  EXPECT_EQ(d->LuffRake, 0);
  // The middle depth is 0 here, so the top derived from it is 0 as well and not the 77 from
  // before.
  EXPECT_EQ(d->Depth(2), 0);
  EXPECT_EQ(d->RadialCentreHeightPct, 50);  // that generation knew no radial centre
  EXPECT_EQ(d->RadialCentreChordPct, 50);
}

TEST(ImportDataFile, AnOverflowStopsTheReadAndSkipsTheCompletion) {
  // Layout A, ClothWidth (line 24) too large for its field.
  std::vector<std::string> lines = {"1998", "Jib", "CROSSCUT", "v",   "600", "5750",  "3600", "2600", ".7",
                                    "4900", ".1",  "16",       "100", "50",  "-100",  "60",   "170",  "130",
                                    "10",   "3",   ".06",      "4",   ".21", "99999", "20",   "12"};
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  RecordingNotifier n;
  auto d = OddDesign();
  std::istringstream in(text);
  EXPECT_FALSE(ImportDataFile(*d, in, n));
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo : Reading data Korvane 2000  Demo");
  EXPECT_NE(n.messages[0].text.find("Overflow"), std::string::npos);
  EXPECT_EQ(d->Twist, 0.21);       // read before
  EXPECT_EQ(d->GaffRoundPos, 50);  // set in its place in layout A
  EXPECT_EQ(d->ClothWidth, 77);    // the failing field and those after it keep their values
  EXPECT_EQ(d->SeamWidth, 77);
  EXPECT_EQ(d->LuffRake, 77);  // no completion
  // The file has no line for the foot and top depths; only the completion fills them, so 77 shows
  // that it did not run.
  EXPECT_EQ(d->Depth(0), 77);
  EXPECT_EQ(d->Depth(2), 77);
  // The pointer must be restored on the failing path too, or the dialog would stay busy after the
  // message.
  EXPECT_EQ(n.pointers.back().pointer, Pointer::Default);
}

// The file fails to open before a single field is read, so both names and numbers keep their
// earlier contents.
TEST(ImportDataFile, AMissingFileIsReportedWithTheImportTitle) {
  RecordingNotifier n;
  auto d = OddDesign();
  EXPECT_FALSE(ImportDataFile(*d, kFixtures + "/no_such_file.kv4", n));
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo : Reading data Korvane 2000  Demo");
  EXPECT_EQ(d->SailName, "old");
  EXPECT_EQ(d->LuffRake, 77);
}

// The eleven mould values are three each of depth, luff shape and leech shape, plus DepthPos and
// Twist. None of those expected is 77, so a value left unread shows up.
void ExpectOnlyTheMouldChanged(const SailDesign& d) {
  const double depth[] = {2, 12, 4.5}, luff[] = {0.5, 2.5, 5}, leech[] = {0.01, 0.07, 0.09};
  for (int i = 0; i <= 2; ++i) {
    EXPECT_EQ(d.Depth(i), depth[i]);
    EXPECT_EQ(d.LuffShape(i), luff[i]);
    EXPECT_EQ(d.LeechShape(i), leech[i]);
  }
  EXPECT_EQ(d.DepthPos, 38);
  EXPECT_EQ(d.Twist, 0.3);
  // Everything else as it was.
  EXPECT_EQ(d.SailName, "old");
  EXPECT_EQ(d.CutType, "old");
  EXPECT_EQ(d.CoupeName, "old");
  EXPECT_EQ(d.PanelCount, 77);
  EXPECT_EQ(d.LuffLength, 77);
  EXPECT_EQ(d.LuffRake, 77);
  EXPECT_EQ(d.SailArea, 77);
  EXPECT_EQ(d.LuffRound, 77);
  EXPECT_EQ(d.GaffRoundPos, 77);
  EXPECT_EQ(d.ClothWidth, 77);
  EXPECT_EQ(d.SeamWidth, 77);
}

TEST(ReadMouldFile, ChangesOnlyTheElevenMouldValues) {
  RecordingNotifier n;
  auto d = OddDesign();
  ASSERT_TRUE(ReadMouldFile(*d, kFixtures + "/mould_source.kv3", n));
  EXPECT_TRUE(n.messages.empty());
  ExpectOnlyTheMouldChanged(*d);
  ASSERT_EQ(n.pointers.size(), 2u);
  EXPECT_EQ(n.pointers[0].pointer, Pointer::Busy);
  EXPECT_EQ(n.pointers[1].pointer, Pointer::Default);
}

// The mould is taken from text that DesignFileText produced, so writer and reader have to agree on
// the lines where it lies. Changing the order in one of them alone breaks this test.
TEST(ReadMouldFile, ReadsBackTheMouldOfAWrittenDesign) {
  auto source = std::make_unique<SailDesign>();
  NewSailDefaults(*source);
  source->Depth(1) = 11.5;
  source->LeechShape(2) = 1.0 / 7;
  source->CutType = "RADIALCUT";  // its centre's lines after the last are no mould
  source->RadialCentreHeightPct = 20;
  std::istringstream in(DesignFileText(*source));
  RecordingNotifier n;
  auto d = OddDesign();
  ASSERT_TRUE(ReadMouldFile(*d, in, n));
  EXPECT_EQ(d->Depth(1), 11.5);
  // The written text keeps 15 significant digits, so 1/7 comes back as this decimal and not as the
  // exact double held by the source.
  EXPECT_EQ(d->LeechShape(2), 0.142857142857143);
  EXPECT_EQ(d->Twist, 0.21);
  EXPECT_EQ(d->LuffLength, 77);
  EXPECT_EQ(d->RadialCentreHeightPct, 77);
}

TEST(ReadMouldFile, FailuresAreReportedWithTheMouldTitle) {
  RecordingNotifier n;
  auto d = OddDesign();
  EXPECT_FALSE(ReadMouldFile(*d, kFixtures + "/no_such_file.kv3", n));
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo : Reading mould data file");
  EXPECT_EQ(d->Depth(0), 77);

  // A value beyond any double in the middle of the mould: the values before it are taken.
  std::string text;
  for (int line = 1; line <= 41; ++line) text += (line == 30 ? std::string("1e999") : " 5") + "\r\n";
  std::istringstream in(text);
  EXPECT_FALSE(ReadMouldFile(*d, in, n));
  // The notifier is the one used for the missing file above, so the second failure brings the
  // count to two.
  ASSERT_EQ(n.messages.size(), 2u);
  EXPECT_NE(n.messages[1].text.find("Overflow"), std::string::npos);
  EXPECT_EQ(d->Depth(2), 5);
  EXPECT_EQ(d->LuffShape(0), 77);
  EXPECT_EQ(d->SailName, "old");
}

// As with the full import, missing lines count as zero and not as an error, so a file with no
// mould flattens the design's mould while the name survives.
TEST(ReadMouldFile, AShortFileGivesZeros) {
  RecordingNotifier n;
  auto d = OddDesign();
  std::istringstream in("only\r\ntwo lines\r\n");
  ASSERT_TRUE(ReadMouldFile(*d, in, n));
  EXPECT_EQ(d->Depth(1), 0);
  EXPECT_EQ(d->Twist, 0);
  EXPECT_EQ(d->SailName, "old");
}

// No dot is required, so a bare "kv3" counts. Blanks are not trimmed, so "Main.kv3 " ends in "v3 "
// and fails, and a title shorter than three characters is refused.
TEST(IsKv3Title, TakesTheLastThreeCharactersInAnyCase) {
  const struct {
    const char* title;
    bool kv3;
  } cases[] = {{"Main.kv3", true},  {"Main.KV3", true}, {"kv3", true}, {"Main.kv4", false},
               {"Main.txt", false}, {"v3", false},      {"", false},   {"Main.kv3 ", false}};
  for (const auto& c : cases) EXPECT_EQ(IsKv3Title(c.title), c.kv3) << '"' << c.title << '"';
  EXPECT_STREQ(kNotImportableMessage, " Selected type of file cannot be imported");
}

}  // namespace
}  // namespace korvane
