// The cutting-plan sheet on the recording printer: every panel's start and row, the totals in
// both languages, the roll to scale and split at metre marks, and pages a reader can read.
#include "print/cloth_plan_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/computed_sail.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_print_surface.h"
#include "print/sheet_checks.h"

namespace korvane::print {
namespace {

using Call = RecordingPrintSurface::Call;
using Op = RecordingPrintSurface::Op;

struct Sail {
  std::unique_ptr<SailDesign> d;
  geometry::ClothPlan plan;
};

Sail Computed(int language, int cut, double clothWidth = 890) {
  Sail s{std::make_unique<SailDesign>(), {}};
  NewSailDefaults(*s.d);
  s.d->Language = static_cast<int16>(language);
  s.d->SailName = "Genoa";
  s.d->ClothWidth = clothWidth;
  ComputeAsTheDialogDoes(*s.d, cut);
  s.plan = geometry::PlanCloth(*s.d);
  return s;
}

// The texts printed on one line of a page, left to right: a row of the table.
std::vector<std::vector<std::string>> Rows(const RecordingPrintSurface& p) {
  std::map<std::pair<int, long>, std::vector<Call>> lines;
  for (const Call& c : p.Of(Op::Text)) lines[{c.page, std::lround(c.y1)}].push_back(c);
  std::vector<std::vector<std::string>> rows;
  for (auto& [at, calls] : lines) {
    std::sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) { return a.x1 < b.x1; });
    std::vector<std::string> row;
    for (const Call& c : calls) row.push_back(c.text);
    rows.push_back(row);
  }
  return rows;
}

struct Words {
  int language;
  const char *rollLength, *panelArea, *yield, *lowerBound, *scale, *startSeparator, *turnedNo;
};
constexpr Words kEnglish{1, "Roll length used", "Panel area", "Yield", "Lower bound", "Scale 1:", ": ", "no"};
constexpr Words kFrench{
    0,    "Longueur de rouleau utilisée", "Surface des panneaux", "Rendement", "Minimum", "Échelle 1:", " : ",
    "non"};

TEST(ClothPlanSheet, ShowsEveryPanelAndTheTotalsInBothLanguages) {
  const struct {
    const Words& words;
    int cut;
    double clothWidth;
  } cases[] = {
      {kEnglish, 0, 890}, {kEnglish, 1, 890}, {kEnglish, 2, 890}, {kFrench, 1, 890},
      {kFrench, 2, 890},  {kEnglish, 0, 120},  // 60 panels and more: the table runs over pages
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.words.language) + ", cut " + std::to_string(c.cut) +
                 ", cloth " + std::to_string(c.clothWidth));
    const Sail s = Computed(c.words.language, c.cut, c.clothWidth);
    ASSERT_GT(s.plan.panels.size(), 1u);
    RecordingPrintSurface p;
    PrintClothPlan(*s.d, s.plan, p);
    EXPECT_EQ(p.EndDocs(), 1);
    EXPECT_EQ(sheet_check::SheetProblems(p), std::vector<std::string>{});

    const std::vector<std::string> texts = p.Texts();
    const auto printed = [&](const std::string& t) {
      return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    const std::vector<std::vector<std::string>> rows = Rows(p);
    const auto hasRow = [&](const std::vector<std::string>& row) {
      return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    for (const geometry::PlacedPanel& placed : s.plan.panels) {
      const std::string n = std::to_string(placed.panel + 1);
      EXPECT_TRUE(printed(n + c.words.startSeparator + FormatPattern(placed.start, "0") + " mm")) << n;
      // In the table, and on the roll; on the narrow cloth the head panel is too small at its scale
      // to hold its number clear of its lines, and is named by its start alone.
      if (c.clothWidth > 200) {
        EXPECT_GE(std::count(texts.begin(), texts.end(), n), 2)
            << "panel " << n << " is not numbered on the roll";
      }
      EXPECT_TRUE(hasRow({n, FormatPattern(placed.start, "0"), FormatPattern(placed.length, "0"),
                          FormatPattern(placed.width, "0"), FormatPattern(placed.area / 1e6, "0.00"),
                          placed.turned ? (c.words.language == 0 ? "oui" : "yes") : c.words.turnedNo}))
          << "row of panel " << n;
    }
    const auto figure = [&](const char* label, const std::string& value) {
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::vector<std::string>& r) {
        return r.size() == 2 && r[0] == label && r[1] == "= " + value;
      })) << label;
    };
    figure(c.words.rollLength, FormatPattern(s.plan.rollLength, "0") + " mm");
    figure(c.words.panelArea, FormatPattern(s.plan.panelArea / 1e6, "0.00") + " m2");
    figure(c.words.yield, FormatPattern(100 * s.plan.yield, "0.0") + " %");
    figure(c.words.lowerBound, FormatPattern(s.plan.lowerBound, "0") + " mm");
    EXPECT_TRUE(hasRow({"Total", FormatPattern(s.plan.panelArea / 1e6, "0.00")}));
    if (c.clothWidth < 200) {
      EXPECT_GT(p.Pages(), 2);
    }
  }
}

