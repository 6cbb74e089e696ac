// korvane-cli end to end: the files of a run, the summary and JSON, the cut and design choices, the
// failures of the command line, of the input and of the output, and the files read back by real
// readers (ezdxf for the panel DXF files, tovrmlx3d for the VRML scene).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "app/cli_options.h"
#include "app/cli_test_support.h"
#include "model/vb_numerics.h"
#include "output/writer_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using cli_testing::Cli;
using cli_testing::DefaultDesignWith;
using cli_testing::DesignLines;
using output::testing::CommandResult;
using output::testing::CrLfLines;
using output::testing::Quoted;
using output::testing::ReadFile;
using output::testing::RunCommand;
using output::testing::ScratchDir;

// The folder above KORVANE_GOLDEN. The Python scripts that read the results back are named from
// here, as app/json_fields.py and output/dxf_check.py.
const std::string kTests = std::string(KORVANE_GOLDEN) + "/..";
// The patch files: the plotter file, then one DXF file per ply and corner.
const std::vector<std::string> kPatchFiles = {"Patches.sp4",      "Patch_clew00.dxf", "Patch_clew01.dxf",
                                              "Patch_tack00.dxf", "Patch_tack01.dxf", "Patch_head00.dxf",
                                              "Patch_head01.dxf", "Patch_peak00.dxf", "Patch_peak01.dxf"};
// The top-level fields of a JSON text, each value re-encoded by Python's json module; with items,
// also each field of the objects in a top-level list, keyed "List/N/Field".
std::map<std::string, std::string> JsonFields(const ScratchDir& dir, const std::string& json,
                                              std::vector<std::string>* order = nullptr, bool items = false) {
  // The text goes into .json directly in the scratch folder and stays there until the next call
  // overwrites it. FilesIn lists dot files too, so a test that compares the scratch folder's own
  // listing must not call this first.
  const std::string file = dir / ".json";
  std::ofstream(file, std::ios::binary) << json;
  const CommandResult r = RunCommand("/usr/bin/python3 " + Quoted(kTests + "/app/json_fields.py") +
                                         (items ? " --items" : "") + " <" + Quoted(file),
                                     dir);
  // EXPECT and not ASSERT, because a function that returns a value cannot hold an ASSERT. After a
  // failure the map may lack fields, and a caller's at() then throws, which GoogleTest reports as
  // a failure of that test.
  EXPECT_EQ(r.status, 0) << r.err << json;
  std::map<std::string, std::string> fields;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    // The line is split at its first tab. JSON encoding escapes a tab inside a string, so the
    // value holds none of its own. Values stay JSON text: a name is compared with its quotes, as
    // "\"Newsail\"", and a number without, as "890".
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    fields[line.substr(0, tab)] = line.substr(tab + 1);
    // The map sorts its keys, so the order in which the fields were printed survives only in this
    // list.
    if (order != nullptr) order->push_back(line.substr(0, tab));
  }
  return fields;
}

