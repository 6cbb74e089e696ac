// korvane-cli against what a user can feed it and where its output goes: design files beyond the
// readers' limits or not looking like one (input warnings, --strict), names and messages holding
// control characters or bytes that are not UTF-8, a standard output that cannot be written, and
// memory running out while the sheets are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/cli_test_support.h"
#include "output/writer_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using cli_testing::Cli;
using cli_testing::DefaultDesignLines;
using cli_testing::PutDesign;
using output::testing::CommandResult;
using output::testing::CrLfLines;
using output::testing::Quoted;
using output::testing::ReadFile;
using output::testing::RunCommand;
using output::testing::ScratchDir;

// One top-level field of a JSON text, re-encoded by Python's json module (which refuses a JSON
// text that is not valid UTF-8).
std::string JsonField(const ScratchDir& dir, const std::string& json, const std::string& field) {
  const std::string file = dir / ".json";
  std::ofstream(file, std::ios::binary) << json;
  const CommandResult r =
      RunCommand("/usr/bin/python3 -c " +
                     Quoted("import json,sys; print(json.dumps(json.load(open(sys.argv[1], "
                            "encoding='utf-8', errors='strict'))[sys.argv[2]]))") +
                     " " + Quoted(file) + " " + Quoted(field),
                 dir);
  EXPECT_EQ(r.status, 0) << r.err << json;
  return r.out.empty() ? r.out : r.out.substr(0, r.out.size() - 1);
}

const std::string kEndsBefore21 =
    "line 21: the file ends before this line (41 lines expected); the lines from here read as empty texts "
    "and zeros";

TEST(CliInput, DesignFilesBeyondTheLimitsAreRefusedWithTheReadersMessage) {
  ScratchDir dir;
  std::vector<std::string> lines = DefaultDesignLines(dir);
  lines[3] = std::string(70000, 'v');  // the vertical-cut name
  PutDesign(dir, "long.kv3", lines);
  PutDesign(dir, "long.kv4",
            {"Korvane 4 2000", "Gaffer", "CROSSCUT", "default_vertical", std::string(100000, '4')});
  std::ofstream(dir / "huge.kv3", std::ios::binary) << "Korvane\r\n";
  fs::resize_file(dir.path() / "huge.kv3", std::uintmax_t{3} << 30);  // sparse: no disk taken
  const struct {
    const char* file;
    std::string message;
  } cases[] = {
      {"long.kv3",
       "Korvane 2000  Demo : Reading data file: Line too long: line 4 holds more than 65536 characters"},
      {"long.kv4",
       "Korvane 2000  Demo : Reading data Korvane 2000  Demo: Line too long: line 5 holds more than "
       "65536 characters"},
      {"huge.kv3",
       "Korvane 2000  Demo : Reading data file: File too large (3221225472 bytes, more than 1048576): "
       "huge.kv3"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Cli(dir, std::string(c.file) + " --json");
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_FALSE(fs::exists(dir.path() / "out")) << c.file;
  }
}

TEST(CliInput, AFileThatDoesNotLookLikeADesignIsReadWithWarningsAndStrictFailsIt) {
  ScratchDir dir;
  const std::vector<std::string> good = DefaultDesignLines(dir);
  PutDesign(dir, "good.kv3", good);
  PutDesign(dir, "short.kv3", std::vector<std::string>(good.begin(), good.begin() + 20));
  std::vector<std::string> lines = good;
  lines[11] = "two thousand six hundred";  // the gaff length
  PutDesign(dir, "words.kv3", lines);
  lines = good;
  lines[2] = std::string("TWIST\0FOOTCUT", 13);
  lines[4] = "default\x01_coupe";
  PutDesign(dir, "binary.kv3", lines);
  const struct {
    const char* file;
    std::vector<std::string> warnings;
  } cases[] = {
      {"good.kv3", {}},
      {"short.kv3", {kEndsBefore21}},
      {"words.kv3", {"line 12: no number where a number belongs, read as 0"}},
      {"binary.kv3", {"line 3 and 1 more line: bytes that are not text (control characters)"}},
  };
  for (const auto& c : cases) {
    std::string expected = "[", onStderr;
    for (const std::string& w : c.warnings) {
      expected += (expected.size() > 1 ? ", \"" : "\"") + w + "\"";
      onStderr += "korvane-cli: warning: " + std::string(c.file) + ": " + w + "\n";
    }
    expected += "]";
    for (const bool strict : {false, true}) {
      fs::remove_all(dir.path() / "out");
      const CommandResult r = Cli(dir, std::string(c.file) + " --json" + (strict ? " --strict" : ""));
      EXPECT_EQ(r.status, strict && !c.warnings.empty() ? 2 : 0) << c.file << r.err;
      EXPECT_EQ(JsonField(dir, r.out, "InputWarnings"), expected) << c.file;
      // First on standard error, before anything the run says, each naming the file.
      EXPECT_EQ(r.err.substr(0, onStderr.size()), onStderr) << c.file;
      EXPECT_EQ(r.err.find("warning: " + std::string(c.file), onStderr.size()), std::string::npos) << r.err;
      // The same run with --strict: every file written all the same.
      EXPECT_TRUE(fs::exists(dir.path() / "out/Newsail-panels.pdf")) << c.file;
    }
  }
  const CommandResult summary = Cli(dir, "short.kv3 --strict");
  EXPECT_EQ(summary.status, 2);
  EXPECT_EQ(summary.out.rfind("Sail:          Newsail\n", 0), 0u) << summary.out;
  EXPECT_NE(Cli(dir, "--help").out.find("--strict"), std::string::npos);
}

// Every byte that could steer a terminal: below 32 but the line feed, 127, and the C1 controls
// (128 to 159) as UTF-8; and nothing that is not UTF-8.
std::string TerminalFault(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F)
      return "control byte " + std::to_string(c) + " at " + std::to_string(i);
    const std::size_t n = c < 0x80                 ? 1
                          : c >= 0xC2 && c <= 0xDF ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > text.size()) return "not UTF-8 at " + std::to_string(i);
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return "not UTF-8 at " + std::to_string(i);
    }
    if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
      return "C1 control at " + std::to_string(i);
    i += n;
  }
  return "";
}

