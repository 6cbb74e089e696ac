// The sheets' creation date: from SOURCE_DATE_EPOCH when it is set, put into the document the PDF
// writer wrote with every object still where the cross-reference table says, as poppler reads it.
#include "platform/qt/pdf_creation_date.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/qt/print_surface_qt.h"
#include "print/sail_drawing_print.h"
#include "print_qt/pdf_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SOURCE_DATE_EPOCH as a run sets it (nullptr: not set), put back as it was afterwards.
class SourceDate {
 public:
  explicit SourceDate(const char* value) {
    if (const char* before = std::getenv("SOURCE_DATE_EPOCH")) before_ = before;
    if (value != nullptr) {
      ::setenv("SOURCE_DATE_EPOCH", value, 1);
    } else {
      ::unsetenv("SOURCE_DATE_EPOCH");
    }
  }
  ~SourceDate() {
    if (before_) {
      ::setenv("SOURCE_DATE_EPOCH", before_->c_str(), 1);
    } else {
      ::unsetenv("SOURCE_DATE_EPOCH");
    }
  }
  SourceDate(const SourceDate&) = delete;
  SourceDate& operator=(const SourceDate&) = delete;

 private:
  std::optional<std::string> before_;
};

// The sail drawing of the default sail as a sheet at path.
void WriteDrawing(const fs::path& path) {
  PdfFileQt file(path.string());
  ASSERT_EQ(file.Refusal(), "");
  print::PrintSailDrawing(*DefaultSail(1), file.Surface());
  ASSERT_EQ(file.Commit(), "");
}

// What the readers say of the document: its creation date as poppler reads it, and what qpdf's
// check complains about (poppler finds objects a few bytes away from where the table says
// without a word; qpdf warns of the damage and rebuilds the table).
struct ReadersView {
  std::string creationDate, complaints;
};
ReadersView ReadBack(const fs::path& pdf) {
  const std::string info = Shell("pdfinfo -isodates " + Quoted(pdf) + " 2>/dev/null");
  ReadersView v;
  const std::size_t at = info.find("CreationDate:");
  if (at != std::string::npos) {
    const std::size_t value = info.find_first_not_of(' ', at + 13);
    v.creationDate = info.substr(value, info.find('\n', value) - value);
  }
  v.complaints = Shell("qpdf --check " + Quoted(pdf) + " 2>&1 >/dev/null");
  return v;
}

// Every in-use entry of the cross-reference table at the offset of its own object, and startxref
// at the table: checked apart from the code that moved them.
void ExpectTableMatches(const std::string& pdf) {
  const std::size_t startxref = pdf.rfind("startxref");
  ASSERT_NE(startxref, std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.substr(xref, 5), "xref\n");
  std::size_t at = xref + 5;
  const std::size_t first = std::stoul(pdf.substr(at));
  const std::size_t count = std::stoul(pdf.substr(pdf.find(' ', at) + 1));
  at = pdf.find('\n', at) + 1;
  int inUse = 0;
  for (std::size_t i = 0; i < count; ++i, at += 20) {
    if (pdf.substr(at + 17, 1) != "n") continue;
    const std::size_t offset = std::stoul(pdf.substr(at, 10));
    const std::string object = std::to_string(first + i) + " 0 obj";
    EXPECT_EQ(pdf.substr(offset, object.size()), object) << "entry " << first + i;
    ++inUse;
  }
  EXPECT_GT(inUse, 3);
}

TEST(PdfCreationDate, SourceDateEpochGivesTheDateOfEverySheetAndTheSameBytes) {
  const fs::path dir = TestFolder();
  {
    SourceDate epoch("1700000000");
    WriteDrawing(dir / "a.pdf");
    WriteDrawing(dir / "b.pdf");
  }
  const std::string a = Slurp(dir / "a.pdf");
  EXPECT_EQ(a, Slurp(dir / "b.pdf"));
  EXPECT_NE(a.find("/CreationDate (D:20231114221320Z)"), std::string::npos);
  ExpectTableMatches(a);
  const ReadersView v = ReadBack(dir / "a.pdf");
  EXPECT_EQ(v.creationDate, "2023-11-14T22:13:20Z");
  EXPECT_EQ(v.complaints, "");
  EXPECT_NE(PdfText(dir / "a.pdf").find("NEWSAIL"), std::string::npos);

  // Without it, or with a value that is no time, the writer's own date of the run.
  for (const char* value : {static_cast<const char*>(nullptr), "", "soon", "1700000000 "}) {
    SourceDate unset(value);
    WriteDrawing(dir / "now.pdf");
    const ReadersView now = ReadBack(dir / "now.pdf");
    EXPECT_NE(now.creationDate, "2023-11-14T22:13:20Z") << (value ? value : "(not set)");
    EXPECT_EQ(now.creationDate.substr(0, 2), "20") << now.creationDate;
  }
}

TEST(PdfCreationDate, SourceDateEpochIsADecimalTimeAPdfDateCanHold) {
  const struct {
    const char* value;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"0", 0},
      {"1700000000", 1700000000},
      {"253402300799", 253402300799},  // the last second of 9999
      {"253402300800", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"-1", std::nullopt},
      {" 17", std::nullopt},
      {"17e8", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SourceDate epoch(c.value);
    EXPECT_EQ(SourceDateEpoch(), c.seconds) << '"' << c.value << '"';
  }
  EXPECT_EQ(PdfDate(0), "D:19700101000000Z");
  EXPECT_EQ(PdfDate(951782400), "D:20000229000000Z");
  EXPECT_EQ(PdfDate(253402300799), "D:99991231235959Z");
}

// A date of another length moves every object after it; the table follows, and poppler reads the
// document without a complaint.
TEST(PdfCreationDate, ADateOfAnotherLengthMovesTheTableWithTheObjects) {
  const fs::path dir = TestFolder();
  {
    SourceDate unset(nullptr);
    WriteDrawing(dir / "written.pdf");
  }
  const std::string written = Slurp(dir / "written.pdf");
  const struct {
    const char* date;
    const char* poppler;
  } cases[] = {
      {"D:20231114231320+01'00'", "2023-11-14T23:13:20+01"},
      {"D:2023", "2023-01-01T00:00:00"},
      {"D:20231114221320Z", "2023-11-14T22:13:20Z"},
  };
  for (const auto& c : cases) {
    std::string pdf = written;
    ASSERT_TRUE(SetPdfCreationDate(pdf, c.date)) << c.date;
    EXPECT_EQ(pdf.size(), written.size() + std::string(c.date).size() - 17) << c.date;
    ExpectTableMatches(pdf);
    std::ofstream(dir / "set.pdf", std::ios::binary) << pdf;
    const ReadersView v = ReadBack(dir / "set.pdf");
    EXPECT_EQ(v.creationDate.substr(0, std::string(c.poppler).size()), c.poppler) << c.date;
    EXPECT_EQ(v.complaints, "") << c.date;
  }

  // A document without the date, or whose table is not where startxref says, is left alone.
  for (std::string pdf : {std::string("%PDF-1.4\n1 0 obj\n<< >>\nendobj\n%%EOF\n"),
                          written.substr(0, written.rfind("startxref")) + "startxref\n17\n%%EOF\n"}) {
    const std::string before = pdf;
    EXPECT_FALSE(SetPdfCreationDate(pdf, "D:20231114221320Z"));
    EXPECT_EQ(pdf, before);
  }
}

}  // namespace
}  // namespace korvane