// The objects of a top-level list of JsonFields(..., items = true), field by field.
std::vector<std::map<std::string, std::string>> JsonItems(const std::map<std::string, std::string>& fields,
                                                          const std::string& list) {
  // Rebuilds a list from the flat keys. For the list "Problems" the key "Problems/10/Kind" has its
  // second slash at 11, the two characters from 9 on give item 10, and the rest, "Kind", names the
  // field. The list may be nested itself, as "ClothPlan/Panels". An empty list gives an empty
  // vector, so a loop over the result then checks nothing.
  std::vector<std::map<std::string, std::string>> items;
  for (const auto& [key, value] : fields) {
    // The slash belongs to the prefix: without it "Panels" would also match the keys of
    // "PanelsWiderThanCloth".
    if (key.rfind(list + "/", 0) != 0) continue;
    const std::size_t slash = key.find('/', list.size() + 1);
    const std::size_t n = std::stoul(key.substr(list.size() + 1, slash - list.size() - 1));
    // The map's keys are in text order, where "10" comes before "2", so items do not arrive by
    // number. The vector grows to the highest number seen and earlier gaps are filled later.
    if (items.size() <= n) items.resize(n + 1);
    items[n][key.substr(slash + 1)] = value;
  }
  return items;
}

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const fs::path& folder) {
  // Not recursive, and folders are listed like files. A directory iterator has no fixed order, so
  // the names are sorted by byte value to be comparable with a list sorted the same way.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  // A line feed at the end of the text adds no empty last entry, so the size is the number of
  // lines printed.
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The panel count is taken from the summary and then drives the other expectations: the total of
// files, the names in the folder and the place of each path in the list. A change in the layout's
// panel count therefore does not break the test, while a missing, extra or reordered file does.
TEST(Cli, DefaultSailWritesEveryFileIntoOutAndSummarises) {
  ScratchDir dir;
  const CommandResult r = Cli(dir, "");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto summary = Lines(r.out);
  ASSERT_GE(summary.size(), 7u) << r.out;
  EXPECT_EQ(summary[0], "Sail:          Newsail");
  EXPECT_EQ(summary[1], "Cut:           TWISTFOOTCUT");
  EXPECT_EQ(summary[4], "Sail area:     16.03 m2");
  // The summary's labels fill 15 columns, so the value starts at index 15: "Panels:" and eight
  // spaces come before the number.
  const int panels = std::stoi(summary[5].substr(15));
  ASSERT_GT(panels, 0);
  EXPECT_EQ(summary[6].rfind("Roll length:  ", 0), 0u) << summary[6];
  EXPECT_EQ(summary[7].rfind("Yield:        ", 0), 0u) << summary[7];
  // Besides one DXF file per panel there are 11 files named after the sail and the 9 of
  // kPatchFiles. A sail of 7 panels gives 27.
  EXPECT_EQ(summary[8], "Files written: " + std::to_string(panels + 11 + 9));

  std::vector<std::string> expected = {"Newsail.WRL",         "Newsail.glb",        "Newsail.kv3",
                                       "Newsail.sp4",         "Newsail.xyz",        "Newsail-data.pdf",
                                       "Newsail-drawing.pdf", "Newsail-panels.pdf", "Newsail-cloth.pdf",
                                       "Newsail-cloth.dxf",   "Newsail-cloth.svg"};
  for (int n = 1; n <= panels; ++n) expected.push_back("Newsail_Panel" + FormatPattern(n, "00") + ".DXF");
  expected.insert(expected.end(), kPatchFiles.begin(), kPatchFiles.end());
  std::sort(expected.begin(), expected.end());
  // Whole lists are compared, so a file left over in the folder fails the test as much as one that
  // is missing.
  EXPECT_EQ(FilesIn(dir.path() / "out"), expected);
  // Files listed in the order the save commands write them.
  ASSERT_EQ(summary.size(), 9u + panels + 11 + 9);
  // The paths start at index 9, after nine lines of figures. The design file comes first, the
  // panels fill 10 to 9 + panels, and the other ten files named after the sail follow as 9 +
  // panels + 1 to + 10. The patch files end the list.
  EXPECT_EQ(summary[9], "  out/Newsail.kv3");
  EXPECT_EQ(summary[10], "  out/Newsail_Panel01.DXF");
  EXPECT_EQ(summary[9 + panels + 4], "  out/Newsail.glb");
  EXPECT_EQ(summary[9 + panels + 7], "  out/Newsail-panels.pdf");
  EXPECT_EQ(summary[9 + panels + 8], "  out/Newsail-cloth.pdf");
  EXPECT_EQ(summary[9 + panels + 9], "  out/Newsail-cloth.dxf");
  EXPECT_EQ(summary[9 + panels + 10], "  out/Newsail-cloth.svg");
  EXPECT_EQ(summary.back(), "  out/Patch_peak01.dxf");
  EXPECT_EQ(CrLfLines(ReadFile(dir / "out/Patches.sp4")).size(), 82u);

  const auto design = CrLfLines(ReadFile(dir / "out/Newsail.kv3"));
  ASSERT_EQ(design.size(), 41u);
  EXPECT_EQ(design[1], "Newsail");
  EXPECT_EQ(design[2], "TWISTFOOTCUT");
  EXPECT_EQ(design[5], NumberText(panels));
  // The desktop's messages that only say files were saved are left out: a clean run is silent.
  EXPECT_EQ(r.err, "");
}

// Strings, numbers and lists are compared as JSON text, so the checks cover how a value is written
// as well as what it is. The order of the fields is part of the expectation: a new field has to be
// added here at its place.
TEST(Cli, JsonHoldsTheRecordFieldsAtFullPrecisionAndTheFilesWritten) {
  ScratchDir dir;
  const CommandResult r = Cli(dir, "--json --out result");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> order;
  const auto f = JsonFields(dir, r.out, &order);
  EXPECT_EQ(order, (std::vector<std::string>{"SchemaVersion", "Status",
                                             "SailName",      "CutType",
                                             "PanelCount",    "ClewX",
                                             "ClewY",         "PeakX",
                                             "PeakY",         "PeakZ",
                                             "FootAngle",     "LeechAngle",
                                             "LeechLength",   "SailArea",
                                             "LuffLength",    "FootLength",
                                             "DiagLength",    "GaffLength",
                                             "GaffAngle",     "LuffRake",
                                             "Twist",         "ClothWidth",
                                             "SeamWidth",     "LP",
                                             "Panels",        "PanelsWiderThanCloth",
                                             "Problems",      "ClothPlan",
                                             "Files",         "InputWarnings"}));
  EXPECT_EQ(f.at("Status"), "\"ok\"");
  EXPECT_EQ(f.at("Problems"), "[]");
  EXPECT_EQ(f.at("SailName"), "\"Newsail\"");
  EXPECT_EQ(f.at("CutType"), "\"TWISTFOOTCUT\"");
  EXPECT_EQ(f.at("SailArea"), "16.03");
  EXPECT_EQ(f.at("LuffLength"), "4550");
  EXPECT_EQ(f.at("ClothWidth"), "890");
  EXPECT_EQ(f.at("PanelsWiderThanCloth"), "[]");
  EXPECT_EQ(f.at("InputWarnings"), "[]");

  // The design file holds the leech length to 15 digits: the JSON value must agree to the last.
  const auto design = CrLfLines(ReadFile(dir / "result/Newsail.kv3"));
  ASSERT_EQ(design.size(), 41u);
  // The JSON number can hold more digits than the design file's line. Passing it through
  // NumberText rounds it the way the file does, and the two texts can then be compared exactly.
  EXPECT_EQ(NumberText(std::stod(f.at("LeechLength"))), design[13]);
  EXPECT_EQ(NumberText(std::stod(f.at("LeechAngle"))), design[14]);
  // More than 12 characters can only come from a value with many digits. A coordinate rounded to
  // two decimals, such as 3599.40, has 7.
  EXPECT_GT(f.at("ClewX").size(), 12u) << "not at full precision: " << f.at("ClewX");

  // Files: exactly what is in the folder, in writing order.
  const int panels = std::stoi(f.at("PanelCount"));
  // The expected list is built as one text with ", " between the entries, the form in which
  // Python's json module prints a list.
  std::string files = "[\"result/Newsail.kv3\"";
  for (int n = 1; n <= panels; ++n) files += ", \"result/Newsail_Panel" + FormatPattern(n, "00") + ".DXF\"";
  files += ", \"result/Newsail.xyz\", \"result/Newsail.sp4\", \"result/Newsail.WRL\", \"result/Newsail.glb\"";
  files += ", \"result/Newsail-data.pdf\", \"result/Newsail-drawing.pdf\", \"result/Newsail-panels.pdf\"";
  files += ", \"result/Newsail-cloth.pdf\", \"result/Newsail-cloth.dxf\", \"result/Newsail-cloth.svg\"";
  for (const std::string& p : kPatchFiles) files += ", \"result/" + p + "\"";
  files += "]";
  EXPECT_EQ(f.at("Files"), files);
  // The text above fixes the names and their order. The count of the folder then shows that
  // nothing was written beyond what the list names.
  EXPECT_EQ(FilesIn(dir.path() / "result").size(), static_cast<std::size_t>(panels + 11 + 9));
}

// Three runs build on each other: the first writes a vertical-cut design, the second reads a
// renamed copy of it without --cut, and the third reads the same copy with --cut. Each has its own
// output folder, so the files found are those of that run.
TEST(Cli, CutOptionOverridesTheDesignAndTheDesignChoosesWithoutIt) {
  ScratchDir dir;
  ASSERT_EQ(Cli(dir, "--cut vertical --out first").status, 0);
  const auto design = CrLfLines(ReadFile(dir / "first/Newsail.kv3"));
  ASSERT_EQ(design.size(), 41u);
  EXPECT_EQ(design[2], "VERTICALCUT");

  // A design file of another name and cut: the name comes from its second line.
  std::string text;
  for (std::size_t k = 0; k < design.size(); ++k)
    text += (k == 1 ? std::string("Mainsail") : design[k]) + "\r\n";
  std::ofstream(dir / "Mainsail.kv3", std::ios::binary) << text;

  CommandResult r = Cli(dir, "Mainsail.kv3 --json --out second");
  ASSERT_EQ(r.status, 0) << r.err;
  auto f = JsonFields(dir, r.out);
  EXPECT_EQ(f.at("CutType"), "\"VERTICALCUT\"");
  EXPECT_EQ(f.at("SailName"), "\"Mainsail\"");
  EXPECT_TRUE(fs::exists(dir.path() / "second/Mainsail_Panel01.DXF"));
  EXPECT_TRUE(fs::exists(dir.path() / "second/Mainsail.WRL"));

  // The mixed case is deliberate: the option's value is matched in any case, and the design's own
  // VERTICALCUT must give way to it, in the JSON and in the design file written.
  r = Cli(dir, "Mainsail.kv3 --cut CrossCut --json --out third");
  ASSERT_EQ(r.status, 0) << r.err;
  f = JsonFields(dir, r.out);
  EXPECT_EQ(f.at("CutType"), "\"CROSSCUT\"");
  EXPECT_EQ(CrLfLines(ReadFile(dir / "third/Mainsail.kv3"))[2], "CROSSCUT");
}

TEST(Cli, OtherGenerationDesignIsImported) {
  ScratchDir dir;
  // Layout B (a header ending with a year from 1999 on): 28 lines.
  const char* lines[] = {"Korvane 4 2000",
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
  for (const char* l : lines) text += std::string(l) + "\r\n";
  std::ofstream(dir / "Gaffer.kv4", std::ios::binary) << text;
  const CommandResult r = Cli(dir, "Gaffer.kv4 --json");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto f = JsonFields(dir, r.out);
  EXPECT_EQ(f.at("SailName"), "\"Gaffer\"");
  EXPECT_EQ(f.at("CutType"), "\"CROSSCUT\"");
  EXPECT_EQ(f.at("LuffRake"), "0");
  EXPECT_TRUE(fs::exists(dir.path() / "out/Gaffer.kv3"));
}

// Three inputs that fail at reading: a path with nothing there, a folder with a design's
// extension, and a file whose extension is not a design's. Each must end before the output folder
// is created, with status 2 and one line.
TEST(Cli, UnreadableDesignStopsWithTheReadersMessage) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "folder.kv3");
  std::ofstream(dir / "notes.txt") << "not a design";
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"missing.kv3", "Korvane 2000  Demo : Reading data file: "},
      {"folder.kv3", "Korvane 2000  Demo : Reading data file: "},
      {"notes.txt", "Korvane 2000  Demo : Dessin1 File Open procedure: Invalid file type selected"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Cli(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    // Only the start of the message is compared. For the first two cases the reason that follows
    // it is left open.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_FALSE(fs::exists(dir.path() / "out")) << c.args;
  }
}

