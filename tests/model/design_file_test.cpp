// The design file: exact bytes of the default design, round trips, the reader's cleaning and
// conversions, short and odd files, overflow, and the writer's refusals and failures.
#include "model/design_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/text_file.h"
#include "platform/headless/recording_notifier.h"

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
// The one test that needs the file size limit is compiled under this macro, so the rest still
// builds on a platform without the header.
#define KORVANE_HAVE_RLIMIT 1
#endif

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Compared in full with the message titles, so a change of wording in the reader or the writer
// must be repeated here.
const std::string kReadTitle = "Korvane 2000  Demo : Reading data file";
const std::string kWriteTitle = "Korvane 2000  Demo : Writing eData2";

std::unique_ptr<SailDesign> DefaultDesign() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  return d;
}

// Binary mode keeps CR and LF as they stand in the file, which a comparison byte for byte needs. A
// file that can't be opened gives an empty string, so a missing golden file shows up as a failed
// comparison.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Cuts the text at each CR LF and drops the pair; an empty line stays as an empty string, so
// indices keep matching file lines. For "a\r\nb\r\n" the pieces start at 0 and 3, and start ends
// at 6, the size of the text. Anything after the last CR LF isn't returned but fails the check
// below.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// The ending follows the last line too, so joining the result of SplitCrLf with CR LF gives the
// original text back.
std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string s;
  for (const std::string& l : lines) s += l + end;
  return s;
}

// Every field the design file holds, compared one by one.
void ExpectSameFileFields(const SailDesign& a, const SailDesign& b) {
  // The radial centre isn't compared here, since files of the other cuts don't hold it; the tests
  // that need it check it themselves.
  EXPECT_EQ(a.SailName, b.SailName);
  EXPECT_EQ(a.CutType, b.CutType);
  EXPECT_EQ(a.VerticalName, b.VerticalName);
  EXPECT_EQ(a.CoupeName, b.CoupeName);
  EXPECT_EQ(a.PanelCount, b.PanelCount);
  // Pointers to members let one loop compare the same field in both records. The comparison is
  // exact, so a design passed here must hold numbers that survive being written with fifteen
  // digits.
  const double SailDesign::*doubles[] = {
      &SailDesign::LuffLength, &SailDesign::LuffRake,  &SailDesign::DiagLength,  &SailDesign::FootLength,
      &SailDesign::GaffLength, &SailDesign::GaffAngle, &SailDesign::LeechLength, &SailDesign::LeechAngle,
      &SailDesign::SailArea,   &SailDesign::LuffRound, &SailDesign::LeechRound,  &SailDesign::FootRound,
      &SailDesign::DepthPos,   &SailDesign::Twist};
  for (auto f : doubles) EXPECT_EQ(a.*f, b.*f);
  const int16 SailDesign::*ints[] = {&SailDesign::LuffRoundPos, &SailDesign::LeechRoundPos,
                                     &SailDesign::FootRoundPos, &SailDesign::GaffRound,
                                     &SailDesign::GaffRoundPos, &SailDesign::ClothWidth,
                                     &SailDesign::SeamWidth};
  for (auto f : ints) EXPECT_EQ(a.*f, b.*f);
  for (int i = 0; i <= 2; ++i) {
    EXPECT_EQ(a.Depth(i), b.Depth(i));
    EXPECT_EQ(a.LuffShape(i), b.LuffShape(i));
    EXPECT_EQ(a.LeechShape(i), b.LeechShape(i));
  }
}

// A design whose every file field differs from the defaults, to see which fields a read replaced.
std::unique_ptr<SailDesign> OddDesign() {
  auto d = std::make_unique<SailDesign>();
  // "old" and 77 are the marks of an untouched field: a test that finds them after a read knows
  // that the reader didn't get that far. 77 fits both the doubles and the int16 fields exactly.
  d->SailName = d->CutType = d->VerticalName = d->CoupeName = "old";
  d->PanelCount = 77;
  d->LuffLength = d->LuffRake = d->DiagLength = d->FootLength = d->GaffLength = d->GaffAngle = 77;
  d->LeechLength = d->LeechAngle = d->SailArea = d->LuffRound = d->LeechRound = d->FootRound = 77;
  d->LuffRoundPos = d->LeechRoundPos = d->FootRoundPos = d->GaffRound = d->GaffRoundPos = 77;
  for (int i = 0; i <= 2; ++i) d->Depth(i) = d->LuffShape(i) = d->LeechShape(i) = 77;
  d->DepthPos = d->Twist = 77;
  d->ClothWidth = d->SeamWidth = 77;
  return d;
}

