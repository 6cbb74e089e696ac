// Panel DXF files: the group-code lines, the file names, the files of a design and their failures.
#include "output/dxf_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::output {
namespace {

using testing::CrLfLines;
using testing::ReadFile;
using testing::ScratchDir;
using testing::SyntheticDesign;

// Checks the DXF files written for a sail's panels, from single group-code lines up to a whole set
// on disk. The lower tests write to a string stream with DxfVertex and its companions or with
// WritePanelDxf, which also reports the stage it has reached. The ePanelDXF tests then derive a
// base name from the chosen path, write numbered files into a scratch folder and inspect the
// returned list, the messages and the pointer. Failure tests show which files remain when a panel
// cannot be written. SyntheticDesign supplies the panels, so the expected points can be taken
// straight from its arrays.
constexpr int kLinesPerPanelFile = 2 + 4 + (12 + 31 * 16 + 2) + (12 + 75 * 16 + 2) + 4;

TEST(DxfPrimitives, WriteTheGroupCodeLinesExactly) {
  std::ostringstream out;
  DxfPolylineStart(out, 5);
  DxfVertex(out, 7, 12, -3.456, 0);
  DxfVertex(out, 7, 12.3456, -12.3, -0.004);
  DxfSeqEnd(out);
  const std::vector<std::string> expected = {
      "  0", "POLYLINE", "  8", "1",       " 62", "      5",    " 66", "      1", "  6", "CONTINUOUS",
      " 70", "      8",  "  0", "VERTEX",  "  8", "1",          " 62", "      7", "  6", "CONTINUOUS",
      " 70", "     32",  " 10", "12.00 ",  " 20", "-3.46 ",     " 30", "0.00 ",   "  0", "VERTEX",
      "  8", "1",        " 62", "      7", "  6", "CONTINUOUS", " 70", "     32", " 10", "12.35 ",
      " 20", "-12.30 ",  " 30", "0.00 ",   "  0", "SEQEND"};
  EXPECT_EQ(CrLfLines(out.str()), expected);
}

// In the first call x is fine and only y is bad, so all coordinates have to be checked before the
// first line goes out. Otherwise the stream would keep the start of a vertex.
TEST(DxfPrimitives, RefuseANonFiniteCoordinateWithoutWritingHalfAVertex) {
  std::ostringstream out;
  EXPECT_THROW(DxfVertex(out, 7, 1, std::nan(""), 0), UnwritableNumber);
  EXPECT_THROW(DxfVertex(out, 7, HUGE_VAL, 0, 0), UnwritableNumber);
  EXPECT_EQ(out.str(), "");
}

// The name is cut at "_Panel" if that stands after its first character, otherwise at its first
// dot, so "Main.sail.dxf" gives "Main". This lets a user pick one panel's file and still get the
// base of the whole set.
TEST(PanelDxfBase, CutsOnlyTheFileName) {
  const struct {
    const char* path;
    const char* base;
  } cases[] = {
      {"/sails/Mainsail.dxf", "/sails/Mainsail"},
      {"/sails/Mainsail_Panel04.DXF", "/sails/Mainsail"},
      {"/sails/Main.sail.dxf", "/sails/Main"},
      {"/sails/Mainsail", "/sails/Mainsail"},                      // used whole
      {"/my.sails/Jib_Panel/Genoa", "/my.sails/Jib_Panel/Genoa"},  // folders are never cut
      {"/my.sails/x_Panel.v2/Genoa.dxf", "/my.sails/x_Panel.v2/Genoa"},
      {"/sails/_Panel03.DXF", "/sails/_Panel03"},  // "_Panel" at the start is not cut
      {"Jib_Panel12.DXF", "Jib"},
      {"C:\\sails\\Jib.dxf", "C:\\sails\\Jib"},
      {"/sails/A_Panelx.b.dxf", "/sails/A"},
  };
  for (const auto& c : cases) EXPECT_EQ(PanelDxfBase(c.path), c.base) << c.path;
  // Panel numbers start at one and are padded to two digits, and the extension is in capitals
  // whatever was chosen.
  EXPECT_EQ(PanelDxfFileName("/s/Jib", 1), "/s/Jib_Panel01.DXF");
  EXPECT_EQ(PanelDxfFileName("/s/Jib", 12), "/s/Jib_Panel12.DXF");
}

TEST(PanelDxfFile, HoldsGuideLineAndClosedOutlineInOrder) {
  auto d = SyntheticDesign(2);
  std::ostringstream out;
  std::string stage;
  WritePanelDxf(out, *d, 1, stage);
  // The stage is an output of the writer: it names the step last begun, which the caller can quote
  // if that step fails. After a complete panel it stays at the final one.
  EXPECT_EQ(stage, "Closing");
  const auto lines = CrLfLines(out.str());
  // The total is 1734: 2 comment lines, 4 to open the section, 510 for the guide line, 1214 for
  // the outline and 4 to close. A polyline costs 12 lines to start, 16 for each vertex and 2 to
  // end, so 31 vertices give 12 + 496 + 2 = 510.
  ASSERT_EQ(static_cast<int>(lines.size()), kLinesPerPanelFile);
  EXPECT_EQ(lines[0], "999");
  // The writer takes the panel's index from zero but prints its number from one, so index 1
  // appears as 02.
  EXPECT_EQ(lines[1], "Korvane 2000  Demo - panel 02 ");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 6),
            (std::vector<std::string>{"  0", "SECTION", "  2", "ENTITIES"}));
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"  0", "ENDSEC", "  0", "EOF"}));

  // Walk the vertices: 31 of the guide line, then 75 of the outline.
  std::vector<std::pair<std::string, std::string>> vertices;
  std::vector<std::string> colours;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] == "VERTEX") {
      // Offsets count from the VERTEX line, with a code line before each value: the colour is 4
      // lines on, x is 10 and y is 12. A change to the vertex layout has to be followed here.
      colours.push_back(lines[k + 4]);
      vertices.emplace_back(lines[k + 10], lines[k + 12]);
    }
  }
  ASSERT_EQ(vertices.size(), 106u);
  // Colour 5 marks the guide line and colour 7 the outline, which also tells where one polyline
  // stops and the next begins.
  for (int v = 0; v < 31; ++v) EXPECT_EQ(colours[v], "      5");
  for (int v = 31; v < 106; ++v) EXPECT_EQ(colours[v], "      7");
  // Expected values go through the same pattern as the file, so the comparison is between texts
  // and needs no tolerance.
  auto text = [](double v) { return FormatPattern(v, "0.00 "); };
  // The guide line runs from point 5 to point 35, which makes its 31 vertices. The points outside
  // that range are used only for the luff and leech ends of the outline.
  EXPECT_EQ(vertices[0], std::make_pair(text(d->GuideLineX(1, 5)), text(d->GuideLineY(1, 5))));
  EXPECT_EQ(vertices[30], std::make_pair(text(d->GuideLineX(1, 35)), text(d->GuideLineY(1, 35))));
  // The outline starts on the lower line at 5, takes six vertices along the luff from guide point
  // 0, and follows the upper line from 5 to 35. Six more lead along the leech from guide point 35
  // to 40, and the lower line brings it back from 35 to 5. That is 1 + 6 + 31 + 6 + 31 = 75.
  EXPECT_EQ(vertices[31], std::make_pair(text(d->LowerLineX(1, 5)), text(d->LowerLineY(1, 5))));
  EXPECT_EQ(vertices[32], std::make_pair(text(d->GuideLineX(1, 0)), text(d->GuideLineY(1, 0))));
  EXPECT_EQ(vertices[38], std::make_pair(text(d->UpperLineX(1, 5)), text(d->UpperLineY(1, 5))));
  EXPECT_EQ(vertices[68], std::make_pair(text(d->UpperLineX(1, 35)), text(d->UpperLineY(1, 35))));
  EXPECT_EQ(vertices[69], std::make_pair(text(d->GuideLineX(1, 35)), text(d->GuideLineY(1, 35))));
  EXPECT_EQ(vertices[74], std::make_pair(text(d->GuideLineX(1, 40)), text(d->GuideLineY(1, 40))));
  EXPECT_EQ(vertices[75], std::make_pair(text(d->LowerLineX(1, 35)), text(d->LowerLineY(1, 35))));
  EXPECT_EQ(vertices[105], vertices[31]);  // the outline closes on its first point
}

