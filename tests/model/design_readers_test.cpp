// What the three design-file readers (the ".kv3" reader, the ".kv4" import and the mould load)
// share: the limits on a file and a line, and the warnings for a file that reads as a design but
// does not look like one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/design_file.h"
#include "model/design_import.h"
#include "model/endless_line.h"
#include "platform/headless/recording_notifier.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Puts the same inputs through three readers by way of a table that gives each one a common
// signature, an acceptable file and its message title. The limit tests loop over that table with
// streams and with files on disk, and check that a refusal gives exactly one message. The warning
// tests call the readers directly: they replace lines of an acceptable text or cut it short, then
// compare the warning list with the expected one. A row added to kReaders is therefore put through
// all the limit tests.
const std::string kFixtures = KORVANE_FIXTURES;

std::unique_ptr<SailDesign> DefaultDesign() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  return d;
}

// Undoes Join: getline takes off the LF and the CR is removed here. A line end at the very end
// adds no empty line, so Join(Lines(t)) gives back a CR LF text that ends with a line end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

// The last line gets a line end too, so joined text never ends in the middle of a line.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::string DefaultDesignText() {
  return DesignFileText(*DefaultDesign());
}

std::string Kv4Text() {
  // Binary mode keeps the CR LF pairs as they are in the file on every platform.
  std::ifstream in(kFixtures + "/layout_b_2000.kv4", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One reader over a stream and over a path, the file it takes, and its message title.
struct Reader {
  const char* name;
  // The readers are overloaded for stream and path, and the mould load is called without a warning
  // list, so the small functions below bring them all to these two signatures.
  bool (*fromStream)(SailDesign&, std::istream&, Notifier&, InputWarnings*);
  bool (*fromPath)(SailDesign&, const std::string&, Notifier&, InputWarnings*);
  // Called when a test needs the text, so no fixture is read and no design is built while the
  // static table is being set up.
  std::function<std::string()> goodFile;
  std::string title;
};

// The warning list is ignored here; the parameter is only there to fit the table.
bool MouldFromStream(SailDesign& d, std::istream& in, Notifier& n, InputWarnings*) {
  return ReadMouldFile(d, in, n);
}
bool MouldFromPath(SailDesign& d, const std::string& path, Notifier& n, InputWarnings*) {
  return ReadMouldFile(d, path, n);
}
bool Kv3FromStream(SailDesign& d, std::istream& in, Notifier& n, InputWarnings* w) {
  return ReadDataFile(d, in, n, w);
}
bool Kv3FromPath(SailDesign& d, const std::string& path, Notifier& n, InputWarnings* w) {
  return ReadDataFile(d, path, n, w);
}
bool Kv4FromStream(SailDesign& d, std::istream& in, Notifier& n, InputWarnings* w) {
  return ImportDataFile(d, in, n, w);
}
bool Kv4FromPath(SailDesign& d, const std::string& path, Notifier& n, InputWarnings* w) {
  return ImportDataFile(d, path, n, w);
}

const Reader kReaders[] = {
    {"design file", &Kv3FromStream, &Kv3FromPath, &DefaultDesignText,
     "Korvane 2000  Demo : Reading data file"},
    {"import", &Kv4FromStream, &Kv4FromPath, &Kv4Text,
     "Korvane 2000  Demo : Reading data Korvane 2000  Demo"},
    {"mould", &MouldFromStream, &MouldFromPath, &DefaultDesignText,
     "Korvane 2000  Demo : Reading mould data file"},
};

// The number is spelled out, so a change of kDesignLineByteLimit makes these tests fail until the
// expected messages are changed with it.
const std::string kLineTooLong = "Line too long: line 2 holds more than 65536 characters";

// Pins the limit from both sides: 65536 characters pass and 65537 are refused.
TEST(DesignReaders, EveryReaderRefusesALineBeyondTheLimitAndNamesIt) {
  for (const Reader& r : kReaders) {
    // Exactly at the limit: still a line (the sail name, or a line the mould load skips).
    std::vector<std::string> lines = Lines(r.goodFile());
    lines[1] = std::string(kDesignLineByteLimit, 'N');
    auto d = DefaultDesign();
    RecordingNotifier n;
    std::istringstream atLimit(Join(lines));
    EXPECT_TRUE(r.fromStream(*d, atLimit, n, nullptr)) << r.name;
    EXPECT_TRUE(n.messages.empty()) << r.name;

    // One more, with or without its line end: refused, the message naming the line.
    lines[1] += "N";
    for (const std::string& text : {Join(lines), "header\r\n" + lines[1]}) {
      // Set again for each text, because the read at the limit stored the long name. Where the
      // refused line is itself the sail name, "old" shows that its first 65536 characters were not
      // stored either.
      d->SailName = "old";
      RecordingNotifier refused;
      std::istringstream in(text);
      EXPECT_FALSE(r.fromStream(*d, in, refused, nullptr)) << r.name;
      ASSERT_EQ(refused.messages.size(), 1u) << r.name;
      EXPECT_EQ(refused.messages[0].text, kLineTooLong) << r.name;
      EXPECT_EQ(refused.messages[0].title, r.title) << r.name;
      EXPECT_EQ(d->SailName, "old") << r.name;
      EXPECT_EQ(refused.pointers.back().pointer, Pointer::Default) << r.name;
    }
  }
}

// Each line stays under the line limit, so only the total can cause the refusal. With CR LF a line
// takes 60002 bytes: 17 lines make 1020034, still within 1048576, and 18 make 1080036. The mould
// load gives the same line number, so lines it has no use for count as well.
TEST(DesignReaders, AnInputBeyondTheFileLimitIsRefusedAtTheLineThatPassesIt) {
  // Lines of 60000 characters and CR LF: the 18th ends beyond 1 MiB.
  const std::vector<std::string> lines(41, std::string(60000, 'w'));
  for (const Reader& r : kReaders) {
    auto d = DefaultDesign();
    RecordingNotifier n;
    std::istringstream in(Join(lines));
    EXPECT_FALSE(r.fromStream(*d, in, n, nullptr)) << r.name;
    ASSERT_EQ(n.messages.size(), 1u) << r.name;
    EXPECT_EQ(n.messages[0].text, "File too large: more than 1048576 bytes up to line 18") << r.name;
    EXPECT_EQ(n.messages[0].title, r.title) << r.name;
  }
}

using testing::EndlessLine;

TEST(DesignReaders, AnEndlessLineStopsAtTheLimitWithoutBeingRead) {
  for (const Reader& r : kReaders) {
    EndlessLine source('7');
    std::istream in(&source);
    auto d = DefaultDesign();
    RecordingNotifier n;
    EXPECT_FALSE(r.fromStream(*d, in, n, nullptr)) << r.name;
    ASSERT_EQ(n.messages.size(), 1u) << r.name;
    EXPECT_EQ(n.messages[0].text, "Line too long: line 1 holds more than 65536 characters") << r.name;
    // The source hands out blocks of 4096 bytes. The limit takes 16 of them, and the one byte more
    // that proves the line too long comes from a 17th, so 65536 + 4096 is the most a reader may
    // draw.
    EXPECT_LE(source.served, kDesignLineByteLimit + 4096) << r.name;
  }
}

// Gives each test a folder of its own, named after the test and the process id, so that test
// processes running side by side do not delete each other's files.
class DesignReadersOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("korvane_design_readers_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The overload with an error code does not throw, so trouble in cleaning up does not turn into
    // a test failure.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(DesignReadersOnDisk, AFileBeyondTheLimitIsRefusedBeforeAnythingIsRead) {
  for (const Reader& r : kReaders) {
    // The file, then short lines up to the size wanted (the readers stop before them).
    const auto write = [&](const fs::path& p, std::size_t size) {
      std::string text = r.goodFile();
      // The 1 taken off leaves room for the LF, so the text lands on size exactly. With 1500 bytes
      // missing, the first round adds 999 + 1 and the second 499 + 1; with one byte missing, only
      // the LF is added.
      while (text.size() < size)
        text += std::string(std::min<std::size_t>(999, size - text.size() - 1), '#') + "\n";
      // Changes nothing after the loop, and cuts the text only if the good file was longer than
      // size to begin with.
      text.resize(size, '\n');
      std::ofstream(p, std::ios::binary) << text;
    };
    const fs::path atLimit = dir_ / "at_limit", over = dir_ / "over", huge = dir_ / "huge";
    write(atLimit, kDesignFileByteLimit);
    write(over, kDesignFileByteLimit + 1);
    std::ofstream(huge, std::ios::binary) << r.goodFile();
    // 3 GiB is 3221225472 bytes, more than a signed 32-bit number holds, so the size check and its
    // message need a wider type. The cast is needed for the same reason: 3 << 30 does not fit a
    // 32-bit int.
    fs::resize_file(huge, std::uintmax_t{3} << 30);  // sparse: no disk taken

    auto d = DefaultDesign();
    d->SailName = "old";
    d->Depth(1) = 77;
    RecordingNotifier n;
    EXPECT_TRUE(r.fromPath(*d, atLimit.string(), n, nullptr)) << r.name;
    EXPECT_TRUE(n.messages.empty()) << r.name;
    const struct {
      fs::path path;
      std::string size;
    } refused[] = {{over, "1048577"}, {huge, "3221225472"}};
    for (const auto& c : refused) {
      // The markers are set again because the accepted read above has replaced them.
      d->SailName = "old";
      d->Depth(1) = 77;
      RecordingNotifier m;
      EXPECT_FALSE(r.fromPath(*d, c.path.string(), m, nullptr)) << r.name;
      ASSERT_EQ(m.messages.size(), 1u) << r.name;
      EXPECT_EQ(m.messages[0].text,
                "File too large (" + c.size + " bytes, more than 1048576): " + c.path.string());
      EXPECT_EQ(m.messages[0].title, r.title);
      EXPECT_EQ(d->SailName, "old") << r.name;
      EXPECT_EQ(d->Depth(1), 77) << r.name;
      // The pointer changes twice even though the file is refused for its size alone.
      ASSERT_EQ(m.pointers.size(), 2u);
      EXPECT_EQ(m.pointers[1].pointer, Pointer::Default);
    }
  }
}

// The design file with some lines replaced (1-based) and the file cut after a number of lines.
std::string DesignWith(const std::vector<std::pair<int, std::string>>& replaced, std::size_t keep = 41) {
  std::vector<std::string> lines = Lines(DefaultDesignText());
  for (const auto& [line, text] : replaced) lines[static_cast<std::size_t>(line - 1)] = text;
  // The cut comes after the replacements, so a replaced line beyond keep is dropped again.
  lines.resize(keep);
  return Join(lines);
}

// The line is the first one missing, so a file of 20 lines gives 21. 41 is the line count of a
// design file; the import of layout B passes 28.
std::string EndsBefore(int line, int expected = 41) {
  return "line " + std::to_string(line) + ": the file ends before this line (" + std::to_string(expected) +
         " lines expected); the lines from here read as empty texts and zeros";
}

TEST(DesignFileWarnings, NameTheFirstLineOfEachKindAndLeaveTheReadingAsItIs) {
  const struct {
    const char* what;
    std::string text;
    InputWarnings warnings;
  } cases[] = {
      {"a design file", DesignWith({}), {}},
      {"LF line ends",
       [] {
         std::string t = DefaultDesignText();
         std::erase(t, '\r');
         return t;
       }(),
       {}},
      {"numbers with units, commas and blanks, any text in text and keyword lines",
       DesignWith({{1, "junk"}, {2, "x"}, {7, ""}, {8, "4550 mm"}, {9, "0,05"}, {10, " - 5750"}, {26, "?"}}),
       {}},
      {"tabs and CR", DesignWith({{2, "New\tsail\r"}, {8, "\t4550"}}), {}},
      {"20 lines", DesignWith({}, 20), {EndsBefore(21)}},
      {"20 lines and an empty one",
       DesignWith({}, 20) + "\r\n",
       {"line 21: no number where a number belongs, read as 0", EndsBefore(22)}},
      {"nothing", "", {EndsBefore(1)}},
      {"one line without a number",
       DesignWith({{30, "abc"}}),
       {"line 30: no number where a number belongs, read as 0"}},
      {"three lines without a number",
       DesignWith({{8, "abc"}, {10, ""}, {40, "- ."}}),
       {"line 8 and 2 more lines: no number where a number belongs, read as 0"}},
      {"control characters",
       DesignWith({{3, std::string("TWIST\0FOOTCUT", 13)}, {2, "New\x1b[2Jsail"}}),
       {"line 2 and 1 more line: bytes that are not text (control characters)"}},
      {"DEL", DesignWith({{39, " 890\x7f"}}), {"line 39: bytes that are not text (control characters)"}},
      {"every kind, first line first",
       DesignWith({{9, "\x01 .05"}, {8, "x"}}, 30),
       {"line 8: no number where a number belongs, read as 0",
        "line 9: bytes that are not text (control characters)", EndsBefore(31)}},
  };
  for (const auto& c : cases) {
    auto withWarnings = DefaultDesign(), without = DefaultDesign();
    // A successful read must replace this entry, not add to it.
    InputWarnings warnings = {"left from before"};
    RecordingNotifier n;
    // Each read uses up its stream, so the second one needs its own.
    std::istringstream in(c.text), again(c.text);
    ASSERT_TRUE(ReadDataFile(*withWarnings, in, n, &warnings)) << c.what;
    ASSERT_TRUE(ReadDataFile(*without, again, n)) << c.what;
    EXPECT_EQ(warnings, c.warnings) << c.what;
    EXPECT_TRUE(n.messages.empty()) << c.what;  // warnings are no messages
    // Comparing the two designs as written text shows that asking for warnings changes nothing in
    // what is read.
    EXPECT_EQ(DesignFileText(*withWarnings), DesignFileText(*without)) << c.what;
  }
}

TEST(DesignFileWarnings, TheImportCountsTheLinesOfItsLayout) {
  std::vector<std::string> kv4 = Lines(Kv4Text());
  kv4[4] = "six hundred";  // the luff length
  kv4.resize(10);
  InputWarnings warnings;
  RecordingNotifier n;
  auto d = DefaultDesign();
  std::istringstream in(Join(kv4));
  ASSERT_TRUE(ImportDataFile(*d, in, n, &warnings));
  EXPECT_EQ(warnings,
            (InputWarnings{"line 5: no number where a number belongs, read as 0", EndsBefore(11, 28)}));
  // Both fixtures hold every line of their layout (B) and more, or exactly theirs (A).
  for (const char* file : {"/layout_a_1998.kv4", "/layout_b_2000.kv4"}) {
    // The list still holds the warnings from above at first, so it comes out empty only if the
    // read clears it.
    ASSERT_TRUE(ImportDataFile(*d, kFixtures + file, n, &warnings)) << file;
    EXPECT_EQ(warnings, InputWarnings{}) << file;
  }
}

TEST(DesignFileWarnings, AFailedReadLeavesTheWarningsAlone) {
  InputWarnings warnings = {"earlier"};
  RecordingNotifier n;
  auto d = DefaultDesign();
  std::istringstream in(DesignWith({{8, "abc"}, {19, "40000"}}, 30));  // LuffRoundPos overflows
  EXPECT_FALSE(ReadDataFile(*d, in, n, &warnings));
  EXPECT_EQ(warnings, InputWarnings{"earlier"});
}

}  // namespace
}  // namespace korvane