TEST(DesignFileText, DefaultDesignMatchesTheGoldenFileByteForByte) {
  auto d = DefaultDesign();
  const std::string text = DesignFileText(*d);
  const fs::path golden = fs::path(KORVANE_GOLDEN) / "default_design.kv3";
  // With the variable set, the golden file is rewritten from the present output, so the comparison
  // below then says nothing about a change; the checks on single lines still do. The temporary
  // stream is closed at the end of this statement, before Slurp opens the file.
  if (std::getenv("KORVANE_REGENERATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, Slurp(golden));

  const std::vector<std::string> lines = SplitCrLf(text);
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "Korvane 2000  Demo VERSION_ 25 June 2000 ");
  // Takes indices 1 to 12, the twelve lines after the version line.
  const std::vector<std::string> head(lines.begin() + 1, lines.begin() + 13);
  // A number that isn't negative has a space where the sign would be, and a fraction below one has
  // no zero before its point: 0.05 is written " .05", while LeechRound below is "-100".
  EXPECT_EQ(head,
            (std::vector<std::string>{"Newsail", "TWISTFOOTCUT", "default_vertical", "default_coupe", " 0",
                                      "DIMENSIONS", " 4550", " .05", " 5750", " 3600", " 2600", " .7"}));
  EXPECT_EQ(lines[16], "EDGES");
  EXPECT_EQ(lines[19], "-100");  // LeechRound
  EXPECT_EQ(lines[25], "PROFIL");
  EXPECT_EQ(lines[37], "CLOTH");
  EXPECT_EQ(lines[40], "EOF ");
}

TEST(DesignFileRoundTrip, GivesBackEveryFieldAndRoundsToFifteenDigits) {
  auto d = DefaultDesign();
  d->SailName = "Main sail 2";
  d->PanelCount = 14;
  d->LeechLength = 4961.37;
  d->LeechAngle = -0.123;
  d->SailArea = 16.03;
  // This and the next value are the two ends of the int16 range, which must pass without an
  // overflow.
  d->LuffRoundPos = -32768;
  d->ClothWidth = 32767;
  d->DepthPos = 1e-5;  // written in exponent form
  d->Twist = 1.5e20;
  RecordingNotifier n;
  // Reading into a record full of marks makes a skipped field show as 77 or "old" instead of
  // matching by chance.
  auto back = OddDesign();
  std::istringstream in(DesignFileText(*d));
  EXPECT_TRUE(ReadDataFile(*back, in, n));
  ExpectSameFileFields(*d, *back);
  EXPECT_TRUE(n.messages.empty());

  // These two have more digits than the file keeps, so they come back as different doubles. In
  // 0.1234567890123456789 the sixteenth digit is 6, so the fifteenth goes up from 5 to 6 and gives
  // 0.123456789012346.
  d->LuffRake = 1.0 / 3;
  d->GaffAngle = 0.1234567890123456789;
  std::istringstream in2(DesignFileText(*d));
  ASSERT_TRUE(ReadDataFile(*back, in2, n));
  EXPECT_EQ(back->LuffRake, 0.333333333333333);
  EXPECT_EQ(back->GaffAngle, 0.123456789012346);
}

// A radial design keeps its centre in two lines after "EOF ": its first 41 lines are the file of
// the same design in another cut but for the cut line, so a reader of 41 lines reads all it needs.
TEST(DesignFileRoundTrip, ARadialDesignKeepsItsCentreAfterTheLinesOfEveryOtherCut) {
  auto d = DefaultDesign();
  d->CutType = "RADIALCUT";
  d->RadialCentreHeightPct = 35;
  d->RadialCentreChordPct = 62;
  const std::vector<std::string> lines = SplitCrLf(DesignFileText(*d));
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[2], "RADIALCUT");  // the cut line
  EXPECT_EQ(lines[40], "EOF ");
  EXPECT_EQ(lines[41], " 35");
  EXPECT_EQ(lines[42], " 62");
  // The centre stays set to 35 and 62 in the record, so its absence from the text below follows
  // from the cut alone.
  d->CutType = "CROSSCUT";
  std::vector<std::string> crossCut = SplitCrLf(DesignFileText(*d));
  ASSERT_EQ(crossCut.size(), 41u);  // no centre in the file of another cut
  // With the cut line made equal, the remaining forty lines must match without further changes.
  crossCut[2] = "RADIALCUT";
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 41), crossCut);

  d->CutType = "RADIALCUT";
  // The reader takes LF alone as well as CR LF, while the writer gives CR LF whichever ending was
  // read, as the last check in the loop shows.
  for (const std::string& end : {std::string("\r\n"), std::string("\n")}) {
    RecordingNotifier n;
    InputWarnings warnings;
    auto back = OddDesign();
    std::istringstream in(Join(lines, end));
    ASSERT_TRUE(ReadDataFile(*back, in, n, &warnings));
    ExpectSameFileFields(*d, *back);
    EXPECT_EQ(back->RadialCentreHeightPct, 35);
    EXPECT_EQ(back->RadialCentreChordPct, 62);
    EXPECT_TRUE(n.messages.empty());
    EXPECT_EQ(warnings, InputWarnings{});
    EXPECT_EQ(DesignFileText(*back), Join(lines, "\r\n"));
  }
}

