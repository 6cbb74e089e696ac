// korvane-cli as command-line programs are expected to behave: a design on standard input, several
// designs in one run, a choice of outputs, a quiet run, and the JSON read back with a real parser
// (nlohmann's, and Python's json module for the array).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_test_support.h"
#include "app/run_folder.h"
#include "model/vb_numerics.h"
#include "output/writer_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using cli_testing::Cli;
using cli_testing::DefaultDesignLines;
using cli_testing::DefaultDesignWith;
using cli_testing::PutDesign;
using nlohmann::json;
using output::testing::CommandResult;
using output::testing::Quoted;
using output::testing::ReadFile;
using output::testing::RunCommand;
using output::testing::ScratchDir;

// A folder that is missing, or a path that is a regular file, gives an empty set rather than an
// exception, so callers can ask about an output folder that a failed run never made. Subfolders
// count by name too, which lets a run of several designs be checked by the folders it made.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The third argument turns nlohmann's exceptions off, so bad text comes back as a discarded value
// and the failure message can show the whole text. The check doesn't stop the test; a later at()
// on a discarded value throws, and GoogleTest reports that as a failure too.
json Parsed(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << text;
  return j;
}

// The file names a JSON object lists under Files.
std::set<std::string> ListedNames(const json& object) {
  // The listed paths begin with the output folder as it was given on the command line. Just the
  // last part is kept, so the result can be compared directly with FilesIn.
  std::set<std::string> names;
  for (const auto& f : object.at("Files")) names.insert(fs::path(f.get<std::string>()).filename().string());
  return names;
}

// Every file of the default sail's run, by name (8 panels).
std::set<std::string> DefaultRunFiles() {
  std::set<std::string> names = {"Newsail.kv3",         "Newsail.xyz",        "Newsail.sp4",
                                 "Newsail.WRL",         "Newsail.glb",        "Newsail-data.pdf",
                                 "Newsail-drawing.pdf", "Newsail-panels.pdf", "Newsail-cloth.pdf",
                                 "Newsail-cloth.dxf",   "Newsail-cloth.svg",  "Patches.sp4"};
  // Twelve fixed names, eight panels and four corners of two plies make 28 files. FormatPattern
  // pads the number, so panel 8 is Newsail_Panel08.DXF. The panels end in DXF and the patches in
  // dxf, and the suffix matching in the --only and --skip test depends on that difference.
  for (int n = 1; n <= 8; ++n) names.insert("Newsail_Panel" + FormatPattern(n, "00") + ".DXF");
  for (const char* corner : {"clew", "tack", "head", "peak"})
    for (const char* ply : {"00", "01"}) names.insert(std::string("Patch_") + corner + ply + ".dxf");
  return names;
}

// Counts newline characters, so a last line without one is not counted.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The default design renamed, with a short (too few lines) variant: a design and its input warning.
class CliConventions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> lines = DefaultDesignLines(dir);
    ASSERT_EQ(lines.size(), 41u);
    lines[1] = "Mainsail";
    PutDesign(dir, "main.kv3", lines);
    PutDesign(dir, "short.kv3", std::vector<std::string>(lines.begin(), lines.begin() + 20));
  }
  // GoogleTest builds a new fixture object for each test, so the tests share no files through this
  // folder.
  ScratchDir dir;
};

