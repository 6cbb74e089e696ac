// The Qt printer's measures: twips on paper, the printable page of A4 inside its margins, text
// placed by its top-left corner, pages, and a job in which nothing was drawn.
#include "platform/qt/print_surface_qt.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "print_qt/pdf_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The box of word `word` in the bounding-box listing of pdftotext, in points from the page's
// top-left corner.
bool WordBox(const std::string& bbox, const std::string& word, double& xMin, double& yMin, double& yMax) {
  const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" +
                      word + "</word>");
  std::smatch m;
  if (!std::regex_search(bbox, m, re)) return false;
  xMin = std::stod(m[1]);
  yMin = std::stod(m[2]);
  yMax = std::stod(m[3]);
  return true;
}

TEST(PrintSurfaceQt, TwipsOnA4InsideTenMillimetreMargins) {
  const fs::path pdf = TestFolder() / "twips.pdf";
  auto printer = MakePdfPrinter(QString::fromStdString(pdf.string()));
  PrintSurfaceQt p(*printer);
  // A4 is 11906 x 16838 twips; 10 mm is 567 twips.
  EXPECT_NEAR(p.PageWidth(), 11906 - 2 * 567, 20);  // margins held to whole points
  EXPECT_NEAR(p.PageHeight(), 16838 - 2 * 567, 20);
  EXPECT_GT(p.TextHeight("0"), 150);  // a font of about 10 points
  EXPECT_LT(p.TextHeight("0"), 320);

  p.SetCurrentX(1440);
  p.SetCurrentY(2880);
  p.Print("Inch", false);
  EXPECT_DOUBLE_EQ(p.CurrentX(), 1440 + p.TextWidth("Inch"));
  EXPECT_DOUBLE_EQ(p.CurrentY(), 2880);
  p.Print("", true);
  EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(p.CurrentY(), 2880 + p.TextHeight(""));
  p.Print("Next", true);
  p.NewPage();
  EXPECT_DOUBLE_EQ(p.CurrentY(), 0);
  p.Box(100, 100, 2000, 500);
  EXPECT_DOUBLE_EQ(p.CurrentX(), 2000);
  p.EndDoc();

  ASSERT_EQ(PdfPages(pdf), 2);
  const std::string bbox = Shell("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
  double x = 0, top = 0, bottom = 0;
  ASSERT_TRUE(WordBox(bbox, "Inch", x, top, bottom)) << bbox;
  const double margin = 72 * 10 / 25.4;
  EXPECT_NEAR(x, margin + 72, 1.5);  // 1440 twips = 72 points from the printable area's left
  // The text's line starts 2 inches down: the glyphs lie within the line below that.
  EXPECT_GE(top, margin + 144 - 0.5);
  EXPECT_LE(bottom, margin + 144 + p.TextHeight("0") / 20 + 0.5);
  double nx = 0, ntop = 0, nbottom = 0;
  ASSERT_TRUE(WordBox(bbox, "Next", nx, ntop, nbottom));
  EXPECT_NEAR(nx, margin, 1.5);
  EXPECT_NEAR(ntop - top, p.TextHeight("0") / 20, 0.5);
}

TEST(PrintSurfaceQt, AJobWithNothingDrawnWritesNoFile) {
  const fs::path pdf = TestFolder() / "empty.pdf";
  auto printer = MakePdfPrinter(QString::fromStdString(pdf.string()));
  PrintSurfaceQt p(*printer);
  p.SetCurrentX(100);
  EXPECT_GT(p.TextWidth("abc"), 0);
  p.EndDoc();
  EXPECT_FALSE(fs::exists(pdf));
}

TEST(PrintSurfaceQt, AFileThatCannotBeWrittenIsAPrintError) {
  const fs::path pdf = TestFolder() / "missing" / "x.pdf";
  auto printer = MakePdfPrinter(QString::fromStdString(pdf.string()));
  PrintSurfaceQt p(*printer);
  try {
    p.Print("text", true);
    FAIL() << "no error";
  } catch (const PrintError& e) {
    EXPECT_EQ(std::string(e.what()), "The folder " + pdf.parent_path().string() + " does not exist");
  }
}

}  // namespace
}  // namespace korvane