// The centre lines may be missing (a radial design written without them reads as the default
// centre, with no warning of a short file); a line that holds no per cent from 10 to 90 gives the
// default and a warning. Only the radial cut reads them: another cut leaves any line after "EOF "
// alone and gives the record the default centre.
TEST(ReadDataFile, TheRadialCentreLinesAreOptionalAndHeldFrom10To90) {
  const std::string height = "the radial centre's height is no per cent from 10 to 90, read as 50";
  const std::string chord = "the radial centre's chord is no per cent from 10 to 90, read as 50";
  // Each case gives the cut name, the extra lines, and the centre and warnings expected from them.
  // The two values are judged separately, so a missing chord doesn't spoil a good height. Halves
  // go to the even neighbour: 33.5 gives 34 and 89.5 gives 90. The cut name must match in case
  // too, so "radialcut" leaves the extra lines unread.
  const struct {
    const char* what;
    const char* cut;
    std::vector<std::string> after;  // the lines after "EOF "
    int height, chord;
    InputWarnings warnings;
  } cases[] = {
      {"none", "RADIALCUT", {}, 50, 50, {}},
      {"the height alone", "RADIALCUT", {" 30"}, 30, 50, {}},
      {"both", "RADIALCUT", {" 30", " 72"}, 30, 72, {}},
      {"the limits", "RADIALCUT", {" 10", " 90"}, 10, 90, {}},
      {"three more lines", "RADIALCUT", {" 10", " 90", "junk"}, 10, 90, {}},
      {"halves to even, a unit", "RADIALCUT", {"33.5", "89.5 %"}, 34, 90, {}},
      {"just outside", "RADIALCUT", {" 9", "90.6"}, 50, 50, {"line 42: " + height, "line 43: " + chord}},
      {"no number", "RADIALCUT", {"abc", ""}, 50, 50, {"line 42: " + height, "line 43: " + chord}},
      {"beyond a double", "RADIALCUT", {"1e999", "-20"}, 50, 50, {"line 42: " + height, "line 43: " + chord}},
      {"not finite", "RADIALCUT", {"nan", "inf"}, 50, 50, {"line 42: " + height, "line 43: " + chord}},
      {"another cut", "CROSSCUT", {" 30", " 72"}, 50, 50, {}},
      {"another cut, junk after", "VERTICALCUT", {"abc", "1e999"}, 50, 50, {}},
      {"an unknown cut", "SPIRALCUT", {" 30", " 72"}, 50, 50, {}},
      {"the name in lower case", "radialcut", {" 30", " 72"}, 50, 50, {}},
  };
  for (const auto& k : cases) {
    auto d = DefaultDesign();
    std::vector<std::string> lines = SplitCrLf(DesignFileText(*d));
    lines[2] = k.cut;
    lines.insert(lines.end(), k.after.begin(), k.after.end());
    RecordingNotifier n;
    // The old entry must be gone afterwards, even where no warning is expected: the reader
    // replaces the list and doesn't add to it.
    InputWarnings warnings = {"left from before"};
    auto back = OddDesign();
    // 77 lies within 10 to 90, so it could pass for a value that was read. The cases expecting 50
    // therefore show that the reader sets the default itself and doesn't leave the field as it
    // was.
    back->RadialCentreHeightPct = back->RadialCentreChordPct = 77;
    std::istringstream in(Join(lines, "\r\n"));
    ASSERT_TRUE(ReadDataFile(*back, in, n, &warnings)) << k.what;
    EXPECT_EQ(back->CutType, k.cut) << k.what;
    EXPECT_EQ(back->RadialCentreHeightPct, k.height) << k.what;
    EXPECT_EQ(back->RadialCentreChordPct, k.chord) << k.what;
    EXPECT_EQ(warnings, k.warnings) << k.what;
    EXPECT_TRUE(n.messages.empty()) << k.what;
    EXPECT_EQ(back->SeamWidth, d->SeamWidth) << k.what;
  }

  // A radial design cut short counts the 41 lines of every design file, and keeps the default
  // centre.
  auto d = DefaultDesign();
  d->CutType = "RADIALCUT";
  // Differs from the default of 50, so a 50 after the read can't have come from the design that
  // was written.
  d->RadialCentreHeightPct = 20;
  std::vector<std::string> lines = SplitCrLf(DesignFileText(*d));
  lines.resize(30);
  RecordingNotifier n;
  InputWarnings warnings;
  auto back = OddDesign();
  std::istringstream in(Join(lines, "\r\n"));
  ASSERT_TRUE(ReadDataFile(*back, in, n, &warnings));
  EXPECT_EQ(back->RadialCentreHeightPct, 50);
  EXPECT_EQ(warnings, (InputWarnings{"line 31: the file ends before this line (41 lines expected); the lines "
                                     "from here read as empty texts and zeros"}));
}