TEST_F(CliConventions, ADesignOnStandardInputIsReadAsTheSameFileWouldBe) {
  // The same design through its file and through standard input: the same files, byte for byte
  // (the PDF sheets as their readers see them), and the same JSON but for the folder.
  const CommandResult file = Cli(dir, "main.kv3 --json --out viafile");
  // The shell does the redirection, so the program sees just the dash and never the name main.kv3.
  const CommandResult input = Cli(dir, "- --json --out viainput <main.kv3");
  ASSERT_EQ(file.status, 0) << file.err;
  ASSERT_EQ(input.status, 0) << input.err;
  EXPECT_EQ(input.err, "");
  const testing::RunFiles a = testing::ReadRun(dir.path() / "viafile"),
                          b = testing::ReadRun(dir.path() / "viainput");
  // The sail is called Mainsail here, so the names differ from the default ones and just the count
  // is compared. Without it, two runs that both left out the same file would still be equal.
  EXPECT_EQ(a.size(), DefaultRunFiles().size());
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.count("Mainsail.kv3") == 1);
  json fromFile = Parsed(file.out), fromInput = Parsed(input.out);
  // The paths under Files start with viafile or viainput, the one difference allowed between the
  // two objects.
  for (json* j : {&fromFile, &fromInput}) j->erase("Files");
  EXPECT_EQ(fromFile, fromInput);

  // A text of the other generation's 28 lines is imported as its file would be.
  const char* kv4[] = {"Korvane 4 2000",
                       "Gaffer",
                       "CROSSCUT",
                       "default_vertical",
                       "4550",
                       "5750",
                       "3600",
                       "2600",
                       ".7",
                       "0",
                       "0",
                       "0",
                       "100",
                       "50",
                       "-100",
                       "60",
                       "170",
                       "50",
                       "130",
                       "50",
                       "10",
                       "3",
                       ".06",
                       "4",
                       ".21",
                       "890",
                       "20",
                       "0"};
  std::string text;
  // Every line ends in CR LF, the last one included, and the file is opened in binary mode so that
  // exactly these bytes reach the program.
  for (const char* l : kv4) text += std::string(l) + "\r\n";
  std::ofstream(dir / "Gaffer.kv4", std::ios::binary) << text;
  // Standard input has no file name and so no extension; the text itself has to show which format
  // it is. The dash comes after the options here and before them above, so both orders are
  // covered.
  const CommandResult imported = Cli(dir, "--json --out kv4 - <Gaffer.kv4");
  ASSERT_EQ(imported.status, 0) << imported.err;
  const json g = Parsed(imported.out);
  EXPECT_EQ(g.at("SailName"), "Gaffer");
  EXPECT_EQ(g.at("CutType"), "CROSSCUT");
  EXPECT_EQ(g.at("InputWarnings"), json::array());
  const CommandResult asFile = Cli(dir, "Gaffer.kv4 --json --out kv4file");
  ASSERT_EQ(asFile.status, 0) << asFile.err;
  EXPECT_TRUE(testing::ReadRun(dir.path() / "kv4") == testing::ReadRun(dir.path() / "kv4file"));
}

