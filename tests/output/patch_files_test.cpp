// Corner-patch files: turning the plies onto the cloth, the plotter file, the DXF files read back
// in ezdxf, the messages, old peak files, repeated exports and failures.
#include "output/patch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "forms/patches_form.h"
#include "geometry/edges.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane::output {
namespace {

namespace fs = std::filesystem;
using forms::PatchesForm;
using testing::CrLfLines;
using testing::ReadFile;
using testing::ScratchDir;

// Builds sails with or without a gaff, exports their corner patches and judges the result by the
// files, the messages and the pointer changes left behind. Sail makes a design from the defaults,
// setting the gaff length before the corners are computed so that they belong to the right shape.
// FormOf then fills a form from that design, and ExportPatches takes both, with 0 for the plotter
// file or 1 for the DXF files. ParsePlies turns plotter text back into names, label positions and
// points. The export changes the patch arrays inside the design, so the order of calls on one
// design matters.
std::unique_ptr<SailDesign> Sail(bool threeSided, int16 language = 1) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->Language = language;
  if (threeSided) d->GaffLength = 0;
  geometry::ComputeCorners(*d);
  return d;
}

// The form is a fresh copy of the design's values at this moment. A test that changes a patch
// setting in the design afterwards has to fill a new form before it exports.
PatchesForm FormOf(const SailDesign& d) {
  PatchesForm form;
  forms::FillPatchesForm(d, form);
  return form;
}

// The order is the writing order, clew, tack, head, peak with two plies each, and tests rely on
// it: the first six names are the whole set of a three-sided sail, and outcome.files is compared
// with the list index by index.
const std::vector<std::string> kAllDxf = {"Patch_clew00.dxf", "Patch_clew01.dxf", "Patch_tack00.dxf",
                                          "Patch_tack01.dxf", "Patch_head00.dxf", "Patch_head01.dxf",
                                          "Patch_peak00.dxf", "Patch_peak01.dxf"};

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted here and expected lists have
  // to be sorted too.
  std::sort(names.begin(), names.end());
  return names;
}

// Fills the patches of all four corners first, then turns one ply at a time. OrientPatch
// overwrites the ply's own points, so what must survive the turn has to be measured before the
// call.
TEST(OrientPatch, TurnsEachPlyRigidlyOntoItsReferenceEdgeInThePositiveQuadrant) {
  for (const bool threeSided : {false, true}) {
    auto d = Sail(threeSided);
    PatchesForm form = FormOf(*d);
    for (int c = 0; c <= 3; ++c) forms::ApplyPatchInput(*d, form, c);
    for (int c = 0; c <= 3; ++c) {
      for (int l = 0; l <= 1; ++l) {
        // Distances between the seven points of the ply. They do not depend on where the ply lies
        // or how it is turned, so they can be compared after the call, while the coordinates
        // themselves cannot.
        double before[7][7];
        for (int a = 0; a <= 6; ++a)
          for (int b = 0; b <= 6; ++b)
            before[a][b] =
                std::hypot(d->PatchX(l, c, a) - d->PatchX(l, c, b), d->PatchY(l, c, a) - d->PatchY(l, c, b));
        OrientPatch(*d, l, c);
        const std::string what =
            std::to_string(c) + "/" + std::to_string(l) + (threeSided ? " three-sided" : "");
        // Starts far above any coordinate, so the first point replaces it. The smallest X and the
        // smallest Y must come out as exactly 0: the ply touches both axes, perhaps with different
        // points.
        double mx = 1e300, my = 1e300;
        for (int k = 0; k <= 6; ++k) {
          EXPECT_GE(d->PatchX(l, c, k), 0) << what;
          EXPECT_GE(d->PatchY(l, c, k), 0) << what;
          mx = std::min(mx, d->PatchX(l, c, k));
          my = std::min(my, d->PatchY(l, c, k));
        }
        EXPECT_EQ(mx, 0) << what;
        EXPECT_EQ(my, 0) << what;
        // A turn and a shift: every distance between two points is kept.
        for (int a = 0; a <= 6; ++a)
          for (int b = 0; b <= 6; ++b)
            EXPECT_NEAR(
                std::hypot(d->PatchX(l, c, a) - d->PatchX(l, c, b), d->PatchY(l, c, a) - d->PatchY(l, c, b)),
                before[a][b], 1e-6)
                << what;
        // The reference edge runs along +X.
        int from = 0, to = c == 1 || c == 3 ? 5 : 2;
        if (c == 2 && threeSided) from = 5, to = 4;
        EXPECT_NEAR(d->PatchY(l, c, to), d->PatchY(l, c, from), 1e-6) << what;
        // Equal Y alone would also accept an edge pointing to -X, so the end point must lie to the
        // right of the start.
        EXPECT_GT(d->PatchX(l, c, to), d->PatchX(l, c, from)) << what;
      }
    }
  }
}