TEST(DesignFileRoundTrip, WritesAndReadsTheFileOnDisk) {
  // The process number keeps test programs running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("korvane_design_rt_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path p = dir / "Newsail.kv3";
  auto d = DefaultDesign();
  RecordingNotifier n;
  ASSERT_TRUE(eData2(*d, p.string(), n));
  auto back = OddDesign();
  ASSERT_TRUE(ReadDataFile(*back, p.string(), n));
  ExpectSameFileFields(*d, *back);
  EXPECT_TRUE(n.messages.empty());
  fs::remove_all(dir);
}

TEST(ReadDataFile, CleansLinesAndReadsLeadingNumbers) {
  auto d = DefaultDesign();
  std::vector<std::string> lines = SplitCrLf(DesignFileText(*d));
  // In a text field the comma becomes a point, while the tab and the control character vanish
  // without leaving a space. The hex escape ends at the space, so the string holds the byte 1, a
  // space and the digit 1.
  lines[1] = "Main,sail\tNo\x01 1";  // SailName
  lines[8] = "3,5";                  // LuffRake
  lines[9] = " 3,5";                 // DiagLength
  lines[10] = "12 mm";               // FootLength
  lines[11] = "";                    // GaffLength
  lines[12] = "1E-05";               // GaffAngle
  // Spaces inside a number are skipped, so this reads as 123 and not as 1.
  lines[13] = "1 2 3";               // LeechLength
  lines[14] = "NaN";                 // LeechAngle
  lines[15] = "inf";                 // SailArea
  // The panel count goes down to 12, unlike the int16 fields below, which go to the nearest whole
  // number with halves to even: 50.5 gives 50, 51.5 gives 52 and -7.5 gives -8.
  lines[5] = "12.9";                 // PanelCount, rounded down
  lines[18] = "50.5";                // LuffRoundPos, half to even
  lines[20] = "51.5";                // LeechRoundPos
  lines[22] = "-0.5";                // FootRoundPos
  lines[23] = "  -7,5 cm";           // GaffRound
  lines[0] = "anything at all";
  // Fields are found by their line number alone: the section names and the closing line may hold
  // any text without a message or a shift of the fields.
  lines[6] = lines[16] = lines[25] = lines[37] = lines[40] = "not a keyword";
  for (const std::string& end : {std::string("\r\n"), std::string("\n")}) {
    RecordingNotifier n;
    auto back = OddDesign();
    std::istringstream in(Join(lines, end));
    ASSERT_TRUE(ReadDataFile(*back, in, n)) << (n.messages.empty() ? "" : n.messages[0].text);
    EXPECT_TRUE(n.messages.empty());
    EXPECT_EQ(back->SailName, "Main.sailNo 1");
    EXPECT_EQ(back->LuffRake, 3.5);
    EXPECT_EQ(back->DiagLength, 3.5);
    EXPECT_EQ(back->FootLength, 12);
    EXPECT_EQ(back->GaffLength, 0);
    EXPECT_EQ(back->GaffAngle, 0.00001);
    EXPECT_EQ(back->LeechLength, 123);
    EXPECT_EQ(back->LeechAngle, 0);
    EXPECT_EQ(back->SailArea, 0);
    EXPECT_EQ(back->PanelCount, 12);
    EXPECT_EQ(back->LuffRoundPos, 50);
    EXPECT_EQ(back->LeechRoundPos, 52);
    EXPECT_EQ(back->FootRoundPos, 0);
    EXPECT_EQ(back->GaffRound, -8);
    // Twist and the seam width keep their default lines, so these two values show that the altered
    // lines before them moved nothing.
    EXPECT_EQ(back->Twist, 0.21);
    EXPECT_EQ(back->SeamWidth, 20);
  }
}

