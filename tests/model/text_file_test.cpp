// Committing text files (refusals, replacing, failures) and reading their lines.
#include "model/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "model/endless_line.h"
#include "platform/headless/recording_notifier.h"

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
// Checks text files in both directions: committing a whole file to disk, and reading cleaned lines
// from a stream. The commit tests work in a folder of their own and look at the returned status,
// the target's content and the folder's entries, so a half-written target or a leftover temporary
// file shows. The reading tests use bytes in memory and compare the cleaned text, for the bounded
// reader also the byte count and the flags. This macro marks systems with sys/resource.h, where a
// write can be made to fail half way; elsewhere that test is left out.
#define KORVANE_HAVE_RLIMIT 1
#endif

namespace korvane {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("korvane_text_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // Gives the owner full rights on the folder first, since entries cannot be removed from a
    // folder that is not writable.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  // Returns an empty string for a missing file too, so a check for "" needs a second one that the
  // file exists.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
  }
  // The order of a directory_iterator is not specified, so the tests compare names only where a
  // single entry is expected and otherwise just the count.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }
  fs::path dir_;
};

TEST_F(TextFileTest, WritesANewFileAndReplacesAnOldOneLeavingNoTemporaryFile) {
  const fs::path p = dir_ / "sail.kv3";
  EXPECT_EQ(CommitTextFile(p.string(), "one\r\ntwo\r\n").status, WriteStatus::Ok);
  EXPECT_EQ(Slurp(p), "one\r\ntwo\r\n");
  EXPECT_EQ(CommitTextFile(p.string(), "three\r\n").status, WriteStatus::Ok);
  EXPECT_EQ(Slurp(p), "three\r\n");
  EXPECT_EQ(CommitTextFile(p.string(), "").status, WriteStatus::Ok);
  EXPECT_EQ(Slurp(p), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"sail.kv3"});
}

// The name has 254 characters, and common file systems allow 255. A temporary name made by adding
// a suffix of two or more characters would be refused, so it has to be formed in another way.
TEST_F(TextFileTest, ALongFileNameStillFindsRoomForItsTemporaryFile) {
  const fs::path p = dir_ / (std::string(250, 'L') + ".kv3");
  EXPECT_EQ(CommitTextFile(p.string(), "x\r\n").status, WriteStatus::Ok);
  EXPECT_EQ(Slurp(p), "x\r\n");
  EXPECT_EQ(Entries().size(), 1u);
}

