// The cutting-plan sheet through the Qt printer into a PDF file, read back with pdftotext, in both
// languages and every cut; with the printer's own font, nothing on top of anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "geometry/cloth_plan.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_print_surface.h"
#include "platform/qt/print_surface_qt.h"
#include "print/cloth_plan_sheet.h"
#include "print/sheet_checks.h"
#include "print_qt/pdf_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Prints the cutting plan of the default sail for each pairing of two languages and three cuts,
// then compares the text of the PDF with the plan it was printed from. The same ClothPlan goes to
// the printer, to the recorder whose marks SheetProblems examines, and into the expected strings,
// so no lengths are fixed here. Each pass starts with an emptied folder.
TEST(ClothPlanPdf, ReadsBackWithEveryStartAndTheTotalsInBothLanguages) {
  const struct {
    int language;
    const char *separator, *rollLength, *yield, *lowerBound;
  } languages[] = {
      {1, ": ", "Roll length used = ", "Yield = ", "Lower bound = "},
      {0, " : ", "Longueur de rouleau utilisée = ", "Rendement = ", "Minimum = "},
  };
  for (const auto& l : languages) {
    for (const int cut : {0, 1, 2}) {
      SCOPED_TRACE("language " + std::to_string(l.language) + ", cut " + std::to_string(cut));
      auto d = DefaultSail(l.language, cut);
      d->PanelsDeveloped = true;
      const geometry::ClothPlan plan = geometry::PlanCloth(*d);
      ASSERT_GT(plan.panels.size(), 1u);
      const fs::path pdf = TestFolder() / "cloth.pdf";
      {
        // The inner block destroys the surface before the printer it refers to, and both before
        // the file is read back.
        auto printer = MakePdfPrinter(QString::fromStdString(pdf.string()));
        PrintSurfaceQt surface(*printer);
        print::PrintClothPlan(*d, plan, surface);
        RecordingPrintSurface p(surface);
        print::PrintClothPlan(*d, plan, p);
        for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << problem;
      }
      // PdfPages gives -1 when pdfinfo reports no page count, so an unreadable file fails here
      // too.
      ASSERT_GT(PdfPages(pdf), 0);
      const std::string text = PdfText(pdf);
      EXPECT_NE(text.find("NEWSAIL"), std::string::npos) << text;
      for (const geometry::PlacedPanel& placed : plan.panels) {
        // Panels are numbered from 0 in the plan and from 1 on paper: panel 0 starting at 1250
        // reads "1: 1250 mm" in English and "1 : 1250 mm" in French.
        const std::string start =
            std::to_string(placed.panel + 1) + l.separator + FormatPattern(placed.start, "0");
        EXPECT_NE(text.find(start + " mm"), std::string::npos) << start << "\n" << text;
      }
      EXPECT_NE(text.find(l.rollLength + FormatPattern(plan.rollLength, "0") + " mm"), std::string::npos)
          << text;
      // The yield is a fraction in the plan and a percentage on the sheet: 0.873 is formatted as
      // 87.3.
      EXPECT_NE(text.find(l.yield + FormatPattern(100 * plan.yield, "0.0") + " %"), std::string::npos)
          << text;
      EXPECT_NE(text.find(l.lowerBound + FormatPattern(plan.lowerBound, "0") + " mm"), std::string::npos)
          << text;
    }
  }
}

}  // namespace
}  // namespace korvane
