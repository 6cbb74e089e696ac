// korvane-cli and the names of its files: odd sail names from the design file, a sail named after
// the patch plotter file, and the panel files of an earlier, larger layout in the output folder.
// Every test reads the folder afterwards and holds it against what the run says it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "app/cli_test_support.h"
#include "model/vb_numerics.h"
#include "output/writer_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using cli_testing::Cli;
using output::testing::CommandResult;
using output::testing::CrLfLines;
using output::testing::Quoted;
using output::testing::ReadFile;
using output::testing::RunCommand;
using output::testing::ScratchDir;

const std::vector<std::string> kPatchDxfFiles = {"Patch_clew00.dxf", "Patch_clew01.dxf", "Patch_tack00.dxf",
                                                 "Patch_tack01.dxf", "Patch_head00.dxf", "Patch_head01.dxf",
                                                 "Patch_peak00.dxf", "Patch_peak01.dxf"};

// The default sail's design file with line 2 (the sail name) and, when given, line 39 (the cloth
// width) replaced, as file in the scratch folder.
void DesignNamed(const ScratchDir& dir, const std::string& name, const std::string& file,
                 const std::string& clothWidth = "") {
  cli_testing::DesignLines lines{{1, name}};
  if (!clothWidth.empty()) lines.push_back({38, clothWidth});
  cli_testing::DefaultDesignWith(dir, lines, file);
}

// What the summary says: the panel count and the files written, in order.
struct Summary {
  int panels = -1;
  std::vector<std::string> files;
};
Summary ReadSummary(const std::string& out) {
  Summary s;
  std::istringstream in(out);
  bool files = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Panels:", 0) == 0) s.panels = std::stoi(line.substr(line.find_first_not_of(' ', 7)));
    if (files && line.rfind("  ", 0) == 0) s.files.push_back(line.substr(2));
    if (line.rfind("Files written:", 0) == 0) files = true;
  }
  return s;
}

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The files a whole run of a sail writes, its files named after base.
std::set<std::string> RunFiles(const std::string& base, int panels, const std::string& patchPlotter) {
  std::set<std::string> f = {base + ".kv3",        base + ".xyz",       base + ".sp4",
                             base + ".WRL",        base + "-data.pdf",  base + "-drawing.pdf",
                             base + "-panels.pdf", base + "-cloth.pdf", base + "-cloth.dxf",
                             base + "-cloth.svg",  patchPlotter};
  for (int n = 1; n <= panels; ++n) f.insert(base + "_Panel" + FormatPattern(n, "00") + ".DXF");
  f.insert(kPatchDxfFiles.begin(), kPatchDxfFiles.end());
  return f;
}

// Each listed file is in the folder, once, and the folder holds nothing else.
void ExpectListedAsWritten(const Summary& s, const std::string& folder,
                           const std::set<std::string>& expected) {
  std::multiset<std::string> listed;
  for (const std::string& path : s.files) {
    EXPECT_EQ(fs::path(path).parent_path().string(), folder) << path;
    listed.insert(fs::path(path).filename().string());
  }
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
  EXPECT_EQ(listed.size(), expected.size()) << "a file listed twice";
}

TEST(CliNames, OddSailNamesGiveEveryFileOneSafeNameAndStayAsRead) {
  std::string accents;
  for (int i = 0; i < 1000; ++i) accents += "\xC3\xA9";
  const struct {
    const char* what;
    std::string name, base;
  } cases[] = {
      {"empty", "", "Odd"},
      {"hidden", ".hidden", "Odd"},
      {"parent folder", "../Escape", "Odd"},
      {"1000 characters", std::string(1000, 'x'), std::string(243, 'x')},
      {"1000 accents", accents, accents.substr(0, 242)},
      {"Latin-1", "Voil\xE9", "Voil\xC3\xA9"},
      {"binary", "\xFF\xFE\x80\x9D/\\", "\xC3\xBF\xC3\xBE\xE2\x82\xAC___"},
      {"delete",
       "a\x7F"
       "b",
       "a_b"},
      {"right-to-left override",
       "\xE2\x80\xAE"
       "fdp",
       "_fdp"},
  };
  ScratchDir dir;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_NO_FATAL_FAILURE(DesignNamed(dir, k.name, "Odd.kv3"));
    fs::remove_all(dir.path() / "out");
    const CommandResult r = Cli(dir, "Odd.kv3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("korvane-cli: warning: the sail name "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; the files are named \"" + k.base + "\"\n"), std::string::npos) << r.err;
    const Summary s = ReadSummary(r.out);
    ASSERT_GT(s.panels, 0) << r.out;
    const std::set<std::string> expected = RunFiles(k.base, s.panels, "Patches.sp4");
    EXPECT_EQ(FilesIn(dir.path() / "out"), expected);
    ExpectListedAsWritten(s, "out", expected);
    // The design file keeps the name byte for byte.
    const auto design = CrLfLines(ReadFile(dir / ("out/" + k.base + ".kv3")));
    ASSERT_EQ(design.size(), 41u);
    EXPECT_TRUE(design[1] == k.name);
    EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"Odd.kv3", "base", "out"}));
  }
}