// A newly created file takes its permissions from the process's umask, so those of the old file
// have to be carried over on purpose.
TEST_F(TextFileTest, ReplacingKeepsThePermissionsOfTheOldFile) {
  const fs::path p = dir_ / "sail.kv3";
  Put(p, "old");
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(CommitTextFile(p.string(), "new").status, WriteStatus::Ok);
  EXPECT_EQ(fs::status(p).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextFileTest, RefusesReadOnlyFilesFoldersAndInvalidPaths) {
  const fs::path readOnly = dir_ / "locked.kv3";
  Put(readOnly, "keep me");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(dir_ / "folder.kv3");
  const std::string cases[] = {
      readOnly.string(),
      (dir_ / "folder.kv3").string(),
      (dir_ / "no such folder" / "sail.kv3").string(),
      (dir_ / "locked.kv3" / "sail.kv3").string(),  // a file used as a folder
      (dir_ / "sail.kv3/").string(),
      "",
  };
  for (const std::string& path : cases) {
    const WriteResult r = CommitTextFile(path, "new\r\n");
    EXPECT_EQ(r.status, WriteStatus::AccessError) << path;
    EXPECT_EQ(r.description, kAccessErrorMessage) << path;
  }
  EXPECT_EQ(Slurp(readOnly), "keep me");
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.kv3"));
  // Only the two entries made above remain: a refusal creates neither the missing folder nor a
  // temporary file.
  EXPECT_EQ(Entries().size(), 2u);
}

// A link planted where a file is to go is replaced by the file, whatever it points at; what it
// points at is never written, nor created. A second hard link keeps the earlier text.
TEST_F(TextFileTest, ReplacesALinkAtTheTargetAndNeverWritesThroughIt) {
  // Lies inside dir_, so TearDown removes it as well, and the relative link "outside/victim"
  // resolves from the folder that holds the link.
  const fs::path outside = dir_ / "outside";
  fs::create_directories(outside / "folder");
  Put(outside / "victim", "not yours");
  Put(outside / "locked", "not yours either");
  // A read-only file is refused as a target, but here the target is the link, so the permissions
  // of the file behind it must not matter.
  fs::permissions(outside / "locked", fs::perms::owner_read);
  const struct {
    const char* name;
    fs::path pointsAt;
  } links[] = {
      {"to_a_file.kv3", outside / "victim"}, {"to_a_read_only_file.kv3", outside / "locked"},
      {"dangling.kv3", outside / "created"}, {"to_a_folder.kv3", outside / "folder"},
      {"relative.kv3", "outside/victim"},
  };
  for (const auto& l : links) {
    const fs::path link = dir_ / l.name;
    fs::create_symlink(l.pointsAt, link);
    ASSERT_EQ(CommitTextFile(link.string(), "new\r\n").status, WriteStatus::Ok) << l.name;
    // is_symlink looks at the entry itself and does not follow it, so this shows that a plain file
    // has taken the link's place.
    EXPECT_FALSE(fs::is_symlink(link)) << l.name;
    EXPECT_EQ(Slurp(link), "new\r\n") << l.name;
  }
  EXPECT_EQ(Slurp(outside / "victim"), "not yours");
  EXPECT_EQ(Slurp(outside / "locked"), "not yours either");
  // Opening the dangling link for writing would have created this file.
  EXPECT_FALSE(fs::exists(outside / "created"));
  EXPECT_TRUE(fs::is_empty(outside / "folder"));

  // Both names refer to the same file, so writing in place would change the victim too. Its old
  // text survives only if the commit puts a new file under this name.
  fs::create_hard_link(outside / "victim", dir_ / "hard.kv3");
  ASSERT_EQ(CommitTextFile((dir_ / "hard.kv3").string(), "new\r\n").status, WriteStatus::Ok);
  EXPECT_EQ(Slurp(outside / "victim"), "not yours");
  fs::permissions(outside / "locked", fs::perms::owner_all);
}

#ifdef KORVANE_HAVE_RLIMIT
// A file-size limit makes the write fail half way, as a full disk would.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is set, because the default action of SIGXFSZ ends the
  // process. Once it is ignored, a write beyond the limit just returns an error.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Starts from the saved values so that only the soft limit changes. The hard limit stays as it
    // was, which lets the destructor raise the soft one again without special rights.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order: the signal is ignored until the old limit is back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(TextFileTest, AFailedWriteLeavesThePreviousFileWholeAndReportsTheSystemDescription) {
  const fs::path p = dir_ / "sail.kv3";
  Put(p, "the previous design\r\n");
  RecordingNotifier n;
  bool ok = true;
  {
    // The limit holds for the whole process, so this block ends it before the checks, which may
    // write output of their own. The write needs 100000 bytes and gets no further than 4096.
    FileSizeLimit limit(4096);
    ok = CommitTextFileOrReport(p.string(), std::string(100000, 'x'), "Title", n);
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(Slurp(p), "the previous design\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"sail.kv3"});
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].title, "Title");
  // A write that fails half way is not an access error, so the user must see the system's own
  // description.
  EXPECT_NE(n.messages[0].text, kAccessErrorMessage);
  EXPECT_FALSE(n.messages[0].text.empty());
}
#endif

// While a run's FolderSync is open the folders are synced when it finishes, each once: a folder
// that is gone by then is named as the failure.
TEST_F(TextFileTest, AnOpenFolderSyncSyncsTheFoldersWrittenIntoWhenItFinishes) {
  fs::create_directories(dir_ / "kept");
  fs::create_directories(dir_ / "gone");
  // Must exist before the commits, since it collects the folders written into while it is open.
  FolderSync sync;
  for (const char* name : {"kept/a.kv3", "kept/b.kv3", "gone/c.kv3"}) {
    ASSERT_EQ(CommitTextFile((dir_ / name).string(), "x\r\n").status, WriteStatus::Ok) << name;
  }
  fs::remove_all(dir_ / "gone");
  // The commits themselves succeeded, so the loss of the folder comes to light only here, as the
  // system's text for ENOENT.
  EXPECT_EQ(sync.Finish(), std::generic_category().message(ENOENT));
  EXPECT_EQ(sync.Finish(), "");  // nothing left to sync
  EXPECT_EQ(Slurp(dir_ / "kept/b.kv3"), "x\r\n");
}