TEST_F(CliConventions, StandardInputHasTheLimitsAndWarningsOfAFile) {
  // The limit is inclusive. 1u << 20 is 1048576 bytes: one byte more must be refused, while
  // exactly that many must be read. The second file is nothing but newlines, so its lines are all
  // empty and the run ends in warnings, not in an error.
  std::ofstream(dir / "big.kv3", std::ios::binary) << std::string((1u << 20) + 1, '1');
  std::ofstream(dir / "limit.kv3", std::ios::binary) << std::string(1u << 20, '\n');
  // In the arguments, <&- closes standard input, which makes the read itself fail. When another
  // design is given as well, the messages get a heading with the folder; a standard input that
  // could not be read has no sail name to give, so the heading says out/Newsail. The folder out
  // still exists in those cases because main.kv3 was written under it.
  const struct {
    const char* args;
    int status;
    std::string err;  // the start of standard error
    bool written;     // the output folder made
  } cases[] = {
      {"- <big.kv3", 2,
       "Korvane 2000  Demo : Reading data file: File too large (more than 1048576 bytes): standard input\n",
       false},
      {"- <limit.kv3", 0, "korvane-cli: warning: standard input: line ", true},
      {"- <short.kv3", 0, "korvane-cli: warning: standard input: line 21: the file ends before this line",
       true},
      {"- --strict <short.kv3", 2, "korvane-cli: warning: standard input: line 21:", true},
      {"- <&-", 2, "Korvane 2000  Demo : Reading data file: Bad file descriptor: standard input\n", false},
      {"main.kv3 - <&-", 2,
       "korvane-cli: standard input, into out/Newsail:\nKorvane 2000  Demo : Reading data file: Bad file "
       "descriptor: standard input\n",
       true},
      {"- main.kv3 <big.kv3", 2,
       "korvane-cli: standard input, into out/Newsail:\nKorvane 2000  Demo : Reading data file: File too "
       "large",
       true},
      {"- - <main.kv3", 2, "korvane-cli: standard input (-) can be read as one design only", false},
  };
  for (const auto& c : cases) {
    // The table says for each case whether out was made, so a folder left by the case before would
    // spoil the answer.
    fs::remove_all(dir.path() / "out");
    const CommandResult r = Cli(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    // Just the start is compared, as the rest of the messages may vary. If standard error is
    // shorter than expected, substr returns all of it and the comparison fails without throwing.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
    EXPECT_EQ(fs::exists(dir.path() / "out"), c.written) << c.args;
    // Even when a heading announced out/Newsail, a design that could not be read must leave no
    // folder there.
    EXPECT_FALSE(fs::exists(dir.path() / "out/Newsail")) << c.args;
  }
}

TEST_F(CliConventions, SeveralDesignsEachGoIntoAFolderOfTheirOwnAndTheWorstStatusIsTheRunsStatus) {
  fs::create_directories(dir.path() / "other");
  // The copy has the base name main but the content of the short design, so its input warning
  // tells the two apart.
  fs::copy_file(dir.path() / "short.kv3", dir.path() / "other/main.kv3");
  // The numbers are line indexes from zero, as in lines[1] above; index 38 is the cloth width. The
  // macro is needed because an ASSERT inside a helper leaves just the helper, and the test would
  // go on without its design.
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(
      dir,
      {{7, " 3111"}, {9, " 5024"}, {10, " 3419"}, {11, " 14066"}, {12, " .20943951023932"}, {38, " 153"}},
      "toomany.kv3"));  // a layout that fails: status 3
  // The worst status is not the largest number. The rows put 2 (unreadable design) above 1 (folder
  // can't be made), 1 above 3 (failed layout), and 3 above 0: statuses 3 and 1 together give 1,
  // and 2, 1 and 3 together give 2.
  const struct {
    std::vector<std::string> designs;
    int status;
  } cases[] = {
      {{"main.kv3", "other/main.kv3"}, 0},  // the same base twice: main, main-2
      {{"main.kv3", "missing.kv3"}, 2},    {{"toomany.kv3", "main.kv3"}, 3},
      {{"toomany.kv3", "blocker.kv3"}, 1}, {{"missing.kv3", "blocker.kv3", "toomany.kv3"}, 2},
  };
  // The content is that of the good main.kv3, so the design can fail only because of the file that
  // stands where its folder should go.
  std::ofstream(dir / "blocker.kv3", std::ios::binary) << ReadFile(dir / "main.kv3");
  for (const auto& c : cases) {
    fs::remove_all(dir.path() / "out");
    fs::create_directories(dir.path() / "out");
    std::ofstream(dir / "out/blocker") << "a file in the way of the folder";
    std::string args = "--json --out out";
    for (const std::string& d : c.designs) args += " " + d;
    const CommandResult r = Cli(dir, args);
    EXPECT_EQ(r.status, c.status) << args << ": " << r.err;
    const json array = Parsed(r.out);
    ASSERT_TRUE(array.is_array()) << r.out;
    // This has to stop the test: the loop below indexes the array by design, and reading past the
    // end of a const json array is undefined.
    ASSERT_EQ(array.size(), c.designs.size()) << r.out;
    std::set<std::string> bases;
    for (std::size_t k = 0; k < c.designs.size(); ++k) {
      const std::string& d = c.designs[k];
      const json& o = array[k];
      EXPECT_EQ(o.at("SchemaVersion"), 1);
      std::string base = fs::path(d).stem().string();
      // Rebuilds the folder name the program should choose. For main.kv3 and other/main.kv3 the
      // stem is main both times; the second insert fails, so the folder becomes main-2. A third
      // design of the same base is not provided for here, and no row has one.
      if (!bases.insert(base).second) base += "-2";
      const fs::path folder = dir.path() / "out" / base;
      if (d == "missing.kv3" || d == "blocker.kv3") {
        EXPECT_EQ(o.at("Status"), "error") << d;
        EXPECT_EQ(o.at("Design"), d);
        EXPECT_EQ(o.at("ExitStatus"), d == "missing.kv3" ? 2 : 1);
        EXPECT_TRUE(FilesIn(folder).empty() || fs::is_regular_file(folder)) << d;
        // An error object is checked for its own keys only; the checks of the file list below
        // apply to designs that got as far as a folder.
        continue;
      }
      if (d != "other/main.kv3") {  // the short design's outcome is its own
        EXPECT_EQ(o.at("Status"), d == "toomany.kv3" ? "failed" : "ok") << d;
      }
      // Each object lists its own folder's files, all of them.
      EXPECT_EQ(ListedNames(o), FilesIn(folder)) << d;
      // The paths are relative in the way --out was given, such as out/main-2, not absolute.
      for (const auto& f : o.at("Files"))
        EXPECT_EQ(fs::path(f.get<std::string>()).parent_path(), fs::path("out") / base) << d;
    }
    // Each design's messages come together, after a line naming it.
    if (std::find(c.designs.begin(), c.designs.end(), "missing.kv3") != c.designs.end()) {
      EXPECT_NE(
          r.err.find("korvane-cli: missing.kv3, into out/missing:\nKorvane 2000  Demo : Reading data file: "
                     "File not found: missing.kv3\n"),
          std::string::npos)
          << r.err;
    }
  }
  // The second design of a base: its own sail, in its own folder.
  const CommandResult two = Cli(dir, "main.kv3 other/main.kv3 --out pair");
  // The second design gives warnings, yet the status stays 0. Standard error is expected to begin
  // with that design's heading, so main.kv3, which has nothing to report, gets no heading at all.
  EXPECT_EQ(two.status, 0) << two.err;
  // The folder is named after the design file and the files in it after the sail, hence Mainsail
  // files in both main and main-2.
  EXPECT_TRUE(fs::exists(dir.path() / "pair/main/Mainsail_Panel08.DXF"));
  EXPECT_TRUE(fs::exists(dir.path() / "pair/main-2/Mainsail.kv3"));
  // The summaries one after another, each with its files.
  EXPECT_EQ(two.out.find("Sail:          Mainsail\n"), 0u) << two.out;
  // A blank line separates the two summaries.
  EXPECT_NE(two.out.find("\n\nSail:          Mainsail\n"), std::string::npos) << two.out;
  EXPECT_NE(two.out.find("  pair/main-2/Mainsail.kv3\n"), std::string::npos) << two.out;
  // The input warnings of the second, under its name.
  EXPECT_EQ(two.err.rfind(
                "korvane-cli: other/main.kv3, into pair/main-2:\nkorvane-cli: warning: other/main.kv3: ", 0),
            0u)
      << two.err;
}