// The plies of a plotter file: name, label position, the eight points.
struct PlotterPly {
  // Points 0 to 6 are the ply's own corners and point 7 repeats point 0 to close the cut, which
  // the gaff sail test checks.
  std::string name;
  double labelX = 0, labelY = 0;
  std::vector<std::pair<double, double>> points;
};

// Reads ten lines for each ply: the panel command, the cut command and eight points. It starts at
// 1 to pass the title, and the bound i + 1 keeps it off the EOF line: with 82 lines the last ply
// starts at 71, and 81 ends the loop. The indexes inside a ply are not checked, so callers assert
// the line count first.
std::vector<PlotterPly> ParsePlies(const std::vector<std::string>& lines) {
  std::vector<PlotterPly> plies;
  for (std::size_t i = 1; i + 1 < lines.size(); i += 10) {
    PlotterPly p;
    std::vector<std::string> fields;
    std::stringstream ss(lines[i]);
    // Splitting at the comma keeps the blank that follows it, so field 2 is " 1" and not "1". The
    // constant fields are compared with their blanks, while stod skips leading blanks in the label
    // position.
    for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
    EXPECT_EQ(fields.size(), 7u) << lines[i];
    // An EXPECT does not stop the function, and the code below reads up to field 6, so a malformed
    // line ends the parse with the plies found so far.
    if (fields.size() != 7) return plies;
    EXPECT_EQ(fields[0], "panel");
    EXPECT_EQ(fields[2] + fields[5] + fields[6], " 1 0 6");
    p.name = fields[1];
    p.labelX = std::stod(fields[3]);
    p.labelY = std::stod(fields[4]);
    EXPECT_EQ(lines[i + 1],
              "cut           "
              " 8");
    for (std::size_t k = 0; k < 8; ++k) {
      const std::string& pt = lines[i + 2 + k];
      EXPECT_EQ(pt.find_first_not_of(' ', 14), 14u) << pt;  // Y starts in column 15
      // The first 14 characters hold X with its padding and the rest holds Y. The check above
      // makes sure that the cut at 14 falls exactly where Y begins.
      p.points.emplace_back(std::stod(pt.substr(0, 14)), std::stod(pt.substr(14)));
    }
    plies.push_back(p);
  }
  return plies;
}

// Follows one plotter export from the outcome through the folder and the text of the file to the
// message and the pointer. The folder listing also proves that no other file is left beside
// Patches.sp4.
TEST(ExportPatches, PlotterFileOfAGaffSailHoldsEightPlies) {
  ScratchDir dir;
  auto d = Sail(false);
  PatchesForm form = FormOf(*d);
  RecordingNotifier n;
  const WriteOutcome outcome = ExportPatches(*d, form, 0, dir.path().string(), n);
  ASSERT_TRUE(outcome.ok);
  EXPECT_FALSE(d->ShortGaff);
  EXPECT_EQ(outcome.files, std::vector<std::string>{dir / "Patches.sp4"});
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Patches.sp4"});

  const auto lines = CrLfLines(ReadFile(dir / "Patches.sp4"));
  // One title, eight plies of ten lines and the EOF line: 1 + 80 + 1 = 82.
  ASSERT_EQ(lines.size(), 82u);
  EXPECT_EQ(lines[0], "PLOT Patch: Newsail -- Korvane 2000  Demo -- version: 25 June 2000 ");
  EXPECT_EQ(lines[81], "EOF Newsail");
  // A label is written at full precision: its last digits follow every turn of the ply, and so the
  // program's own value of pi (kPi), which is not the true one.
  EXPECT_EQ(lines[1], "panel,cl00, 1, 20, 5.24670140474089, 0, 6");
  const auto plies = ParsePlies(lines);
  ASSERT_EQ(plies.size(), 8u);
  const char* names[] = {"cl00", "cl01", "tk00", "tk01", "hd00", "hd01", "pk00", "pk01"};
  // Label offsets from the corner, p0 (clew, tack, head; the peak's Y is checked below).
  const double dx[] = {20, 20, 20, 20, 10, 10, 20, 20}, dy[] = {5, 5, -12, -12, 5, 5, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const PlotterPly& p = plies[i];
    EXPECT_EQ(p.name, names[i]);
    // The first and last points are compared as parsed from the text, so the outline is closed in
    // the numbers the plotter reads.
    EXPECT_EQ(p.points.front(), p.points.back()) << names[i];
    double mx = 1e300, my = 1e300;
    for (const auto& [x, y] : p.points) {
      mx = std::min(mx, x);
      my = std::min(my, y);
    }
    EXPECT_EQ(mx, 0) << names[i];
    EXPECT_EQ(my, 0) << names[i];
    // The tolerance leaves room for points rounded to a tenth, which are at most 0.05 off. For
    // cl00 the label at 5.2467 means a corner at Y 0.2467; written as 0.2 it gives 5.2, and the
    // difference of 0.0467 passes.
    EXPECT_NEAR(p.labelX, p.points[0].first + dx[i], 0.051) << names[i];
    // The peak's label lies 12 below the middle between points 0 and 6, and the other plies count
    // from point 0 alone.
    const double labelY =
        i < 6 ? p.points[0].second + dy[i] : (p.points[0].second + p.points[6].second) / 2 - 12;
    EXPECT_NEAR(p.labelY, labelY, 0.051) << names[i];
  }

  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].text, "Patches saved in file: Patches.sp4");
  EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo patches for Carlson plotter");
  // Exactly two changes: busy at the start and default at the end, with nothing in between.
  ASSERT_EQ(n.pointers.size(), 2u);
  EXPECT_EQ(n.pointers[0].pointer, Pointer::Busy);
  EXPECT_EQ(n.pointers[1].pointer, Pointer::Default);
}