TEST(CliNames, ASailNamedPatchesKeepsItsPlotterFileBesideThePatchPlotterFile) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(DesignNamed(dir, "Patches", "p.kv3"));
  const CommandResult r = Cli(dir, "p.kv3");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.err.find("korvane-cli: warning: the patch plotter file would overwrite out/Patches.sp4, written "
                 "earlier in this run; it is written as out/Patches-2.sp4\n"),
      std::string::npos)
      << r.err;
  const Summary s = ReadSummary(r.out);
  const std::set<std::string> expected = RunFiles("Patches", s.panels, "Patches-2.sp4");
  EXPECT_EQ(FilesIn(dir.path() / "out"), expected);
  ExpectListedAsWritten(s, "out", expected);
  EXPECT_EQ(CrLfLines(ReadFile(dir / "out/Patches.sp4")).front(),
            "Korvane 2000  Demo Carlson Plotter Development: Patches");
  const auto patches = CrLfLines(ReadFile(dir / "out/Patches-2.sp4"));
  EXPECT_EQ(patches.size(), 82u);
  EXPECT_EQ(patches.front().rfind("PLOT Patch: Patches -- ", 0), 0u);
}

TEST(CliNames, PanelFilesOfAnEarlierLargerLayoutAreRemovedAndNamed) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(DesignNamed(dir, "Newsail", "narrow.kv3", " 300"));
  const CommandResult earlier = Cli(dir, "narrow.kv3");
  ASSERT_EQ(earlier.status, 0) << earlier.err;
  const int before = ReadSummary(earlier.out).panels;
  // Files that are not the earlier layout's: another sail's, and one written while the next run
  // goes on (by another run into the same folder).
  std::ofstream(dir / "out/Other_Panel40.DXF") << "another sail\r\n";
  std::ofstream(dir / "out/Newsail_Panel40.DXF") << "another run\r\n";
  fs::last_write_time(dir / "out/Newsail_Panel40.DXF",
                      fs::file_time_type::clock::now() + std::chrono::hours(1));

  const CommandResult r = Cli(dir, "");
  ASSERT_EQ(r.status, 0) << r.err;
  const Summary s = ReadSummary(r.out);
  ASSERT_LT(s.panels, before);
  std::string removed = "korvane-cli: removed the panel files of an earlier layout:";
  for (int n = s.panels + 1; n <= before; ++n)
    removed +=
        std::string(n == s.panels + 1 ? " " : ", ") + "out/Newsail_Panel" + FormatPattern(n, "00") + ".DXF";
  EXPECT_NE(r.err.find(removed + "\n"), std::string::npos) << r.err;
  std::set<std::string> expected = RunFiles("Newsail", s.panels, "Patches.sp4");
  ExpectListedAsWritten(s, "out", expected);
  expected.insert({"Other_Panel40.DXF", "Newsail_Panel40.DXF"});
  EXPECT_EQ(FilesIn(dir.path() / "out"), expected);
  EXPECT_EQ(ReadFile(dir / "out/Newsail_Panel40.DXF"), "another run\r\n");

  // The same layout again: nothing of an earlier one left, nothing said.
  const CommandResult again = Cli(dir, "");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err.find("removed"), std::string::npos) << again.err;
}

}  // namespace
}  // namespace korvane