TEST(PanelDxfFile, MatchesTheGoldenFile) {
  auto d = SyntheticDesign(2);
  std::ostringstream out;
  std::string stage;
  WritePanelDxf(out, *d, 0, stage);
  testing::ExpectGolden(out.str(), "writers/Synthetic_Panel01.DXF");
}

TEST(ePanelDXF, WritesOneFilePerPanelAndNamesFirstAndLast) {
  ScratchDir dir;
  auto d = SyntheticDesign(12);
  d->SailName = "Mainsail";
  RecordingNotifier notifier;
  // The chosen path is only a source for the base name; the files written are the numbered ones.
  const WriteOutcome outcome = ePanelDXF(*d, dir / "Mainsail.dxf", notifier);
  EXPECT_TRUE(outcome.ok);
  ASSERT_EQ(outcome.files.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    const std::string file = PanelDxfFileName(dir / "Mainsail", n);
    EXPECT_EQ(outcome.files[n - 1], file);
    EXPECT_EQ(static_cast<int>(CrLfLines(ReadFile(file)).size()), kLinesPerPanelFile) << file;
  }
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].title, "Korvane 2000  Demo : panels DXF");
  EXPECT_EQ(notifier.messages[0].text,
            "Developped panels saved \nfrom : Mainsail_Panel01.DXF \n   to : Mainsail_Panel12.DXF");
  // The busy pointer is set once for the whole run, not per panel, and the default is restored on
  // the screen.
  ASSERT_EQ(notifier.pointers.size(), 2u);
  EXPECT_EQ(notifier.pointers[0].pointer, Pointer::Busy);
  EXPECT_EQ(notifier.pointers[1].pointer, Pointer::Default);
  EXPECT_EQ(notifier.pointers[1].window, WindowId::Screen);
}

