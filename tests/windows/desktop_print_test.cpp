// The desktop program's File, Print items on a machine without a printer: the user designs the
// default sail, chooses Print, names a PDF file and gets the sheet there.
#include <gtest/gtest.h>

#include <filesystem>

#include "print_qt/pdf_support.h"
#include "windows/window_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::Program;

TEST(DesktopPrint, PrintItemsWriteTheSheetsOfTheSailOnScreen) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  ASSERT_GT(p.design->PanelCount, 1);

  const fs::path dir = TestFolder();
  PrintCommands& printing = p.windows->printing;
  printing.hasPrinter = [] { return false; };
  QString offered;
  printing.askPdfFileName = [&](const QString& suggestion) {
    offered = suggestion;
    return QString::fromStdString((dir / fs::path(suggestion.toStdString()).filename()).string());
  };
  p.windows->drawing.Action("fPrint_Data")->trigger();
  EXPECT_EQ(fs::path(offered.toStdString()).filename(), "NEWSAIL-data.pdf");
  p.windows->drawing.Action("fPrint_Drawing")->trigger();
  p.windows->drawing.Action("fPrint_Panels")->trigger();
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));

  EXPECT_NE(PdfText(dir / "NEWSAIL-data.pdf").find("Luff length"), std::string::npos);
  EXPECT_EQ(PdfPages(dir / "NEWSAIL-drawing.pdf"), 1);
  EXPECT_GE(PdfPages(dir / "NEWSAIL-panels.pdf"), 2);
  // The hourglass was put back.
  EXPECT_EQ(p.windows->drawing.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace korvane