// The rows cover unknown options, a value --cut does not know, options that lack their value, and
// --only together with --skip. Exactly one line feed on standard error means the message is not
// followed by the help text.
TEST(Cli, BadUsageGivesOneLineAndStatus2) {
  ScratchDir dir;
  for (const char* args :
       {"--bogus", "--cut diagonal", "--cut", "--out", "-x", "--only", "--only dxf --skip xy"}) {
    const CommandResult r = Cli(dir, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("korvane-cli: ", 0), 0u) << args << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
  // Checked once after the loop, since no row may create the folder. The help runs after it.
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
  const CommandResult help = Cli(dir, "--help");
  EXPECT_EQ(help.status, 0);
  for (const char* word :
       {"DESIGN", "--cut", "crosscut", "twistfoot", "vertical", "--out", "--json", "--strict", "Exit status",
        "\"ok\"", "\"problems\"", "\"failed\"", "NAME-cloth.dxf", "NAME-cloth.svg", "NAME-cloth.pdf",
        "ClothPlan", "RollLength", "LowerBound", "Turned"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
  // Every exit status is explained, each on a line of its own.
  for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
    // The pattern needs a line feed, two spaces, the digit and two more spaces, so a digit
    // elsewhere in the help text does not count as an explanation.
    EXPECT_NE(help.out.find(status), std::string::npos) << status;
  }
}

// --cut names the dialog's four option buttons in any case, and nothing else.
TEST(CliOptions, CutNamesTheDialogsOptionButtons) {
  // cutIndex is the button's number from 0, and nullopt when the command line does not name a cut.
  // In the rows that end in kExitUsage it is not compared, because no options come back.
  const struct {
    std::vector<const char*> args;
    std::optional<int> cutIndex;
    int status;
  } cases[] = {
      {{}, std::nullopt, cli::kExitOk},
      {{"--cut", "crosscut"}, 0, cli::kExitOk},
      {{"--cut", "TwistFoot"}, 1, cli::kExitOk},
      {{"--cut", "vertical"}, 2, cli::kExitOk},
      {{"--cut", "radial"}, 3, cli::kExitOk},
      {{"--cut=RADIAL", "a.kv3"}, 3, cli::kExitOk},
      {{"--cut", "radialcut"}, std::nullopt, cli::kExitUsage},
      {{"--cut", "tri-radial"}, std::nullopt, cli::kExitUsage},
  };
  for (const auto& k : cases) {
    // The parser gets an argv as main does, so the program's name stands first and the case's
    // arguments begin at index 1.
    std::vector<const char*> argv = {"korvane-cli"};
    argv.insert(argv.end(), k.args.begin(), k.args.end());
    std::ostringstream out, err;
    const cli::ParsedCommandLine parsed =
        cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    std::string what;
    for (const char* a : k.args) what += std::string(a) + " ";
    EXPECT_EQ(parsed.exitStatus, k.status) << what;
    // Options are present exactly when the status is kExitOk. A refused command line must not hand
    // back half-filled options that a caller could run with.
    ASSERT_EQ(parsed.options.has_value(), k.status == cli::kExitOk) << what << ": " << err.str();
    if (parsed.options) {
      EXPECT_EQ(parsed.options->cutIndex, k.cutIndex) << what;
    }
  }
  std::ostringstream help, err;
  const char* const argv[] = {"korvane-cli", "--help"};
  cli::ParseCommandLine(2, argv, help, err);
  EXPECT_NE(help.str().find("radial"), std::string::npos);
}

// --cut radial reaches the record as the fourth button does, in a run of one design and in the
// runs of several: each design file written names the radial cut and holds its centre after "EOF "
// (the centre the design holds, or the default for a design of another cut).
TEST(Cli, CutRadialIsWrittenIntoTheDesignFile) {
  ScratchDir dir;
  // Starts from the default design's 41 lines, which end with "EOF ". The two lines added after it
  // are the radial centre, so the file has 43 lines, the number expected of the written ones.
  std::vector<std::string> radial = cli_testing::DefaultDesignLines(dir);
  radial[1] = "RAD";
  radial[2] = "RADIALCUT";
  radial.insert(radial.end(), {" 30", " 70"});
  cli_testing::PutDesign(dir, "rad.kv3", radial);
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, 1, "TWO", "two.kv3"));
  // With one design the file goes straight into the output folder. With several, each design gets
  // a subfolder named after its input file, and the file in it is named after the sail: rad.kv3
  // with the sail RAD gives many/rad/RAD.kv3.
  const struct {
    std::string args;
    std::vector<std::pair<std::string, std::string>> files;  // written, its centre lines
  } runs[] = {
      {"--cut radial --only design --out one", {{"one/Newsail.kv3", " 50"}}},
      {"rad.kv3 --only design --out own", {{"own/RAD.kv3", " 30"}}},
      {"rad.kv3 two.kv3 --cut Radial --only design --out many",
       {{"many/rad/RAD.kv3", " 30"}, {"many/two/TWO.kv3", " 50"}}},
  };
  for (const auto& run : runs) {
    const CommandResult r = Cli(dir, run.args);
    // Only a usage error is ruled out here. What the run has to achieve is checked on the files it
    // wrote.
    EXPECT_NE(r.status, cli::kExitUsage) << run.args << ": " << r.err;
    for (const auto& [file, height] : run.files) {
      ASSERT_TRUE(fs::exists(dir / file)) << run.args << ": " << file << "\n" << r.err;
      const std::vector<std::string> lines = CrLfLines(ReadFile(dir / file));
      ASSERT_EQ(lines.size(), 43u) << file;
      EXPECT_EQ(lines[2], "RADIALCUT") << file;
      EXPECT_EQ(lines[40], "EOF ") << file;
      EXPECT_EQ(lines[41], height) << file;
      // The table holds the first centre line only and the second follows from it: " 30" goes with
      // " 70" from rad.kv3, and the default centre is " 50" twice.
      EXPECT_EQ(lines[42], height == " 30" ? " 70" : " 50") << file;
    }
  }
}

