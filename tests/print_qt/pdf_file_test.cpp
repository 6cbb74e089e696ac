// A PDF sheet put on disk as every file of the program is: refused before drawing where it cannot
// go, written whole or not at all, a planted link replaced and never written through.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/print_surface_qt.h"
#include "print/sail_drawing_print.h"
#include "print_qt/pdf_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Writes sheets through PdfFileQt and compares what it reports with what is in the folder
// afterwards. DrawAndCommit keeps the order the class is used in: ask for a refusal, draw on the
// surface, commit, with an empty string meaning no failure. The exact folder listings also catch a
// stray temporary file, and kEarlier shows whether an existing file kept its bytes.
const std::string kEarlier = "%PDF-1.4 an earlier sheet\n";

// A file that cannot be opened gives an empty string, which fails the comparison with kEarlier.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sail drawing of the default sail drawn into file and committed: the failure described.
std::string DrawAndCommit(PdfFileQt& file) {
  if (!file.Refusal().empty()) return file.Refusal();
  print::PrintSailDrawing(*DefaultSail(1), file.Surface());
  return file.Commit();
}

TEST(PdfFile, ASheetIsWrittenWholeAndNothingDrawnWritesNothing) {
  const fs::path dir = TestFolder();
  {
    PdfFileQt file((dir / "drawing.pdf").string());
    EXPECT_EQ(DrawAndCommit(file), "");
    EXPECT_TRUE(file.Written());
  }
  EXPECT_EQ(PdfPages(dir / "drawing.pdf"), 1);
  EXPECT_NE(PdfText(dir / "drawing.pdf").find("NEWSAIL"), std::string::npos);
  {
    PdfFileQt file((dir / "empty.pdf").string());
    // Committing without drawing is no failure, so an empty message alone does not prove that a
    // file exists; Written tells the two apart.
    EXPECT_EQ(file.Commit(), "");
    EXPECT_FALSE(file.Written());
  }
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"drawing.pdf"});
}

TEST(PdfFile, APlaceThatCannotTakeTheFileIsRefusedBeforeDrawingAndLeftAsItWas) {
  const fs::path dir = TestFolder();
  fs::create_directories(dir / "folder.pdf");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // permissions change.
  std::ofstream(dir / "locked.pdf") << kEarlier;
  fs::permissions(dir / "locked.pdf", fs::perms::owner_read);
  const struct {
    fs::path path;
    std::string refusal;
  } cases[] = {
      {dir / "gone" / "sheet.pdf", "The folder " + (dir / "gone").string() + " does not exist"},
      {dir / "folder.pdf", "The file " + (dir / "folder.pdf").string() + " cannot be written"},
      {dir / "locked.pdf", "The file " + (dir / "locked.pdf").string() + " cannot be written"},
  };
  for (const auto& c : cases) {
    PdfFileQt file(c.path.string());
    EXPECT_EQ(file.Refusal(), c.refusal);
    // Commit repeats the refusal, so a caller that skipped Refusal still learns the reason.
    EXPECT_EQ(file.Commit(), c.refusal);
    EXPECT_FALSE(file.Written());
  }
  EXPECT_EQ(EntriesOf(dir), (std::vector<std::string>{"folder.pdf", "locked.pdf"}));
  EXPECT_TRUE(fs::is_empty(dir / "folder.pdf"));
  EXPECT_EQ(Slurp(dir / "locked.pdf"), kEarlier);
  fs::permissions(dir / "locked.pdf", fs::perms::owner_all);
}

TEST(PdfFile, ALinkAtThePlaceIsReplacedAndWhatItPointsAtIsLeftAlone) {
  const fs::path dir = TestFolder(), outside = dir / "outside", out = dir / "out";
  fs::create_directories(outside / "folder");
  fs::create_directories(out);
  std::ofstream(outside / "victim.pdf") << kEarlier;
  const struct {
    const char* name;
    fs::path pointsAt;
  } links[] = {
      {"to_a_file.pdf", outside / "victim.pdf"},
      {"dangling.pdf", "../outside/created.pdf"},
      {"to_a_folder.pdf", outside / "folder"},
  };
  for (const auto& l : links) {
    // The relative target counts from the link's own folder, so dangling.pdf leads to
    // outside/created.pdf. Writing through it would create that file and change the listing of
    // outside checked below.
    fs::create_symlink(l.pointsAt, out / l.name);
    PdfFileQt file((out / l.name).string());
    EXPECT_EQ(DrawAndCommit(file), "") << l.name;
    // This looks at the entry itself; the page count alone would also pass through a link.
    EXPECT_FALSE(fs::is_symlink(out / l.name)) << l.name;
    EXPECT_EQ(PdfPages(out / l.name), 1) << l.name;
  }
  EXPECT_EQ(EntriesOf(outside), (std::vector<std::string>{"folder", "victim.pdf"}));
  EXPECT_EQ(Slurp(outside / "victim.pdf"), kEarlier);
  EXPECT_TRUE(fs::is_empty(outside / "folder"));
}

// The printer does not tell of a write that failed; the sheet is found cut short, the reason named,
// and the file that was there kept.
TEST(PdfFile, ASheetCutShortByAFileSizeLimitKeepsTheEarlierFileAndSaysWhy) {
  const fs::path dir = TestFolder();
  // Limit 0 stops the first byte, while 4096 lets the start of a sheet through before writing
  // fails.
  for (const rlim_t limit : {rlim_t{0}, rlim_t{4096}}) {
    std::ofstream(dir / "drawing.pdf") << kEarlier;
    std::string problem;
    bool written = true;
    {
      PdfFileQt file((dir / "drawing.pdf").string());
      // Declared after file, the limit is lifted before file is destroyed, and the expectations
      // below run without it. It holds for the whole process, so the earlier file has to be
      // written before this point.
      const FileSizeLimit limited(limit);
      problem = DrawAndCommit(file);
      written = file.Written();
    }
    EXPECT_EQ(problem, std::strerror(EFBIG)) << limit;
    EXPECT_FALSE(written);
    EXPECT_EQ(Slurp(dir / "drawing.pdf"), kEarlier);
    EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"drawing.pdf"});
  }
}

}  // namespace
}  // namespace korvane