TEST_F(CliConventions, SeveralDesignsWriteWhatEachWouldWriteAloneAndTheArrayIsJson) {
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, 38, " 116", "Narrow.kv3"));  // panel problems
  const CommandResult alone = Cli(dir, "Narrow.kv3 --json --cut twistfoot --out alone");
  std::string designs;
  // The order matters: the array follows the command line, so index 1 below is Narrow.kv3, index 2
  // is short.kv3 and the last is standard input.
  for (const char* d : {"main.kv3", "Narrow.kv3", "short.kv3", "-"}) designs += std::string(" ") + d;
  const CommandResult many = Cli(dir, "--json --cut twistfoot --out many" + designs + " <main.kv3");
  ASSERT_EQ(alone.status, 0) << alone.err;
  ASSERT_EQ(many.status, 0) << many.err;
  // From standard input: the folder of its sail name, taken already by main.kv3's.
  EXPECT_EQ(FilesIn(dir.path() / "many"), (std::set<std::string>{"Mainsail", "Narrow", "main", "short"}));
  EXPECT_TRUE(testing::ReadRun(dir.path() / "alone") == testing::ReadRun(dir.path() / "many/Narrow"));
  json one = Parsed(alone.out), array = Parsed(many.out);
  ASSERT_EQ(array.size(), 4u);
  json second = array[1];
  EXPECT_EQ(second.at("Status"), "problems");
  // All the missing lines at the end of the short design count as one warning, not one for each
  // line.
  EXPECT_EQ(array[2].at("InputWarnings").size(), 1u);
  for (json* j : {&one, &second}) j->erase("Files");
  EXPECT_EQ(one, second);
  // Python's json module takes it too, strictly.
  std::ofstream(dir / "many.json", std::ios::binary) << many.out;
  // Python's json module accepts NaN and the infinities by default. parse_constant is called for
  // exactly those, so the function that raises turns them into errors; the script then prints
  // nothing and the comparison fails.
  const CommandResult python =
      RunCommand("/usr/bin/python3 -c " +
                     Quoted("import json,sys\n"
                            "def no(c): raise ValueError(c)\n"
                            "a = json.load(open(sys.argv[1], encoding='utf-8'), parse_constant=no)\n"
                            "print(len(a), ' '.join(o['SailName'] for o in a))") +
                     " " + Quoted(dir / "many.json"),
                 dir);
  EXPECT_EQ(python.out, "4 Mainsail Newsail Mainsail Mainsail\n") << python.err;
}

