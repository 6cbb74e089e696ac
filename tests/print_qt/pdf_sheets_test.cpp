// The three sheets of the default sail printed through the Qt printer into PDF files and read back
// with pdftotext: what a user without a printer gets on paper.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "platform/headless/recording_notifier.h"
#include "platform/qt/print_surface_qt.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
#include "print/sheet_checks.h"
#include "print_qt/pdf_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

TEST(PdfSheets, DataSheetOfTheDefaultSail) {
  auto d = DefaultSail(1);
  const fs::path pdf = TestFolder() / "data.pdf";
  auto printer = MakePdfPrinter(QString::fromStdString(pdf.string()));
  PrintSurfaceQt surface(*printer);
  RecordingNotifier notifier;
  print::PrintDataSheet(*d, surface, notifier);
  EXPECT_TRUE(notifier.messages.empty());
  ASSERT_EQ(PdfPages(pdf), 1);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Korvane 2000 Demo - File of sail: NEWSAIL"), std::string::npos) << text;
  for (const char* line :
       {"Luff length", "= 4550 mm", "Foot length", "= 3600 mm", "Diagonal length", "= 5750 mm",
        "TWISTFOOTCUT", "Number of panels", "Vertical position of max depth = 4"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST(PdfSheets, DrawingAndPanelSheetsOfTheDefaultSail) {
  auto d = DefaultSail(1);
  const fs::path dir = TestFolder();
  {
    auto printer = MakePdfPrinter(QString::fromStdString((dir / "drawing.pdf").string()));
    PrintSurfaceQt surface(*printer);
    print::PrintSailDrawing(*d, surface);
  }
  {
    auto printer = MakePdfPrinter(QString::fromStdString((dir / "panels.pdf").string()));
    PrintSurfaceQt surface(*printer);
    print::PrintPanelSheets(*d, surface);
  }
  EXPECT_EQ(PdfPages(dir / "drawing.pdf"), 1);
  const std::string panels = PdfText(dir / "panels.pdf");
  std::cout << panels;
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// With the real printer's page and font: every mark on the page and nothing on top of anything.
class SheetsWithPrinterFont : public ::testing::TestWithParam<int> {};

TEST_P(SheetsWithPrinterFont, ReadCleanly) {
  auto d = DefaultSail(1, GetParam());
  const fs::path dir = TestFolder();
  auto pdf = [&](const char* name) { return MakePdfPrinter(QString::fromStdString((dir / name).string())); };
  auto dataPrinter = pdf("data.pdf"), drawingPrinter = pdf("drawing.pdf"), panelsPrinter = pdf("panels.pdf");
  PrintSurfaceQt data(*dataPrinter), drawing(*drawingPrinter), panels(*panelsPrinter);
  RecordingNotifier notifier;
  print::PrintDataSheet(*d, data, notifier);
  print::PrintSailDrawing(*d, drawing);
  print::PrintPanelSheets(*d, panels);
  {
    RecordingPrintSurface p(data);
    print::PrintDataSheet(*d, p, notifier);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "data sheet: " << problem;
  }
  {
    RecordingPrintSurface p(drawing);
    print::PrintSailDrawing(*d, p);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "drawing: " << problem;
  }
  {
    RecordingPrintSurface p(panels);
    print::PrintPanelSheets(*d, p);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "panels: " << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, SheetsWithPrinterFont, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// With the printer's font the labels of both languages end before column 32, so every value
// stands on its label's line with the equals signs one under the other.
TEST(PdfSheets, DataSheetColumnWithThePrinterFont) {
  for (int language : {0, 1}) {
    auto d = DefaultSail(language);
    auto printer = MakePdfPrinter(QString::fromStdString((TestFolder() / "data.pdf").string()));
    PrintSurfaceQt surface(*printer);
    RecordingPrintSurface p(surface);
    RecordingNotifier notifier;
    print::PrintDataSheet(*d, p, notifier);
    const auto texts = p.Of(RecordingPrintSurface::Op::Text);
    int equals = 0;
    for (std::size_t i = 1; i < texts.size(); ++i) {
      if (texts[i].text != "=") continue;
      ++equals;
      EXPECT_DOUBLE_EQ(texts[i].x1, 31 * surface.ColumnWidth()) << language << " " << texts[i - 1].text;
      EXPECT_DOUBLE_EQ(texts[i].y1, texts[i - 1].y1) << language << " " << texts[i - 1].text;
    }
    EXPECT_EQ(equals, 25);
  }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// The radial cut on paper, in both languages: the data sheet gives the centre and the gores of
// each section, and the panel sheets show every gore.
TEST(PdfSheets, RadialCutSheetsInBothLanguages) {
  struct Case {
    int language;
    const char *height, *head, *tack;
  };
  for (const Case& c :
       {Case{1, "Centre height", "head", "tack"}, Case{0, "Hauteur du centre", "tête", "amure"}}) {
    SCOPED_TRACE(c.language);
    auto d = DefaultSail(c.language, 3);
    ASSERT_EQ(d->CutType, "RADIALCUT");
    ASSERT_GT(d->PanelCount, 3);
    const fs::path dir = TestFolder();
    RecordingNotifier notifier;
    {
      auto printer = MakePdfPrinter(QString::fromStdString((dir / "data.pdf").string()));
      PrintSurfaceQt surface(*printer);
      print::PrintDataSheet(*d, surface, notifier);
    }
    {
      auto printer = MakePdfPrinter(QString::fromStdString((dir / "panels.pdf").string()));
      PrintSurfaceQt surface(*printer);
      print::PrintPanelSheets(*d, surface);
    }
    EXPECT_TRUE(notifier.messages.empty());
    const std::string data = PdfText(dir / "data.pdf");
    for (const char* text : {"RADIALCUT", c.height, c.head, c.tack, "= 50 %"})
      EXPECT_NE(data.find(text), std::string::npos) << text << "\n" << data;
    // Each gore's number opens a line of its sheet, before its offsets.
    std::istringstream panels(PdfText(dir / "panels.pdf"));
    std::vector<int> numbers;
    for (std::string line; std::getline(panels, line);) {
      std::istringstream words(line);
      std::string first;
      words >> first;
      if (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos)
        numbers.push_back(std::stoi(first));
    }
    for (int k = 1; k <= d->PanelCount; ++k)
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), k), numbers.end()) << k;
  }
}

}  // namespace
}  // namespace korvane