TEST(ReadDataFile, AShortFileEmptiesTheRestWithoutAMessage) {
  auto d = DefaultDesign();
  const std::vector<std::string> all = SplitCrLf(DesignFileText(*d));
  // The twentieth line holds LeechRound, so the cut falls in the middle of the edges section.
  const std::vector<std::string> twenty(all.begin(), all.begin() + 20);
  RecordingNotifier n;
  auto back = OddDesign();
  std::istringstream in(Join(twenty, "\r\n"));
  EXPECT_TRUE(ReadDataFile(*back, in, n));
  EXPECT_TRUE(n.messages.empty());
  EXPECT_EQ(back->SailName, "Newsail");
  EXPECT_EQ(back->LuffLength, 4550);
  EXPECT_EQ(back->LuffRound, 100);
  EXPECT_EQ(back->LuffRoundPos, 50);
  EXPECT_EQ(back->LeechRound, -100);  // line 20, the last one there
  EXPECT_EQ(back->LeechRoundPos, 0);
  EXPECT_EQ(back->GaffRound, 0);
  EXPECT_EQ(back->Depth(0), 0);
  EXPECT_EQ(back->Twist, 0);
  EXPECT_EQ(back->ClothWidth, 0);
  EXPECT_EQ(back->SeamWidth, 0);

  // Nothing at all: every text field empty, every number 0.
  std::istringstream empty("");
  // The record still holds the values from the twenty lines, so the empty name and the zeros must
  // come from this read.
  ASSERT_TRUE(ReadDataFile(*back, empty, n));
  EXPECT_EQ(back->SailName, "");
  EXPECT_EQ(back->CoupeName, "");
  EXPECT_EQ(back->LuffLength, 0);
  EXPECT_EQ(back->PanelCount, 0);
  EXPECT_TRUE(n.messages.empty());
}