TEST_F(CliConventions, OnlyAndSkipChooseTheOutputsAndARunWithoutSheetsStartsNoQt) {
  const std::set<std::string> all = DefaultRunFiles();
  // Picks default files by suffix, with case respected: "dxf" finds the patches and the cloth plan
  // but no panel, and "sp4" finds both Newsail.sp4 and Patches.sp4. The size test keeps the
  // subtraction from going below zero for a name shorter than the suffix.
  const auto ending = [&](std::initializer_list<const char*> ends) {
    std::set<std::string> names;
    for (const std::string& n : all) {
      for (const char* e : ends) {
        const std::string end = e;
        if (n.size() >= end.size() && n.compare(n.size() - end.size(), end.size(), end) == 0) names.insert(n);
      }
    }
    return names;
  };
  // set_difference needs both ranges sorted, which std::set guarantees.
  const auto without = [&](const std::set<std::string>& gone) {
    std::set<std::string> names;
    std::set_difference(all.begin(), all.end(), gone.begin(), gone.end(), std::inserter(names, names.end()));
    return names;
  };
  const std::set<std::string> sheets = {"Newsail-data.pdf", "Newsail-drawing.pdf", "Newsail-panels.pdf"};
  const std::set<std::string> cloth = {"Newsail-cloth.dxf", "Newsail-cloth.svg", "Newsail-cloth.pdf"};
  // The suffix gives the eight patch files and the cloth plan's dxf. Taking out the latter and
  // adding Patches.sp4 leaves the nine files of the kind patches.
  std::set<std::string> patches = ending({"dxf"});
  patches.erase("Newsail-cloth.dxf");
  patches.insert("Patches.sp4");
  // The rows also fix how the lists are read: kinds match whatever their case (GLTF), and a
  // repeated --only adds to the first. Newsail-cloth.pdf belongs to two kinds, so it needs both
  // pdf and cloth, and skipping either one removes it.
  const struct {
    const char* args;
    std::set<std::string> files;
  } cases[] = {
      {"--only pdf", sheets},  // the cutting-plan sheet only with the cloth plan
      {"--only pdf,cloth",
       [&] {
         std::set<std::string> s = sheets;
         s.insert(cloth.begin(), cloth.end());
         return s;
       }()},
      {"--only cloth", {"Newsail-cloth.dxf", "Newsail-cloth.svg"}},
      {"--skip pdf", ending({"kv3", "DXF", "xyz", "sp4", "WRL", "glb", "dxf", "svg"})},
      {"--skip pdf,cloth", without(ending({"pdf", "-cloth.dxf", "svg"}))},
      {"--only design", {"Newsail.kv3"}},
      {"--only GLTF,vrml", {"Newsail.glb", "Newsail.WRL"}},
      {"--only xy --only plotter", {"Newsail.xyz", "Newsail.sp4"}},
      {"--only patches,dxf",
       [&] {
         std::set<std::string> s = patches;
         for (int n = 1; n <= 8; ++n) s.insert("Newsail_Panel" + FormatPattern(n, "00") + ".DXF");
         return s;
       }()},
      {"--skip design,dxf,xy,plotter,vrml,gltf,pdf,cloth,patches", {}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir.path() / "out");
    // The dynamic loader names every library it loads: Qt's platform plugin only with a sheet.
    const CommandResult r = Cli(dir, std::string("--json ") + c.args + " 2>/dev/null; LD_DEBUG=files " +
                                         Quoted(KORVANE_CLI) + " --out qt " + c.args + " >/dev/null");
    // One shell line holds two runs, and this status is the second one's. The first supplies the
    // JSON, with its messages dropped; the second supplies the loader's trace on standard error
    // and writes into qt, so that out holds the first run's files alone. The first run is judged
    // by its Status below.
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_EQ(FilesIn(dir.path() / "out"), c.files) << c.args;
    const json j = Parsed(r.out);
    EXPECT_EQ(ListedNames(j), c.files) << c.args;
    EXPECT_EQ(j.at("Status"), "ok");
    // Worked out from the expected files, so the plugin check works both ways: it must be loaded
    // when a sheet is due and must not be loaded otherwise.
    const bool pdf = std::any_of(c.files.begin(), c.files.end(),
                                 [](const std::string& n) { return fs::path(n).extension() == ".pdf"; });
    EXPECT_EQ(r.err.find("platforms/libq") != std::string::npos, pdf) << c.args;
  }

  // A wrong choice of outputs is refused before anything is written: one line of error, status 2
  // and no output folder.
  for (const char* args : {"--only pdf,bogus", "--skip nope", "--only ''", "--only dxf --skip xy"}) {
    fs::remove_all(dir.path() / "out");
    const CommandResult r = Cli(dir, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    // Both lists are well formed in this case and the fault is using them together, so the message
    // need not name the kinds.
    if (std::string(args).find("--skip xy") == std::string::npos) {
      EXPECT_NE(r.err.find("the kinds are design, dxf, xy, plotter, vrml, gltf, pdf, cloth, patches"),
                std::string::npos)
          << r.err;
    }
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(dir.path() / "out")) << args;
  }
}