// The metre marks read as the roll unrolled: from 0 m, one after the other, each page starting at
// the mark where the one before ended, a metre apart on the paper at the scale printed.
TEST(ClothPlanSheet, TheRollIsToScaleAndSplitAtMetreMarks) {
  for (const double clothWidth : {890.0, 120.0}) {
    SCOPED_TRACE("cloth " + std::to_string(clothWidth));
    const Sail s = Computed(1, 0, clothWidth);
    RecordingPrintSurface p;
    PrintClothPlan(*s.d, s.plan, p);
    int scale = 0;
    std::vector<std::vector<const Call*>> marksOfPage(static_cast<std::size_t>(p.Pages()) + 1);
    for (const Call& c : p.Calls()) {
      if (c.op != Op::Text) continue;
      if (c.text.rfind("Scale 1:", 0) == 0) scale = std::stoi(c.text.substr(8));
      if (c.text.size() > 2 && c.text.compare(c.text.size() - 2, 2, " m") == 0 &&
          c.text.find_first_not_of("0123456789") == c.text.size() - 2)
        marksOfPage[c.page].push_back(&c);
    }
    ASSERT_GT(scale, 0);
    const double metre = 1000 * 1440 / 25.4 / scale;
    int expected = 0;
    for (int page = 1; page <= p.Pages(); ++page) {
      const auto& marks = marksOfPage[page];
      if (marks.empty()) continue;  // the table's own page
      // A strip ends on the mark the next begins with.
      EXPECT_EQ(std::stoi(marks.front()->text), page == 1 ? 0 : expected - 1) << "page " << page;
      for (std::size_t k = 0; k < marks.size(); ++k) {
        const int m = std::stoi(marks[k]->text);
        if (k > 0 && m != std::stoi(marks[k - 1]->text)) {
          EXPECT_TRUE(m == std::stoi(marks[k - 1]->text) + 1) << marks[k]->text;
          const double centre = (marks[k]->x1 + marks[k]->x2) / 2,
                       before = (marks[k - 1]->x1 + marks[k - 1]->x2) / 2;
          EXPECT_NEAR(centre - before, metre, 1) << marks[k]->text;
        }
        expected = m + 1;
      }
    }
    EXPECT_EQ(expected - 1, static_cast<int>(std::ceil(s.plan.rollLength / 1000)));
  }
}

TEST(ClothPlanSheet, AnEmptyPlanSaysSo) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->Language = 1;
  RecordingPrintSurface p;
  PrintClothPlan(*d, geometry::PlanCloth(*d), p);
  EXPECT_EQ(p.Pages(), 1);
  const std::vector<std::string> texts = p.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "No panel is developed."), texts.end());
}

// A damaged design: a point that is not a number and one far along the roll. Nothing reaches the
// printer off its paper, and the sheet ends.
TEST(ClothPlanSheet, ADamagedDesignPrintsNothingOffThePaper) {
  Sail s = Computed(1, 1);
  s.d->UpperLineY(1, 20) = std::nan("");
  s.d->LowerLineX(2, 30) = 1e12;
  s.plan = geometry::PlanCloth(*s.d);
  RecordingPrintSurface p;
  PrintClothPlan(*s.d, s.plan, p);
  EXPECT_EQ(p.EndDocs(), 1);
  EXPECT_EQ(sheet_check::SheetProblems(p, false), std::vector<std::string>{});
}

TEST(ClothPlanSheet, APrinterFailureReachesTheCaller) {
  const Sail s = Computed(1, 1);
  RecordingPrintSurface p;
  p.FailAtCall(40, "The printer jammed");
  EXPECT_THROW(PrintClothPlan(*s.d, s.plan, p), PrintError);
}

}  // namespace
}  // namespace korvane::print