// --version, wherever it stands, prints the project's version alone and runs no job.
TEST(Cli, VersionIsTheProjectsAndRunsNoJob) {
  ScratchDir dir;
  // design.kv3 does not exist in the scratch folder. A run that tried to read it would end with
  // status 2, so status 0 shows that --version is answered before any input is opened.
  for (const char* args : {"--version", "--json --version", "design.kv3 --out there --version"}) {
    const CommandResult r = Cli(dir, args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    EXPECT_EQ(r.out, std::string("korvane-cli ") + KORVANE_PROJECT_VERSION + "\n") << args;
    EXPECT_EQ(r.err, "") << args;
  }
  // Neither the default folder nor the one named by --out may appear.
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
  EXPECT_FALSE(fs::exists(dir.path() / "there"));
  EXPECT_NE(Cli(dir, "--help").out.find("--version"), std::string::npos);
}

// An ordinary file stands where the folder should be, once at the path itself and once as its
// parent. Both give status 1, the status for output that fails, and not 2 as for bad usage or
// unreadable input.
TEST(Cli, OutputFolderThatCannotBeCreated) {
  ScratchDir dir;
  std::ofstream(dir / "blocker") << "a file";
  for (const char* out : {"blocker", "blocker/sub"}) {
    const CommandResult r = Cli(dir, std::string("--out ") + out);
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_NE(r.err.find("korvane-cli: cannot create the output folder"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(ReadFile(dir / "blocker"), "a file");
}

// Two writers are stopped in different ways, one by a folder with its file's name and one by a
// read-only file. Both must give the same access message, each under its own SUB name, and the run
// must go on with the files after them.
TEST(Cli, FilesThatCannotBeWrittenAreReportedAndTheOthersWritten) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "out/Newsail.sp4");  // a folder in the way
  std::ofstream(dir / "out/Newsail.xyz") << "old";
  fs::permissions(dir.path() / "out/Newsail.xyz", fs::perms::owner_read);
  const CommandResult r = Cli(dir, "--json");
  // The status is 1, yet the JSON is still printed, and its Files list must leave out the two
  // files that failed.
  EXPECT_EQ(r.status, 1);
  const std::string access = "Trying to write over a Read Only File or an invalid Path\n";
  EXPECT_NE(r.err.find("Korvane 2000  Demo : SUB ePanelXY: " + access), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Korvane 2000  Demo : SUB eCarlson: " + access), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "out/Newsail.xyz"), "old");
  const auto f = JsonFields(dir, r.out);
  EXPECT_EQ(f.at("Files").find("xyz"), std::string::npos);
  // Looked up by its full name, since Patches.sp4 has the same extension and is a different file.
  EXPECT_EQ(f.at("Files").find("Newsail.sp4"), std::string::npos);
  EXPECT_NE(f.at("Files").find("out/Newsail.WRL"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.path() / "out/Newsail.WRL"));
}

// The output folder is nested on purpose. Taken as a path, inner/out/sub/../../Escape would be
// inner/Escape, so the listing of inner would show a file that got out. With each slash replaced
// by an underscore, the name becomes sub_.._.._Escape and stays in inner/out.
TEST(Cli, SailNamesNeverLeaveTheOutputFolder) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, 1, "sub/../../Escape", "Escape.kv3"));
  const CommandResult r = Cli(dir, "Escape.kv3 --out inner/out");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("warning: the sail name holds a folder separator"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir.path() / "inner/out/sub_.._.._Escape.kv3"));
  EXPECT_EQ(FilesIn(dir.path() / "inner"), std::vector<std::string>{"out"});
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"Escape.kv3", "base", "inner"}));
}