TEST_F(CliConventions, QuietLeavesOnlyTheErrorsOnStandardError) {
  std::vector<std::string> lines = DefaultDesignLines(dir);
  lines[1] = "Odd/Name";  // the files' name made safe: a warning
  lines[7] = " 100";      // the luff below its minimum: the desktop's warning box
  lines[38] = " 116";     // a cloth narrower than a panel: the panel check's warning
  PutDesign(dir, "warned.kv3", std::vector<std::string>(lines.begin(), lines.begin() + 40));  // too short
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(
      dir,
      {{7, " 3111"}, {9, " 5024"}, {10, " 3419"}, {11, " 14066"}, {12, " .20943951023932"}, {38, " 153"}},
      "toomany.kv3"));
  // In the last row the quiet run keeps two lines, the heading of missing.kv3 and its error. The
  // heading of warned.kv3 goes along with its warnings, since a design with nothing left to say
  // gets none.
  const struct {
    const char* args;
    int status;
    std::vector<std::string> loud;  // what standard error holds without --quiet
    std::string quiet;              // the start of what it holds with it
    std::size_t quietLines;
  } cases[] = {
      {"warned.kv3 --cut twistfoot",
       0,
       {"korvane-cli: warning: warned.kv3: line 41: the file ends",
        "Luff too short, has been adjusted to minimum", "korvane-cli: warning: panels outside the cloth",
        "korvane-cli: warning: the sail name holds a folder separator"},
       "",
       0},
      {"missing.kv3", 2, {}, "Korvane 2000  Demo : Reading data file: File not found: missing.kv3\n", 1},
      {"toomany.kv3", 3, {}, "korvane-cli: error: too many panels (seam index 71) with a 153 mm cloth;", 1},
      {"warned.kv3 missing.kv3",
       2,
       {"Luff too short"},
       "korvane-cli: missing.kv3, into out/missing:\nKorvane 2000  Demo : Reading data file: File not found: "
       "missing.kv3\n",
       2},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir.path() / "out");
    const CommandResult loud = Cli(dir, std::string(c.args) + " --out out");
    // The second run must start from the same state as the first, with no files from it in the
    // way.
    fs::remove_all(dir.path() / "out");
    const CommandResult quiet = Cli(dir, std::string(c.args) + " -q --out out");
    EXPECT_EQ(loud.status, c.status) << c.args << loud.err;
    EXPECT_EQ(quiet.status, c.status) << c.args << quiet.err;
    EXPECT_EQ(quiet.err.substr(0, c.quiet.size()), c.quiet) << c.args;
    // The check above looks at the start only; the line count is what catches a warning that
    // slipped through after it.
    EXPECT_EQ(Lines(quiet.err), c.quietLines) << quiet.err;
    for (const std::string& l : c.loud)
      EXPECT_NE(loud.err.find(l), std::string::npos) << l << " in " << loud.err;
    // The summary is the same.
    EXPECT_EQ(quiet.out, loud.out) << c.args;
  }
}