// While a batch is open no file is in place before Finish; then every file is, except the one
// whose target became a folder, which is named with its tag and leaves no temporary file. More
// files than a batch holds at once are put in place early and all reach the disk.
TEST_F(TextFileTest, ABatchPutsItsFilesInPlaceWhenItFinishes) {
  Put(dir_ / "b.kv3", "the earlier b\r\n");
  CommitBatch batch;
  batch.SetTag(1);
  ASSERT_EQ(CommitTextFile((dir_ / "a.kv3").string(), "a\r\n").status, WriteStatus::Ok);
  batch.SetTag(2);
  ASSERT_EQ(CommitTextFile((dir_ / "b.kv3").string(), "b\r\n").status, WriteStatus::Ok);
  ASSERT_EQ(CommitTextFile((dir_ / "c.kv3").string(), "c\r\n").status, WriteStatus::Ok);
  EXPECT_FALSE(fs::exists(dir_ / "a.kv3"));
  EXPECT_EQ(Slurp(dir_ / "b.kv3"), "the earlier b\r\n");
  fs::create_directories(dir_ / "c.kv3" / "in the way");

  const std::vector<CommitBatch::Failure> failures = batch.Finish();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].tag, 2);
  EXPECT_EQ(failures[0].path, (dir_ / "c.kv3").string());
  EXPECT_FALSE(failures[0].description.empty());
  EXPECT_EQ(Slurp(dir_ / "a.kv3"), "a\r\n");
  EXPECT_EQ(Slurp(dir_ / "b.kv3"), "b\r\n");
  std::vector<std::string> names = Entries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.kv3", "b.kv3", "c.kv3"}));

  for (int i = 0; i < 120; ++i) {
    ASSERT_EQ(CommitTextFile((dir_ / ("many" + std::to_string(i))).string(), std::to_string(i)).status,
              WriteStatus::Ok);
  }
  EXPECT_LT(batch.PendingCount(), 120u);
  EXPECT_TRUE(batch.Finish().empty());
  for (int i = 0; i < 120; ++i) EXPECT_EQ(Slurp(dir_ / ("many" + std::to_string(i))), std::to_string(i));
  EXPECT_EQ(Entries().size(), 123u);
}

TEST_F(TextFileTest, ReportsAnAccessErrorWithItsMessageOnce) {
  RecordingNotifier n;
  // The path is an existing folder, which gives the access error.
  EXPECT_FALSE(CommitTextFileOrReport(dir_.string(), "x", "Korvane 2000  Demo : Writing eData2", n));
  ASSERT_EQ(n.messages.size(), 1u);
  EXPECT_EQ(n.messages[0].text, "Trying to write over a Read Only File or an invalid Path");
  EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo : Writing eData2");
  // A success adds no message, so the count below stays at 1.
  EXPECT_TRUE(CommitTextFileOrReport((dir_ / "a.txt").string(), "x", "t", n));
  EXPECT_EQ(n.messages.size(), 1u);
}

TEST(ReadTextLine, CleansEachLine) {
  // The literal is split after \x01 because a hex escape takes in all the hex digits that follow,
  // and "c" is one of them.
  std::istringstream in(
      "Korvane\r\nLF only\n3,5\r\na\tb\x01"
      "c\x7f\n\n\xe9t\xe9\r\nlast");
  // A comma becomes a point, the tab and code 1 are dropped, while code 127 and bytes from 128 up
  // are kept. Past the end the result is "" again and again, so from the text alone a caller
  // cannot tell the end from an empty line.
  const char* expected[] = {"Korvane", "LF only", "3.5", "abc\x7f", "", "\xe9t\xe9", "last", "", ""};
  for (const char* e : expected) EXPECT_EQ(ReadTextLine(in), e);
}