TEST(Cli, SailNameWithAPointNamesTheFilesAsTheSaveCommandsDo) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, 1, "Main.sail", "d.kv3"));
  const CommandResult r = Cli(dir, "d.kv3 --json");
  ASSERT_EQ(r.status, 0) << r.err;
  // The design file keeps the whole name; the panel save cuts it at the point, and the later
  // saves offer the name it left.
  EXPECT_TRUE(fs::exists(dir.path() / "out/Main.sail.kv3"));
  EXPECT_TRUE(fs::exists(dir.path() / "out/Main_Panel01.DXF"));
  EXPECT_TRUE(fs::exists(dir.path() / "out/Main.xyz"));
  EXPECT_TRUE(fs::exists(dir.path() / "out/Main.WRL"));
  // The JSON shows the name as the saves left it, so it holds "Main" although the design file was
  // written under the whole name.
  EXPECT_EQ(JsonFields(dir, r.out).at("SailName"), "\"Main\"");
}

// A radial design whose clew is higher than its throat has no sections: the message and the
// error line say why, and only the design file is written.
TEST(Cli, ARadialCutWithNoSectionsSaysWhy) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(
      DefaultDesignWith(dir, {{7, "2000"}, {9, "4000"}, {10, "5000"}, {11, "0"}}, "Steep.kv3"));
  // Index 11 is the gaff length, and 0 makes the sail three-sided. The cut comes from the command
  // line.
  const CommandResult r = Cli(dir, "Steep.kv3 --cut radial");
  EXPECT_EQ(r.status, cli::kExitLayoutFailed) << r.err;
  EXPECT_NE(r.err.find("No radial sections"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("korvane-cli: error: the radial cut found no sections: the clew is not lower than the "
                       "throat and the peak; no panel file written\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir / "out/Newsail_Panel01.DXF"));
}

// The JSON list and the warning have to agree in both directions: an empty list means no warning,
// and each panel in the list is named in the warning line. Which cuts have such panels is left
// open here.
TEST(Cli, PanelsWiderThanTheClothAreListedInJsonAndWarnedOnStandardError) {
  ScratchDir dir;
  // The narrowest cloth the rules allow for this diagonal.
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, 38, " 116", "Narrow.kv3"));
  for (const char* cut : {"crosscut", "twistfoot", "vertical"}) {
    const CommandResult r = Cli(dir, std::string("Narrow.kv3 --json --cut ") + cut);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string wide = JsonFields(dir, r.out).at("PanelsWiderThanCloth");
    const std::size_t warning =
        r.err.find("korvane-cli: warning: panels outside the cloth (0 to 116 mm across the roll): ");
    if (wide == "[]") {
      EXPECT_EQ(warning, std::string::npos) << cut << ": " << r.err;
      continue;
    }
    // Each listed panel is named in the warning, numbered as its file.
    ASSERT_NE(warning, std::string::npos) << cut << ": " << r.err;
    // Cut down to the one warning line, so that a number in another message cannot stand in for a
    // missing panel.
    const std::string line = r.err.substr(warning, r.err.find('\n', warning) - warning);
    for (std::size_t p = wide.find("\"Panel\": "); p != std::string::npos;
         p = wide.find("\"Panel\": ", p + 1)) {
      // The key with its quotes, colon and space is 9 characters long, so the number starts at p +
      // 9. stoi stops at the first character after the digits.
      const int panel = std::stoi(wide.substr(p + 9));
      // The space before the number keeps panels apart: " 3 by " is not found in " 13 by ".
      EXPECT_NE(line.find(" " + std::to_string(panel) + " by "), std::string::npos) << line;
    }
  }
}