// Uses language 0, which gives the French messages, and exports the same design twice, first as a
// plotter file and then as DXF. Both exports report to one notifier, so its messages are counted
// across the two.
TEST(ExportPatches, ThreeSidedSailWritesSixPliesAndDropsOldPeakFiles) {
  ScratchDir dir;
  for (const char* old : {"Patch_peak00.dxf", "Patch_peak01.dxf"}) std::ofstream(dir / old) << "old peak";
  auto d = Sail(true, 0);
  PatchesForm form = FormOf(*d);
  RecordingNotifier n;
  ASSERT_TRUE(ExportPatches(*d, form, 0, dir.path().string(), n).ok);
  EXPECT_TRUE(d->ShortGaff);
  const auto lines = CrLfLines(ReadFile(dir / "Patches.sp4"));
  // Two plies fewer than the gaff sail: 1 + 6 * 10 + 1 = 62.
  ASSERT_EQ(lines.size(), 62u);
  const auto plies = ParsePlies(lines);
  ASSERT_EQ(plies.size(), 6u);
  EXPECT_EQ(plies[4].name, "hd00");
  EXPECT_NEAR(plies[4].labelY, plies[4].points[0].second, 0.051);  // no offset for the whole head

  const WriteOutcome outcome = ExportPatches(*d, form, 1, dir.path().string(), n);
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.files.size(), 6u);
  // The six names without the peak, plus the plotter file of the first export, which the DXF
  // export leaves in place. The old peak files must be gone by now, since they would show in the
  // listing.
  std::vector<std::string> expected(kAllDxf.begin(), kAllDxf.begin() + 6);
  expected.push_back("Patches.sp4");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(dir.path()), expected);

  ASSERT_EQ(n.messages.size(), 2u);
  EXPECT_EQ(n.messages[0].text, "Renforts sauvegard\xC3\xA9s dans le fichiers: \n    Patches.sp4");
  EXPECT_EQ(n.messages[1].text,
            "Renforts sauvegard\xC3\xA9s dans les fichiers: \n"
            "  Patch_clew00.dxf et Patch_clew01.dxf\n"
            "  Patch_tack00.dxf et Patch_tack01.dxf\n"
            "  Patch_head00.dxf et Patch_head01.dxf");
  EXPECT_EQ(n.messages[1].title, "Korvane 2000  Demo - patches in DXF");
}