// The panel figures of the JSON against the cloth plan's SVG: each panel's cutting outline there,
// measured here (extents along and across the roll, shoelace area).
TEST_F(CliConventions, TheJsonHasItsSchemaVersionLpAndEachPanelsFiguresFromItsOutline) {
  const CommandResult r = Cli(dir, "--json");
  ASSERT_EQ(r.status, 0) << r.err;
  // The plain json type sorts its keys, which would hide the order they were written in.
  // ordered_json keeps that order, so the next checks can ask for SchemaVersion first and Status
  // second.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(j.begin().key(), "SchemaVersion");
  EXPECT_EQ(j.at("SchemaVersion"), 1);
  EXPECT_EQ(std::next(j.begin()).key(), "Status");
  EXPECT_EQ(j.at("LP"), j.at("ClewX"));
  EXPECT_GT(j.at("LP").get<double>(), 3000);
  const auto& panels = j.at("Panels");
  ASSERT_EQ(panels.size(), j.at("PanelCount").get<std::size_t>());

  std::ifstream svg(dir / "out/Newsail-cloth.svg");
  std::stringstream text;
  text << svg.rdbuf();
  const std::string s = text.str();
  double total = 0;
  for (std::size_t k = 0; k < panels.size(); ++k) {
    const auto& p = panels[k];
    EXPECT_EQ(p.at("Panel"), k + 1);
    // The closing quote is part of the search, so that panel-1 can't match panel-10.
    const std::size_t group = s.find("<g id=\"panel-" + std::to_string(k + 1) + "\"");
    ASSERT_NE(group, std::string::npos);
    const std::size_t at = s.find("class=\"CUT\"", group);
    // The 8 is the length of points=" and moves the position to the first digit of the outline.
    const std::size_t begin = s.find("points=\"", at) + 8;
    std::istringstream points(s.substr(begin, s.find('"', begin) - begin));
    std::vector<std::pair<double, double>> outline;
    double x, y;
    char comma;
    while (points >> x >> comma >> y) outline.emplace_back(x, y);
    ASSERT_GT(outline.size(), 3u);
    // The extremes start beyond any real coordinate, so the first point replaces them. The
    // variable twice collects double the signed area.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300, twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const auto& [x0, y0] = outline[i];
      // The remainder joins the last point to the first: with four points, index 3 pairs with
      // index 0. For the corners (0,0), (2,0), (2,1), (0,1) the terms are 0, 2, 2 and 0; their sum
      // 4 is halved to an area of 2. The sign depends on the direction of the outline, hence fabs
      // below.
      const auto& [x1, y1] = outline[(i + 1) % outline.size()];
      minX = std::min(minX, x0), maxX = std::max(maxX, x0), minY = std::min(minY, y0),
      maxY = std::max(maxY, y0);
      twice += x0 * y1 - x1 * y0;
    }
    // The SVG holds hundredths of a millimetre.
    EXPECT_NEAR(p.at("Length").get<double>(), maxX - minX, 0.011) << k;
    // A coordinate rounded to 0.01 is off by at most 0.005, so the difference of two is off by at
    // most 0.01; 0.011 leaves a little for floating point.
    EXPECT_NEAR(p.at("Width").get<double>(), maxY - minY, 0.011) << k;
    // The tolerance is relative, one part in ten thousand, because the effect of rounded points on
    // the area grows with the panel.
    EXPECT_NEAR(p.at("Area").get<double>(), std::fabs(twice) / 2, 1e-4 * std::fabs(twice) / 2) << k;
    total += p.at("Area").get<double>();
  }
  // Both figures come from the JSON, without the SVG's rounding, so the tolerance can be much
  // tighter.
  EXPECT_NEAR(total, j.at("ClothPlan").at("PanelArea").get<double>(), 1e-6 * total);
  // After a failed layout: no panel.
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(
      dir,
      {{7, " 3111"}, {9, " 5024"}, {10, " 3419"}, {11, " 14066"}, {12, " .20943951023932"}, {38, " 153"}},
      "toomany.kv3"));
  const CommandResult failed = Cli(dir, "toomany.kv3 --json --out failed");
  // The JSON is still written when the layout fails, and Panels must be there as an empty array:
  // at() would throw if the key were absent.
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(Parsed(failed.out).at("Panels"), json::array());
}