// The largest coordinate (group codes 10, 20, 30) of a DXF file.
double LargestDxfCoordinate(const fs::path& file) {
  // A DXF file alternates a line with a group code and a line with its value. Codes may be padded
  // with spaces, which are removed before comparing. The size counts without its sign: a code of
  // 10 followed by -42.5 gives 42.5. A file with no such code gives 0.
  const auto lines = CrLfLines(ReadFile(file));
  double largest = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string code = lines[i];
    code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
    if (code == "10" || code == "20" || code == "30")
      largest = std::max(largest, std::fabs(std::stod(lines[i + 1])));
  }
  return largest;
}

// Index 18 holds the round position. 32767 is far beyond what the input box takes, so it is
// brought to 65 before the layout. The panels must then stay smaller than the sail's diagonal of
// 5750 in each coordinate.
TEST(Cli, ARoundPositionFromTheDesignFileIsHeldSoThePanelsKeepTheSailsSize) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, 18, " 32767", "Far.kv3"));  // the luff round position
  const CommandResult r = Cli(dir, "Far.kv3 --json");
  ASSERT_EQ(r.status, 0) << r.err;
  // The design written holds the position the box holds.
  EXPECT_EQ(CrLfLines(ReadFile(dir / "out/Newsail.kv3")).at(18), " 65");
  const int panels = std::stoi(JsonFields(dir, r.out).at("PanelCount"));
  ASSERT_GT(panels, 0);
  for (int n = 1; n <= panels; ++n) {
    const fs::path file = dir / ("out/Newsail_Panel" + FormatPattern(n, "00") + ".DXF");
    EXPECT_LT(LargestDxfCoordinate(file), 5750) << file;  // the sail's diagonal
  }
}

// A twist-foot sail with a gaff of 14 m on a 3 m luff: 153 mm cloth asks for more panels than the
// layout makes.
const DesignLines kLongGaff = {
    {7, " 3111"}, {9, " 5024"}, {10, " 3419"}, {11, " 14066"}, {12, " .20943951023932"}, {38, " 153"}};

// Runs the failing design first and then the design file that run wrote. The second run proves
// that the width put into the file really works, and not only that the message names one.
TEST(Cli, TooManyPanelsFailsAndWritesOnlyTheDesignWithAWidthThatLaysTheSailOut) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, kLongGaff, "Long.kv3"));
  const CommandResult r = Cli(dir, "Long.kv3 --json");
  // A layout that fails has status 3 and still prints its JSON, with no panels, no problems and a
  // null cloth plan. The design file is the one file written.
  EXPECT_EQ(r.status, 3);
  const auto f = JsonFields(dir, r.out);
  EXPECT_EQ(f.at("Status"), "\"failed\"");
  EXPECT_EQ(f.at("PanelCount"), "0");
  EXPECT_EQ(f.at("Problems"), "[]");
  EXPECT_EQ(f.at("Files"), "[\"out/Newsail.kv3\"]");
  EXPECT_EQ(f.at("ClothPlan"), "null");
  EXPECT_EQ(FilesIn(dir.path() / "out"), std::vector<std::string>{"Newsail.kv3"});
  // The width put back, as the desktop program puts it into the box: wider, and in the file.
  const int width = std::stoi(f.at("ClothWidth"));
  EXPECT_GT(width, 153);
  EXPECT_EQ(CrLfLines(ReadFile(dir / "out/Newsail.kv3"))[38], NumberText(width));
  // One line, in place of the desktop's message box.
  EXPECT_EQ(r.err,
            "korvane-cli: error: too many panels (seam index 71) with a 153 mm cloth; no panel file "
            "written; a " +
                std::to_string(width) + " mm cloth lays the sail out and is written into the design file\n");

  // The design as written lays the sail out.
  const CommandResult again = Cli(dir, "out/Newsail.kv3 --json --out again");
  EXPECT_EQ(again.status, 0) << again.err;
  const auto g = JsonFields(dir, again.out);
  // The wider cloth may still leave panel problems, so only "failed" is ruled out.
  EXPECT_NE(g.at("Status"), "\"failed\"");
  EXPECT_GT(std::stoi(g.at("PanelCount")), 0);
  // The second run keeps the width it was given and does not widen it again.
  EXPECT_EQ(g.at("ClothWidth"), std::to_string(width));
}

// The counterpart of the test above: when no width up to the limit helps, the message says so and
// the design file keeps the 155 it came with. The summary is still printed, with 0 panels.
TEST(Cli, TooManyPanelsWithNoWidthThatLaysTheSailOutSaysSo) {
  ScratchDir dir;
  // A three-sided sail whose leech leans back beyond its foot: its vertical lines never reach the
  // tack, on any cloth.
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(
      dir,
      {{7, " 1887"}, {9, " 3110"}, {10, " 4590"}, {11, " 9297"}, {12, " .855211333477221"}, {38, " 155"}},
      "Lean.kv3"));
  const CommandResult r = Cli(dir, "Lean.kv3 --cut vertical");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "korvane-cli: error: too many panels (seam index 71) with a 155 mm cloth; no panel file "
            "written; no cloth width up to 933 mm lays the sail out\n");
  EXPECT_EQ(FilesIn(dir.path() / "out"), std::vector<std::string>{"Newsail.kv3"});
  EXPECT_EQ(CrLfLines(ReadFile(dir / "out/Newsail.kv3"))[38], " 155");
  EXPECT_NE(r.out.find("Panels:        0\n"), std::string::npos) << r.out;
}