// Exports the same design twice and compares bytes, after checking the names, the message and the
// line count and letting a Python script read the files.
TEST(ExportPatches, DxfFilesLoadInEzdxfAndRepeatTheSameBytes) {
  ScratchDir dir;
  auto d = Sail(false);
  PatchesForm form = FormOf(*d);
  RecordingNotifier n;
  const WriteOutcome first = ExportPatches(*d, form, 1, dir.path().string(), n);
  ASSERT_TRUE(first.ok);
  ASSERT_EQ(first.files.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(first.files[i], dir / kAllDxf[i]);  // in writing order
  std::vector<std::string> sorted = kAllDxf;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(FilesIn(dir.path()), sorted);
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].text,
            "Patches saved in files: \n"
            "  Patch_clew00.dxf and Patch_clew01.dxf\n"
            "  Patch_tack00.dxf and Patch_tack01.dxf\n"
            "  Patch_head00.dxf and Patch_head01.dxf\n"
            "  Patch_peak00.dxf and Patch_peak01.dxf");

  const auto lines = CrLfLines(ReadFile(dir / "Patch_tack01.dxf"));
  // The sum is 152, an even number as DXF requires: every group takes two lines, its code and its
  // value.
  ASSERT_EQ(lines.size(), 2u + 4 + 12 + 8 * 16 + 2 + 4);
  EXPECT_EQ(lines[1], "Korvane 2000  Demo - patch Patch_");
  EXPECT_EQ(lines.back(), "EOF");

  // The script is found relative to the golden folder, and the test needs Python at this fixed
  // path. All eight files go into one command, so a single exit status speaks for the whole set.
  std::string command =
      "/usr/bin/python3 " + testing::Quoted(std::string(KORVANE_GOLDEN) + "/../output/patch_dxf_check.py");
  for (const auto& f : first.files) command += " " + testing::Quoted(f);
  const auto r = testing::RunCommand(command, dir);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");

  // The arrays now hold the turned plies; the next export starts again from the sail.
  std::vector<std::string> bytes;
  // The bytes are read before the second export, which writes to the same paths.
  for (const auto& f : first.files) bytes.push_back(ReadFile(f));
  ASSERT_TRUE(ExportPatches(*d, form, 1, dir.path().string(), n).ok);
  for (std::size_t i = 0; i < first.files.size(); ++i)
    EXPECT_EQ(ReadFile(first.files[i]), bytes[i]) << first.files[i];
}

// Makes a good set of both kinds first, then breaks one thing at a time and checks that what was
// on disk is still whole.
TEST(ExportPatches, FailureIsReportedAndLeavesEarlierFilesWhole) {
  ScratchDir dir;
  auto d = Sail(false);
  PatchesForm form = FormOf(*d);
  RecordingNotifier n;
  ASSERT_TRUE(ExportPatches(*d, form, 1, dir.path().string(), n).ok);
  ASSERT_TRUE(ExportPatches(*d, form, 0, dir.path().string(), n).ok);
  const std::string goodTack = ReadFile(dir / "Patch_tack00.dxf");
  const std::string goodPlot = ReadFile(dir / "Patches.sp4");

  // A read-only tack file: the clew files are written again, the rest stops with the message.
  fs::permissions(dir / "Patch_tack00.dxf", fs::perms::owner_read | fs::perms::group_read);
  d->PatchHeightPct(0) = 15;
  // The changed height reaches the export through a new form. It also makes this export differ
  // from the first one in its input.
  form = FormOf(*d);
  n = RecordingNotifier();
  WriteOutcome outcome = ExportPatches(*d, form, 1, dir.path().string(), n);
  EXPECT_FALSE(outcome.ok);
  // The files are written one after another in the fixed order, so the outcome names the two clew
  // files finished before the tack failed.
  EXPECT_EQ(outcome.files, (std::vector<std::string>{dir / "Patch_clew00.dxf", dir / "Patch_clew01.dxf"}));
  EXPECT_EQ(ReadFile(dir / "Patch_tack00.dxf"), goodTack);
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
  EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo - patches in DXF");
  // The pointer goes back to default on the failure path as well.
  EXPECT_EQ(n.pointers.back().pointer, Pointer::Default);

  // A number that cannot be written: nothing replaces the good plotter file.
  d->LeechLength = std::nan("");
  // A fresh notifier, so that the count below covers this export alone.
  n = RecordingNotifier();
  outcome = ExportPatches(*d, form, 0, dir.path().string(), n);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.files.empty());
  EXPECT_EQ(ReadFile(dir / "Patches.sp4"), goodPlot);
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].text, "A coordinate is not a finite number");
  EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo patches for Carlson plotter");

  // A folder that does not exist.
  n = RecordingNotifier();
  // The temporary sail lives until the end of the full expression, which is long enough for the
  // export. A new one is needed because the design above now holds a leech length that is not a
  // number.
  EXPECT_FALSE(ExportPatches(*Sail(false), form, 0, (dir.path() / "missing").string(), n).ok);
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
}

}  // namespace
}  // namespace korvane::output