// Needs no design, so it does without the fixture and makes just a scratch folder.
TEST(CliHelp, ListsEveryFileKindAndExitStatus) {
  ScratchDir dir;
  const CommandResult help = Cli(dir, "--help");
  ASSERT_EQ(help.status, 0);
  for (const char* word : {"NAME.kv3",
                           "NAME_PanelNN.DXF",
                           "NAME.xyz",
                           "NAME.sp4",
                           "NAME.WRL",
                           "NAME.glb",
                           "NAME-data.pdf",
                           "NAME-drawing.pdf",
                           "NAME-panels.pdf",
                           "NAME-cloth.dxf",
                           "NAME-cloth.svg",
                           "NAME-cloth.pdf",
                           "Patches.sp4",
                           "Patch_clew00.dxf",
                           "Patch_tack01.dxf",
                           "Patch_head00.dxf",
                           "Patch_peak01.dxf",
                           "--only",
                           "--skip",
                           "--quiet",
                           "design, dxf, xy, plotter, vrml, gltf, pdf, cloth, patches",
                           "kind patches",
                           "DIR/BASE",
                           "standard input",
                           "worst status",
                           "SchemaVersion",
                           "\"error\"",
                           "LP",
                           "Panels"}) {
    // The check doesn't stop at the first miss, so one run reports every word the help lacks. The
    // list of kinds must appear with the same wording and order as in the error message for an
    // unknown kind.
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace korvane