// The warning lines of standard error that name each kind of problem.
const std::map<std::string, std::vector<std::string>> kWarningOfKind = {
    {"\"width\"", {"panels outside the cloth"}},
    {"\"crossing\"", {"panels whose outline crosses itself"}},
    {"\"area\"", {"panels whose developed area differs"}},
};

// The narrowest cloth the rules allow leaves the first twist-foot panel of the default sail too
// wide for its cloth.
TEST(Cli, PanelProblemsAreListedAndFailTheRunOnlyWithStrict) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, 38, " 116", "Narrow.kv3"));
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "--strict" : "without --strict");
    // Each pass writes into its own folder, since the file count at the end must hold for one run
    // alone.
    const std::string out = strict ? "strict" : "plain";
    const CommandResult r =
        Cli(dir, "Narrow.kv3 --cut twistfoot --json --out " + out + (strict ? " --strict" : ""));
    // --strict changes the exit status, from 0 to 3, and nothing else checked here: Status, the
    // problems, the warnings and the files are the same in both passes.
    EXPECT_EQ(r.status, strict ? 3 : 0) << r.err;
    const auto f = JsonFields(dir, r.out, nullptr, true);
    EXPECT_EQ(f.at("Status"), "\"problems\"");
    const auto problems = JsonItems(f, "Problems");
    const auto wide = JsonItems(f, "PanelsWiderThanCloth");
    // Needed before the loop, which would check nothing if the list were empty.
    ASSERT_FALSE(wide.empty());
    // Every panel too wide is a width problem of at least its excess.
    for (const auto& w : wide) {
      // A panel can have problems of several kinds, so the match is on panel and kind together.
      // The kind is JSON text and keeps its quotes.
      const auto same = std::find_if(problems.begin(), problems.end(), [&w](const auto& p) {
        return p.at("Panel") == w.at("Panel") && p.at("Kind") == "\"width\"";
      });
      ASSERT_NE(same, problems.end()) << "panel " << w.at("Panel");
      EXPECT_GE(std::stod(same->at("Amount")), std::stod(w.at("Excess")) - 1e-9);
    }
    // Every problem is warned, its panel named in the line of its kind.
    const auto warnings = Lines(r.err);
    for (const auto& p : problems) {
      const std::string panel = p.at("Panel");
      const bool named = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
        // at() throws for a kind that kWarningOfKind lacks, so a new kind of problem has to be
        // given its warning text there.
        for (const std::string& head : kWarningOfKind.at(p.at("Kind"))) {
          const std::string prefix = "korvane-cli: warning: " + head;
          if (line.rfind(prefix, 0) != 0) continue;
          // The search for ": " starts after the prefix because "korvane-cli: warning: " already
          // holds two of them. The panel list begins behind the one that is found.
          const std::size_t list = line.find(": ", prefix.size());
          if (list == std::string::npos) continue;
          // The added space gives the first panel the same left edge as the later ones. Panel 1 is
          // looked for as " 1 " and so is not found in " 11 ".
          const std::string names = " " + line.substr(list + 2);
          for (const char* sep : {" ", ", "}) {
            if (names.find((sep + panel + " ")) != std::string::npos) return true;
          }
        }
        return false;
      });
      EXPECT_TRUE(named) << "panel " << panel << " " << p.at("Kind") << " in\n" << r.err;
    }
    // The files are written all the same.
    const int panels = std::stoi(f.at("PanelCount"));
    ASSERT_GT(panels, 0);
    EXPECT_EQ(FilesIn(dir.path() / out).size(), static_cast<std::size_t>(panels + 11 + 9));
  }
}

// Every cut of the default sail, read back by the readers a loft and a viewer would use.
class CliCut : public ::testing::TestWithParam<const char*> {};

TEST_P(CliCut, EveryFileReadsBackAndTheDxfPanelsLieWithinTheCloth) {
  ScratchDir dir;
  const CommandResult r = Cli(dir, std::string("--cut ") + GetParam() + " --json --strict");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto f = JsonFields(dir, r.out);
  ASSERT_EQ(f.at("PanelsWiderThanCloth"), "[]");
  EXPECT_EQ(f.at("Status"), "\"ok\"");
  EXPECT_EQ(f.at("Problems"), "[]");
  const int panels = std::stoi(f.at("PanelCount"));
  ASSERT_GT(panels, 0);

  // The panel paths are relative, so the command below first changes into the scratch folder. The
  // cloth width is a bare number in the JSON text and goes onto the command line as it is.
  std::string command =
      "/usr/bin/python3 " + Quoted(kTests + "/output/dxf_check.py") + " " + f.at("ClothWidth");
  for (int n = 1; n <= panels; ++n) command += " out/Newsail_Panel" + FormatPattern(n, "00") + ".DXF";
  const CommandResult dxf = RunCommand("cd " + Quoted(dir.path().string()) + " && " + command, dir);
  EXPECT_EQ(dxf.status, 0) << dxf.out << dxf.err;
  // The script prints a line for each panel, so the count shows that every file was read and none
  // skipped.
  EXPECT_EQ(std::count(dxf.out.begin(), dxf.out.end(), '\n'), panels) << dxf.out;

  const CommandResult cutting = RunCommand(
      "/usr/bin/python3 " + Quoted(kTests + "/output/cutting_files_check.py") + " " + std::to_string(panels) +
          " " + Quoted(dir / "out/Newsail.xyz") + " " + Quoted(dir / "out/Newsail.sp4"),
      dir);
  EXPECT_EQ(cutting.status, 0) << cutting.out << cutting.err;

  const CommandResult vrml =
      RunCommand("tovrmlx3d " + Quoted(dir / "out/Newsail.WRL") + " --encoding=xml", dir);
  EXPECT_EQ(vrml.status, 0);
  EXPECT_EQ(vrml.err, "");
  // In the converted XML each panel is a Shape element. Counting the opening tags gives the number
  // of panels in the scene.
  std::size_t shapes = 0;
  for (std::size_t p = vrml.out.find("<Shape"); p != std::string::npos; p = vrml.out.find("<Shape", p + 1)) {
    ++shapes;
  }
  EXPECT_EQ(shapes, static_cast<std::size_t>(panels));
}