TEST(ReadTextLine, ReadsBinaryAndHugeLinesWithoutTrouble) {
  std::string bytes;
  // Code 10 is the LF, so it ends the first line and the rest of the codes fall into the second.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  std::istringstream in(bytes + std::string(1 << 20, 'x'));
  EXPECT_EQ(ReadTextLine(in), "");  // codes 0 to 9, all control characters
  const std::string second = ReadTextLine(in);
  // Codes 11 to 31 are dropped, which leaves 256 - 32 = 224. The comma among them becomes a point,
  // so it changes no length.
  EXPECT_EQ(second.size(), 224u + (1u << 20));  // codes 32 to 255 and the x's
  EXPECT_EQ(second.find(','), std::string::npos);
  EXPECT_EQ(ReadTextLine(in), "");
}

TEST(ReadBoundedTextLine, StopsAtTheBoundAndTellsWhatItSaw) {
  const struct {
    std::string input;
    std::size_t bound;
    const char* text;
    // Counts the bytes taken from the input, line end and dropped characters included: "abcd\r\n"
    // gives 6 for four characters of text. The bound does not count the line end, so a CR right
    // after it is still taken, but "abcd\rx" is too long since neither LF nor the end follows.
    std::size_t bytes;
    // pastEnd is set only when there was no byte left to read. Text that stops without a line end
    // is still a line, and so is a lone LF.
    bool pastEnd, tooLong, notText;
  } cases[] = {
      {"abcd\nrest", 4, "abcd", 5, false, false, false},  // the LF right at the bound
      {"abcd", 4, "abcd", 4, false, false, false},        // the end right at the bound
      {"abcde\n", 4, "abcd", 4, false, true, false},      // one byte more
      {"abcd\r\n", 4, "abcd", 6, false, false, false},    // CR LF right at the bound
      {"abcd\r", 4, "abcd", 5, false, false, false},
      {"abcd\rx", 4, "abcd", 5, false, true, false},
      {"a,b\r\n", 10, "a.b", 5, false, false, false},
      {"\n", 10, "", 1, false, false, false},          // an empty line is a line
      {"", 10, "", 0, true, false, false},             // past the end
      {"a\tb\r\n", 10, "ab", 5, false, false, false},  // tab and CR are text, dropped
      {std::string("a\0b\n", 4), 10, "ab", 4, false, false, true},
      {"esc\x1b[1m\n", 10, "esc[1m", 8, false, false, true},
      {"del\x7f\n", 10, "del\x7f", 5, false, false, true},       // kept, as ReadTextLine keeps it
      {"\xe9t\xe9\n", 10, "\xe9t\xe9", 4, false, false, false},  // 8-bit text
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    const TextLine l = ReadBoundedTextLine(in, c.bound);
    EXPECT_EQ(l.text, c.text) << c.input;
    EXPECT_EQ(l.bytes, c.bytes) << c.input;
    EXPECT_EQ(l.pastEnd, c.pastEnd) << c.input;
    EXPECT_EQ(l.tooLong, c.tooLong) << c.input;
    EXPECT_EQ(l.notText, c.notText) << c.input;
  }
  // After a line that ended at the end of the input, the next one lies past it.
  std::istringstream in("last");
  EXPECT_FALSE(ReadBoundedTextLine(in, 10).pastEnd);
  EXPECT_TRUE(ReadBoundedTextLine(in, 10).pastEnd);
}

using testing::EndlessLine;

TEST(ReadBoundedTextLine, AnEndlessLineIsNotReadIntoMemory) {
  EndlessLine source('x');
  std::istream in(&source);
  const TextLine l = ReadBoundedTextLine(in, 100000);
  EXPECT_TRUE(l.tooLong);
  EXPECT_EQ(l.bytes, 100000u);
  // 100000 bytes lie within 25 blocks of 4096, or 102400 bytes; the allowance of one block covers
  // the part of the last one that was fetched but not used.
  EXPECT_LE(source.served, 100000u + 4096u);
}

}  // namespace
}  // namespace korvane