TEST(CliInput, NamesAndMessagesReachTheTerminalEscaped) {
  ScratchDir dir;
  std::vector<std::string> lines = DefaultDesignLines(dir);
  // DEL, U+009B (a one-character CSI) as UTF-8 and as a Latin-1 byte, é in Latin-1 and UTF-8.
  const std::string name =
      "Evil\x7f\xc2\x9b"
      "31m\x9b"
      "2J\xe9t\xc3\xa9";
  lines[1] = name;
  PutDesign(dir, "odd.kv3", lines);
  const std::string shown = "Evil\\x7f\\x9b31m\\x9b2J\xc3\xa9t\xc3\xa9";

  const CommandResult summary = Cli(dir, "odd.kv3 --out first");
  ASSERT_EQ(summary.status, 0) << summary.err;
  EXPECT_EQ(summary.out.rfind("Sail:          " + shown + "\n", 0), 0u) << summary.out;
  EXPECT_NE(summary.err.find("odd.kv3: line 2: bytes that are not text"), std::string::npos) << summary.err;
  const CommandResult json = Cli(dir, "odd.kv3 --json --out second");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(JsonField(dir, json.out, "SailName"), "\"Evil\\u007f\\u009b31m\\u009b2J\\u00e9t\\u00e9\"");
  // A path from the command line, in the reader's message.
  const CommandResult missing = Cli(dir, Quoted("\x1b]0;title\x07missing.kv3"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "Korvane 2000  Demo : Reading data file: File not found: \\x1b]0;title\\x07missing.kv3\n");
  for (const CommandResult* r : {&summary, &json, &missing}) {
    EXPECT_EQ(TerminalFault(r->out), "") << r->out;
    EXPECT_EQ(TerminalFault(r->err), "") << r->err;
  }
}

TEST(CliInput, AStandardOutputThatCannotBeWrittenFailsTheRun) {
  ScratchDir dir;
  const struct {
    const char* args;
    const char* error;
  } cases[] = {
      {"--json >/dev/full", "No space left on device"},
      {">/dev/full", "No space left on device"},
      {"--help >/dev/full", "No space left on device"},
      {"--json >&-", "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir.path() / "out");
    const CommandResult r = Cli(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    const std::string last = "korvane-cli: cannot write the standard output: " + std::string(c.error) + "\n";
    ASSERT_GE(r.err.size(), last.size()) << c.args << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - last.size()), last) << c.args << r.err;
  }
  EXPECT_TRUE(fs::exists(dir.path() / "out/Newsail.kv3"));  // the files are written all the same
  // A design that cannot be read keeps its status: nothing was to be printed.
  EXPECT_EQ(Cli(dir, "missing.kv3 >/dev/full").status, 2);
}

TEST(CliInput, MemoryRunningOutWhileTheSheetsAreWrittenIsReportedNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than a limit would leave";
#else
  ScratchDir dir;
  // Fontconfig short of memory finds no font in the folders it scans and writes that into its
  // cache: the system's cache would then hold no font for every later program. These runs keep a
  // cache of their own.
  const fs::path fonts = dir.path() / "fonts.conf";
  std::ofstream(fonts)
      << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
         "<fontconfig>\n  <dir>/usr/share/fonts</dir>\n  <cachedir>"
      << (dir.path() / "fontconfig").string()
      << "</cachedir>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
         "</fontconfig>\n";
  // korvane-cli under a limit of its address space (the shell's ulimit -v, in KiB).
  const auto CliWithin = [&dir, &fonts](long kib, const std::string& args) {
    return RunCommand("cd " + Quoted(dir.path().string()) + " && ulimit -v " + std::to_string(kib) +
                          " && FONTCONFIG_FILE=" + Quoted(fonts.string()) + " exec " + Quoted(KORVANE_CLI) +
                          " " + args,
                      dir);
  };
  // The smallest limit a whole run needs, to 2 MiB.
  long fails = 16 * 1024, passes = 4096 * 1024;
  ASSERT_EQ(CliWithin(passes, "--out out").status, 0);
  while (passes - fails > 2048) {
    const long middle = (fails + passes) / 2;
    (CliWithin(middle, "--out out").status == 0 ? passes : fails) = middle;
  }
  // Below it, the run runs out at some step, often while Qt writes a PDF. Wherever the program
  // can catch it, it says so and fails the run; nothing it catches may end in an abort. (Qt's own
  // code does not check every allocation, so a crash inside it is not the program's to catch.)
  int reported = 0;
  for (long kib = passes - 2048; kib > passes - 48 * 1024; kib -= 4096) {
    fs::remove_all(dir.path() / "out");
    const CommandResult r = CliWithin(kib, "--out out");
    EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << kib << " KiB: " << r.err;
    const bool memory =
        r.err.find("bad_alloc") != std::string::npos || r.err.find("Out of memory") != std::string::npos;
    if (memory && r.status == 1) ++reported;
  }
  EXPECT_GT(reported, 0) << "no limit gave a run that reported running out of memory";
#endif
}

}  // namespace
}  // namespace korvane