// The message names the files as they are on disk: those of the chosen name, not the sail's.
TEST(ePanelDXF, TheMessageNamesTheFilesWritten) {
  ScratchDir dir;
  auto d = SyntheticDesign(2);
  d->Language = 1;
  d->SailName = "Jib";
  RecordingNotifier notifier;
  const WriteOutcome outcome = ePanelDXF(*d, dir / "Genoa.dxf", notifier);
  ASSERT_EQ(outcome.files, (std::vector<std::string>{dir / "Genoa_Panel01.DXF", dir / "Genoa_Panel02.DXF"}));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text,
            "Developped panels saved \nfrom : Genoa_Panel01.DXF \n   to : Genoa_Panel02.DXF");
}

// With no panels the loop has nothing to write, yet the run counts as a success. The last name in
// the message is built from the panel count, hence Panel00.
TEST(ePanelDXF, ZeroPanelsWriteNothingAndStillReportInFrench) {
  ScratchDir dir;
  auto d = SyntheticDesign(0);
  d->Language = 0;
  RecordingNotifier notifier;
  const WriteOutcome outcome = ePanelDXF(*d, dir / "Newsail.dxf", notifier);
  EXPECT_TRUE(outcome.ok);
  EXPECT_TRUE(outcome.files.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text,
            "Panneaux développés sauvegardés \nde : Newsail_Panel01.DXF \n  à : Newsail_Panel00.DXF");
}

TEST(ePanelDXF, ChoosingAPanelFileRewritesEveryPanelAndLeavesOlderExtraFiles) {
  ScratchDir dir;
  // The folder name holds both a dot and "_Panel", the two places where a file name would be cut,
  // so cutting the full path would send the files elsewhere.
  std::filesystem::create_directories(dir.path() / "my.sails_Panel");
  const std::string folder = dir / "my.sails_Panel";
  auto d = SyntheticDesign(3);
  RecordingNotifier notifier;
  ASSERT_TRUE(ePanelDXF(*d, folder + "/Jib.dxf", notifier).ok);
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the next run.
  std::ofstream(folder + "/Jib_Panel04.DXF") << "older, larger design";

  // Moving a guide point of the first panel makes its new file differ from the old one. The
  // comparison below then proves that panel 1 was rewritten although panel 2's file was chosen.
  d->GuideLineY(0, 20) += 100;
  const WriteOutcome again = ePanelDXF(*d, folder + "/Jib_Panel02.DXF", notifier);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.files, (std::vector<std::string>{folder + "/Jib_Panel01.DXF", folder + "/Jib_Panel02.DXF",
                                                   folder + "/Jib_Panel03.DXF"}));
  std::ostringstream expected;
  std::string stage;
  WritePanelDxf(expected, *d, 0, stage);
  EXPECT_EQ(ReadFile(folder + "/Jib_Panel01.DXF"), expected.str());
  EXPECT_EQ(ReadFile(folder + "/Jib_Panel04.DXF"), "older, larger design");
}

// Panels are written in order and the run stops at the first refusal. Panel 1 stays on disk and in
// the list, the locked file keeps its text, and panel 3 is never begun.
TEST(ePanelDXF, ReadOnlyPanelFileStopsAfterThePanelsBefore) {
  ScratchDir dir;
  auto d = SyntheticDesign(4);
  const std::string second = dir / "Genoa_Panel02.DXF";
  std::ofstream(second) << "kept";
  std::filesystem::permissions(second, std::filesystem::perms::owner_read);
  RecordingNotifier notifier;
  const WriteOutcome outcome = ePanelDXF(*d, dir / "Genoa.dxf", notifier);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.files, std::vector<std::string>{dir / "Genoa_Panel01.DXF"});
  EXPECT_EQ(ReadFile(second), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir / "Genoa_Panel03.DXF"));
  ASSERT_EQ(notifier.messages.size(), 1u);  // no closing message
  EXPECT_EQ(notifier.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
  EXPECT_EQ(notifier.messages[0].title, "Korvane 2000  Demo : SUB ePanelDXF");
  EXPECT_EQ(notifier.pointers.back().pointer, Pointer::Default);
}

