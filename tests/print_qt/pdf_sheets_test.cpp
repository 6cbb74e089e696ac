// The three sheets of the default sail printed through the Qt printer into PDF files and read back
// with pdftotext: what a user without a printer gets on paper.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "geometry/layouts.h"
#include "model/dimension_rules.h"
#include "platform/headless/recording_notifier.h"
#include "platform/qt/print_surface_qt.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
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