TEST(ReadDataFile, AnOutOfRangeLineStopsWithOverflowAndKeepsWhatWasRead) {
  const struct {
    int line;  // 1-based
    std::string text;
  } cases[] = {{19, "40000"}, {6, "32768"},  {6, "-32768.5"},     {40, "-1e9"},
               {19, "1e400"}, {10, "1e400"}, {30, "-9e99999999"}, {39, std::string(400, '9')}};
  auto d = DefaultDesign();
  const std::vector<std::string> good = SplitCrLf(DesignFileText(*d));
  for (const auto& c : cases) {
    std::vector<std::string> lines = good;
    lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    RecordingNotifier n;
    auto back = OddDesign();
    std::istringstream in(Join(lines, "\r\n"));
    EXPECT_FALSE(ReadDataFile(*back, in, n));
    ASSERT_EQ(n.messages.size(), 1u) << c.line;
    EXPECT_EQ(n.messages[0].title, kReadTitle);
    EXPECT_NE(n.messages[0].text.find("Overflow"), std::string::npos) << n.messages[0].text;
    EXPECT_NE(n.messages[0].text.find("line " + std::to_string(c.line)), std::string::npos);
    EXPECT_EQ(back->SailName, "Newsail");  // read before the failure
    EXPECT_EQ(back->SeamWidth, 77);        // after it: untouched
    if (c.line == 19) {
      EXPECT_EQ(back->LuffRound, 100);
      EXPECT_EQ(back->LuffRoundPos, 77);
      EXPECT_EQ(back->LeechRound, 77);
    }
    if (c.line == 6) {
      EXPECT_EQ(back->PanelCount, 77);
    }
    if (c.line == 40) {
      EXPECT_EQ(back->ClothWidth, 890);
    }
    // The pointer must go back to normal on the failing path too, or the dialog would stay busy
    // after the message.
    ASSERT_FALSE(n.pointers.empty());
    EXPECT_EQ(n.pointers.back().pointer, Pointer::Default);
  }
}

TEST(ReadDataFile, BinaryJunkNeverCrashes) {
  std::string junk;
  for (int rep = 0; rep < 50; ++rep) {
    // 37 is odd, so i * 37 runs through all 256 byte values once in each block, and rep shifts
    // their order. Every block therefore holds a zero byte, CR, LF and the digits, among different
    // neighbours.
    for (int i = 0; i < 256; ++i) junk.push_back(static_cast<char>((i * 37 + rep) & 0xff));
  }
  junk += std::string(100000, '7');  // one over-long numeric-looking line at the end
  RecordingNotifier n;
  auto back = OddDesign();
  std::istringstream in(junk);
  // The result is ignored on purpose, since both outcomes are allowed.
  ReadDataFile(*back, in, n);  // overflow or not: one message at most, the record stays finite
  EXPECT_LE(n.messages.size(), 1u);
  EXPECT_TRUE(std::isfinite(back->LuffLength) && std::isfinite(back->Twist) && std::isfinite(back->SailArea));
}

TEST(ReadDataFile, ShowsTheBusyPointerOverTheDimensionsDialog) {
  auto d = DefaultDesign();
  RecordingNotifier n;
  std::istringstream in(DesignFileText(*d));
  ASSERT_TRUE(ReadDataFile(*d, in, n));
  // Exactly two calls: one before the work and one after it. The overload that reads from a stream
  // sets the pointer as well, not just the one that takes a path.
  ASSERT_EQ(n.pointers.size(), 2u);
  EXPECT_EQ(n.pointers[0].window, WindowId::DimensionsDialog);
  EXPECT_EQ(n.pointers[0].pointer, Pointer::Busy);
  EXPECT_EQ(n.pointers[1].window, WindowId::DimensionsDialog);
  EXPECT_EQ(n.pointers[1].pointer, Pointer::Default);
}

class DesignFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process number make the folder its own, so tests can count the files
    // in it and run side by side.
    dir_ = fs::temp_directory_path() /
           ("korvane_design_file_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left, which would upset the
    // file counts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code, remove_all reports a failure there and doesn't throw, so a failed
    // cleanup doesn't fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(DesignFileOnDisk, AMissingFileOrAFolderIsReportedAndChangesNothing) {
  // /dev/zero opens like a file but has no end, so a reader that simply read on to the end would
  // never return. It must be refused with one message, as the missing file, the folder and the
  // empty path are.
  const std::string paths[] = {(dir_ / "missing.kv3").string(), dir_.string(), "", "/dev/zero"};
  for (const std::string& path : paths) {
    RecordingNotifier n;
    auto d = OddDesign();
    EXPECT_FALSE(ReadDataFile(*d, path, n)) << path;
    ASSERT_EQ(n.messages.size(), 1u) << path;
    EXPECT_EQ(n.messages[0].title, kReadTitle);
    EXPECT_FALSE(n.messages[0].text.empty());
    EXPECT_EQ(d->SailName, "old");
    EXPECT_EQ(d->LuffLength, 77);
    ASSERT_EQ(n.pointers.size(), 2u);
    EXPECT_EQ(n.pointers[1].pointer, Pointer::Default);
  }
}