// Both paths fail at panel 1, the first because a folder already has that file's name, the second
// because its folder does not exist. The list of files is therefore empty.
TEST(ePanelDXF, PanelFileThatIsAFolderOrAMissingFolderIsAnInvalidPath) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "Jib_Panel01.DXF");
  auto d = SyntheticDesign(2);
  for (const std::string& path : {dir / "Jib.dxf", dir / "no_such_folder/Jib.dxf"}) {
    RecordingNotifier notifier;
    const WriteOutcome outcome = ePanelDXF(*d, path, notifier);
    EXPECT_FALSE(outcome.ok) << path;
    EXPECT_TRUE(outcome.files.empty()) << path;
    ASSERT_EQ(notifier.messages.size(), 1u) << path;
    EXPECT_EQ(notifier.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
  }
}

// The text of a panel has to be complete before its file is replaced, so a bad coordinate leaves
// the earlier version intact. Each spoilt design is damaged in its second panel only, which is why
// panel 1 is still written.
TEST(ePanelDXF, UnwritableCoordinateNamesPanelAndStageAndKeepsTheEarlierFile) {
  ScratchDir dir;
  auto d = SyntheticDesign(3);
  RecordingNotifier notifier;
  ASSERT_TRUE(ePanelDXF(*d, dir / "Jib.dxf", notifier).ok);
  const std::string goodSecond = ReadFile(dir / "Jib_Panel02.DXF");
  const std::string goodThird = ReadFile(dir / "Jib_Panel03.DXF");

  // The points are chosen so that the named stage is the first to meet them. Guide point 20 lies
  // in the guide line, which is written first; points 2 and 38 lie outside its range of 5 to 35
  // and come up only in the luff and the leech.
  const struct {
    void (*spoil)(SailDesign&);
    const char* stage;
  } cases[] = {
      {[](SailDesign& s) { s.GuideLineX(1, 20) = std::nan(""); }, "Guide line"},
      {[](SailDesign& s) { s.GuideLineY(1, 2) = HUGE_VAL; }, "Luff"},
      {[](SailDesign& s) { s.UpperLineY(1, 7) = std::nan(""); }, "Upper line"},
      {[](SailDesign& s) { s.GuideLineX(1, 38) = -HUGE_VAL; }, "Leech"},
      {[](SailDesign& s) { s.LowerLineX(1, 20) = std::nan(""); }, "Lower line"},
  };
  for (const auto& c : cases) {
    auto spoilt = SyntheticDesign(3);
    c.spoil(*spoilt);
    RecordingNotifier n;
    const WriteOutcome outcome = ePanelDXF(*spoilt, dir / "Jib.dxf", n);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.files, std::vector<std::string>{dir / "Jib_Panel01.DXF"});
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].text,
              std::string("Panel 02 ") + c.stage + "\nA coordinate is not a finite number");
    EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo : SUB ePanelDXF");
    EXPECT_EQ(ReadFile(dir / "Jib_Panel02.DXF"), goodSecond) << c.stage;
    EXPECT_EQ(ReadFile(dir / "Jib_Panel03.DXF"), goodThird) << c.stage;
  }
}

// The first panel is valid, yet the folder stays empty: the count is checked against the arrays
// before the first file is written, not when the loop reaches the limit.
TEST(ePanelDXF, APanelCountBeyondTheArraysIsReportedNotRead) {
  ScratchDir dir;
  auto d = SyntheticDesign(1);
  d->PanelCount = 200;
  RecordingNotifier notifier;
  const WriteOutcome outcome = ePanelDXF(*d, dir / "Jib.dxf", notifier);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].text.find("Subscript out of range"), std::string::npos);
}

TEST(ePanelDXF, FilesLoadInEzdxf) {
  ScratchDir dir;
  auto d = SyntheticDesign(3);
  RecordingNotifier notifier;
  const WriteOutcome outcome = ePanelDXF(*d, dir / "Jib.dxf", notifier);
  ASSERT_TRUE(outcome.ok);
  std::string command =
      "/usr/bin/python3 " + testing::Quoted(std::string(KORVANE_GOLDEN) + "/../output/dxf_check.py") + " 0";
  // All the files go to one run of the script, each quoted for the shell because the scratch path
  // is not known beforehand.
  for (const auto& f : outcome.files) command += " " + testing::Quoted(f);
  const auto r = testing::RunCommand(command, dir);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // Error output must be empty as well, so a warning fails the test even when the exit status is
  // zero.
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace korvane::output