// The cloth plan in the JSON adds up, the summary says the same, and its cutting files read back
// as the plan says: every panel once, within the roll.
TEST_P(CliCut, TheClothPlanAddsUpAndItsFilesReadBack) {
  ScratchDir dir;
  const CommandResult r = Cli(dir, std::string("--cut ") + GetParam() + " --json");
  ASSERT_EQ(r.status, 0) << r.err;
  // Asked for with items, which is what gives the plan's own fields and its panels as keys:
  // "ClothPlan/RollLength" and "ClothPlan/Panels/0/Start".
  const auto f = JsonFields(dir, r.out, nullptr, true);
  const int panels = std::stoi(f.at("PanelCount"));
  const double width = std::stod(f.at("ClothWidth"));
  const auto number = [&](const std::string& key) { return std::stod(f.at("ClothPlan/" + key)); };
  const double roll = number("RollLength"), area = number("PanelArea");
  EXPECT_EQ(number("Gap"), 10);
  // The lower bound is the roll length with no waste at all, the panels' area over the cloth's
  // width: 16,000,000 mm2 on 890 mm cloth needs at least 17,978 mm. On a roll of 20,000 mm the
  // yield is 16,000,000 / 17,800,000, about 0.9. The roll can never be shorter than the bound, so
  // the yield stays at or below 1.
  EXPECT_NEAR(number("LowerBound"), area / width, 1e-6);
  EXPECT_NEAR(number("Yield"), area / (roll * width), 1e-12);
  EXPECT_GE(roll, number("LowerBound"));

  const auto placed = JsonItems(f, "ClothPlan/Panels");
  ASSERT_EQ(placed.size(), static_cast<std::size_t>(panels));
  double sum = 0;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const auto& p = placed[k];
    // The plan lists the panels by number, from 1, without gaps or repeats, whatever their place
    // along the roll.
    EXPECT_EQ(p.at("Panel"), std::to_string(k + 1));
    EXPECT_TRUE(p.at("Turned") == "true" || p.at("Turned") == "false") << p.at("Turned");
    for (const char* key : {"OffsetX", "OffsetY"}) EXPECT_NO_THROW(std::stod(p.at(key))) << key;
    const double start = std::stod(p.at("Start")), length = std::stod(p.at("Length"));
    EXPECT_GE(start, 0);
    // Start and Length run along the roll and Width across it. The small allowances take up
    // rounding in the figures.
    EXPECT_LE(start + length, roll + 1e-6) << "panel " << k + 1;
    EXPECT_LE(std::stod(p.at("Width")), width + 0.05) << "panel " << k + 1;
    EXPECT_EQ(p.at("Fits"), "true");
    EXPECT_GT(std::stod(p.at("Area")), 0);
    sum += std::stod(p.at("Area"));
  }
  // The allowance grows with the area, a millionth of it, since a fixed one would not suit sums of
  // millions of square millimetres.
  EXPECT_NEAR(sum, area, 1e-6 * area);

  const CommandResult files = RunCommand(
      "/usr/bin/python3 " + Quoted(kTests + "/output/cloth_plan_check.py") + " " +
          Quoted(dir / "out/Newsail-cloth.dxf") + " " + Quoted(dir / "out/Newsail-cloth.svg") + " " +
          std::to_string(panels) + " " + f.at("ClothWidth") + " " + f.at("ClothPlan/RollLength"),
      dir);
  EXPECT_EQ(files.status, 0) << files.out << files.err;

  // A second run with the same cut, this time without --json, gives the summary to compare. It
  // writes into another folder, so the files checked above are not touched.
  const CommandResult summary = Cli(dir, std::string("--cut ") + GetParam() + " --out again");
  ASSERT_EQ(summary.status, 0) << summary.err;
  // The spaces around the number come from the pattern " 0 ", which also rounds to whole
  // millimetres. That is why the label has two spaces and "mm" follows directly.
  EXPECT_NE(summary.out.find("\nRoll length:  " + FormatPattern(roll, " 0 ") + "mm of " + f.at("ClothWidth") +
                             " mm cloth (at least" + FormatPattern(number("LowerBound"), " 0 ") + "mm)\n"),
            std::string::npos)
      << summary.out;
  // The yield is a share of 1 in the JSON and a percentage with one decimal in the summary: 0.899
  // is printed as 89.9 %.
  EXPECT_NE(summary.out.find("\nYield:        " + FormatPattern(100 * number("Yield"), " 0.0 ") + "%\n"),
            std::string::npos)
      << summary.out;
}

// The strings are passed to --cut as they stand, so a further cut is covered by both tests once
// its option name is added here.
INSTANTIATE_TEST_SUITE_P(EachCut, CliCut, ::testing::Values("crosscut", "twistfoot", "vertical", "radial"));

}  // namespace
}  // namespace korvane