TEST_F(DesignFileOnDisk, ReadsTheFixtureFiles) {
  // Shared by both reads: the first must add no message, or the count of one after the second
  // would be wrong.
  RecordingNotifier n;
  auto d = OddDesign();
  ASSERT_TRUE(ReadDataFile(*d, std::string(KORVANE_FIXTURES) + "/mainsail_lf.kv3", n));
  EXPECT_TRUE(n.messages.empty());
  EXPECT_EQ(d->SailName, "Main.sail");
  EXPECT_EQ(d->CutType, "CROSSCUT");
  EXPECT_EQ(d->LuffLength, 6200.5);
  EXPECT_EQ(d->FootLength, 2800);
  EXPECT_EQ(d->ClothWidth, 914);

  auto o = OddDesign();
  EXPECT_FALSE(ReadDataFile(*o, std::string(KORVANE_FIXTURES) + "/overflow.kv3", n));
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].title, kReadTitle);
  EXPECT_EQ(o->LuffRound, 100);
  EXPECT_EQ(o->LuffRoundPos, 77);
}

TEST_F(DesignFileOnDisk, RefusesAReadOnlyTargetAFolderAndAnInvalidPath) {
  const fs::path readOnly = dir_ / "locked.kv3";
  std::ofstream(readOnly, std::ios::binary) << "previous";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(dir_ / "folder.kv3");
  auto d = DefaultDesign();
  // The third path lies in a folder that doesn't exist, and the writer must not create it. All
  // three targets get the same message.
  for (const fs::path& p : {readOnly, dir_ / "folder.kv3", dir_ / "missing" / "x.kv3"}) {
    RecordingNotifier n;
    EXPECT_FALSE(eData2(*d, p.string(), n));
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
    EXPECT_EQ(n.messages[0].title, kWriteTitle);
  }
  EXPECT_EQ(Slurp(readOnly), "previous");
}

TEST_F(DesignFileOnDisk, ReplacesAnOldFileAndLeavesNoTemporaryFile) {
  const fs::path p = dir_ / "sail.kv3";
  // 5000 bytes are far more than the default design's 41 short lines, so writing over the old file
  // without cutting it off would leave a tail of "o" and fail the comparison.
  std::ofstream(p, std::ios::binary) << std::string(5000, 'o');
  auto d = DefaultDesign();
  RecordingNotifier n;
  ASSERT_TRUE(eData2(*d, p.string(), n));
  EXPECT_EQ(Slurp(p), DesignFileText(*d));
  // One entry means the design file alone; a temporary file left by the writer would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

#ifdef KORVANE_HAVE_RLIMIT
TEST_F(DesignFileOnDisk, AFailedWriteLeavesThePreviousFileWhole) {
  const fs::path p = dir_ / "sail.kv3";
  auto old = DefaultDesign();
  old->SailName = "Previous";
  const std::string previous = DesignFileText(*old);
  std::ofstream(p, std::ios::binary) << previous;
  auto d = DefaultDesign();
  d->SailName = std::string(20000, 'N');  // a design file larger than the limit below
  RecordingNotifier n;
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error, which the writer can then report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // Just the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  // The result is kept and checked after the limit and the signal handler are restored, because a
  // failing check prints text and could itself run into the limit if the output goes to a file.
  const bool ok = eData2(*d, p.string(), n);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].title, kWriteTitle);
  // The failure comes while the data is being written, so its text must differ from the one for a
  // target that can't be accessed.
  EXPECT_NE(n.messages[0].text, kAccessErrorMessage);
  EXPECT_EQ(Slurp(p), previous);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}
#endif

TEST(WriteDesignFile, ALineBreakInsideANameCannotShiftTheFields) {
  auto d = DefaultDesign();
  // Fields are found by line number, so a break written as it stands would push every later field
  // down by one line and make 42 lines. The writer drops both characters and puts no space in
  // their place.
  d->SailName = "Jib\r\nnumber 2";
  const std::vector<std::string> lines = SplitCrLf(DesignFileText(*d));
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[1], "Jibnumber 2");
}

}  // namespace
}  // namespace korvane
