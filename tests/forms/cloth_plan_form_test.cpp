// The cloth-plan window's logic: the plan of the layout with outlines that agree with it, the
// figures and the table in both languages, and the save commands from the dialog to the writer.
#include "forms/cloth_plan_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/computed_sail.h"
#include "geometry/panel_check.h"
#include "platform/headless/recording_file_dialogs.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::forms {
namespace {

// Builds a new design on every call and hands its ownership to the caller, so a test may change
// the record without touching another's.
std::unique_ptr<SailDesign> Computed(int cut) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->Language = 1;
  ComputeAsTheDialogDoes(*d, cut);
  return d;
}

// The layout's plan, whether or not the drawing window shows the developed panels, with outlines
// whose extent and area are those the plan records for each panel.
TEST(ClothPlanForm, ThePlanOfTheLayoutHasOutlinesThatAgreeWithIt) {
  for (int cut : {0, 1, 2}) {
    SCOPED_TRACE(cut);
    auto d = Computed(cut);
    // Stops the case if the layout gave too few panels; with an empty plan the loops below would
    // compare nothing and still pass.
    ASSERT_GT(d->PanelCount, 2);
    for (bool shown : {false, true}) {
      d->PanelsDeveloped = shown;
      const ClothPlanForm form = PlanCurrentLayout(*d);
      EXPECT_EQ(d->PanelsDeveloped, shown);  // the drawing window's flag is left as it was
      ASSERT_EQ(form.plan.panels.size(), static_cast<std::size_t>(d->PanelCount));
      ASSERT_EQ(form.outlines.size(), form.plan.panels.size());
      EXPECT_EQ(form.plan.clothWidth, d->ClothWidth);
      for (std::size_t i = 0; i < form.outlines.size(); ++i) {
        // Plan and outlines are matched by position, while p.panel is the panel's number in the
        // layout, the one CuttingOutline takes. The two may differ, so i must not stand in for
        // p.panel.
        const geometry::PlacedPanel& p = form.plan.panels[i];
        const std::vector<PlanePoint>& o = form.outlines[i];
        // Placing a panel may move or turn it but must keep its number of points; a fatal check,
        // as the measurements below mean nothing for another outline.
        ASSERT_EQ(o.size(), geometry::CuttingOutline(*d, p.panel).size());
        // The extremes start far outside any coordinate, so the first point replaces them all;
        // twice gathers double the signed area.
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300, twice = 0;
        for (std::size_t j = 0; j < o.size(); ++j) {
          minX = std::min(minX, o[j].x);
          maxX = std::max(maxX, o[j].x);
          minY = std::min(minY, o[j].y);
          maxY = std::max(maxY, o[j].y);
          // The modulo joins the last point to the first, so the outline is closed without a
          // repeated end point.
          const PlanePoint a = o[j], b = o[(j + 1) % o.size()];
          twice += a.x * b.y - b.x * a.y;
        }
        EXPECT_NEAR(minX, p.start, 1e-6) << p.panel;
        EXPECT_NEAR(maxX - minX, p.length, 1e-6) << p.panel;
        EXPECT_NEAR(maxY - minY, p.width, 1e-6) << p.panel;
        // The sign of the sum depends on which way round the points run, hence fabs. The tolerance
        // scales with the area: a panel of 2000000 mm2 may differ by 2 mm2, where the lengths
        // above get a fixed 1e-6 mm.
        EXPECT_NEAR(std::fabs(twice) / 2, p.area, 1e-6 * p.area) << p.panel;
        EXPECT_LE(maxX, form.plan.rollLength + 1e-6);
        EXPECT_GE(minX, 0);
        // A panel that does not fit is still placed in the plan, so the cloth's edges are demanded
        // just of those marked as fitting.
        if (p.fits) {
          EXPECT_GE(minY, -geometry::kClothTolerance);
          EXPECT_LE(maxY, d->ClothWidth + geometry::kClothTolerance);
        }
      }
    }
  }
  // No panel after a layout that failed.
  auto d = Computed(1);
  // Everything else of the computed sail stays in the record, so the empty plan must follow from
  // the count alone.
  d->PanelCount = 0;
  const ClothPlanForm none = PlanCurrentLayout(*d);
  EXPECT_TRUE(none.Empty());
  EXPECT_TRUE(none.outlines.empty());
}

// A plan filled by hand with values chosen for how they print. The two panels' areas add up to
// 3849000 mm2, not to panelArea, so the figures agree with the expected texts just when they read
// the plan's own total.
geometry::ClothPlan TwoPanels() {
  geometry::ClothPlan plan;
  plan.clothWidth = 890;
  plan.rollLength = 22385;
  plan.panelArea = 16826000;
  // 16826000 / 890 = 18905.6 mm, shown as 18.91 m.
  plan.lowerBound = plan.panelArea / plan.clothWidth;
  // 16826000 / (22385 * 890) = 0.8446, a fraction that the figures show as 84.5 %.
  plan.yield = plan.panelArea / (plan.rollLength * plan.clothWidth);
  geometry::PlacedPanel a;
  a.panel = 0;
  a.start = 10;
  a.length = 3547.6;
  a.width = 889.2;
  a.area = 2231000;
  geometry::PlacedPanel b = a;
  // Panels count from 0 here and from 1 in the table, so this one reads "7".
  b.panel = 6;
  b.turned = true;
  // Marked as not fitting and, at 893.1 mm, also wider than the 890 mm cloth; its width is
  // expected as "893 !".
  b.fits = false;
  b.start = 18775;
  b.length = 2231.4;
  b.width = 893.1;
  b.area = 1618000;
  plan.panels = {a, b};
  return plan;
}

TEST(ClothPlanForm, FiguresAndTableInBothLanguages) {
  const geometry::ClothPlan plan = TwoPanels();
  using Figures = std::vector<std::pair<std::string, std::string>>;
  // Flattens the figures into pairs of strings, which EXPECT_EQ can compare whole, order included.
  auto figures = [&plan](int16 language) {
    Figures out;
    for (const PlanFigure& f : ClothPlanFigures(plan, language)) out.emplace_back(f.label, f.value);
    return out;
  };
  EXPECT_EQ(figures(1), (Figures{{"Usable cloth width", "890 mm"},
                                 {"Roll length", "22.39 m"},
                                 {"Lower bound (area / width)", "18.91 m"},
                                 {"Panel area", "16.83 m\xC2\xB2"},
                                 {"Yield", "84.5 %"},
                                 {"Panels", "2"},
                                 {"Turned by 180\xC2\xB0", "1"}}));
  EXPECT_EQ(figures(0), (Figures{{"Largeur utile du tissu", "890 mm"},
                                 {"Longueur de rouleau", "22.39 m"},
                                 {"Minimum (surface / largeur)", "18.91 m"},
                                 {"Surface des laizes", "16.83 m\xC2\xB2"},
                                 {"Rendement", "84.5 %"},
                                 {"Laizes", "2"},
                                 {"Tourn\xC3\xA9"
                                  "es de 180\xC2\xB0",
                                  "1"}}));
  EXPECT_EQ(figures(2), figures(1));  // any language but French reads English
  // A plan without panels gives no lines at all, rather than zeros or a yield divided by a zero
  // width.
  EXPECT_TRUE(ClothPlanFigures(geometry::ClothPlan{}, 1).empty());

  EXPECT_EQ(PanelTableHeading(1), (std::vector<std::string>{"Panel", "Start\n(m)", "Length\n(mm)",
                                                            "Width\n(mm)", "Area\n(m\xC2\xB2)", "Turned"}));
  EXPECT_EQ(PanelTableHeading(0)[0], "Laize");
  // Units differ by column: start 10 mm reads 0.01 in metres, length 3547.6 reads 3548 in whole
  // millimetres, area 2231000 mm2 reads 2.23 in square metres.
  EXPECT_EQ(PanelTableRows(plan),
            (std::vector<std::vector<std::string>>{{"1", "0.01", "3548", "889", "2.23", ""},
                                                   {"7", "18.78", "2231", "893 !", "1.62", "180\xC2\xB0"}}));

  SailDesign d;
  d.SailName = "Genoa";
  d.Language = 1;
  EXPECT_EQ(ClothPlanTitle(d), "Korvane 2000  Demo - Cloth plan : Genoa");
  d.Language = 0;
  EXPECT_EQ(ClothPlanTitle(d), "Korvane 2000  Demo - Plan de coupe : Genoa");
}

// What reached a writer.
struct Written {
  std::string kind, path;
  std::size_t panels = 0;
  double rollLength = 0;
  std::string sailName;
};

// All that a save command takes, with recorders in place of the writers. The recorders hold this
// object's address, so a copied or moved Save would still write into the first one's list.
struct Save {
  SailDesign d;
  RecordingFileDialogs dialogs;
  RecordingNotifier notifier;
  output::FileNaming naming{"Opened"};
  geometry::ClothPlan plan = TwoPanels();
  std::vector<Written> written;
  ClothPlanWriters writers;
  Save() {
    d.SailName = "Genoa";
    d.Language = 1;
    auto recorder = [this](const char* kind) {
      return [this, kind](const SailDesign& sail, const geometry::ClothPlan& p, const std::string& path,
                          Notifier&) {
        written.push_back({kind, path, p.panels.size(), p.rollLength, sail.SailName});
        // Reports success with the path it was given; the command's list of files is checked
        // against it.
        return output::WriteOutcome{true, {path}};
      };
    };
    writers.dxf = recorder("dxf");
    writers.svg = recorder("svg");
    writers.pdf = recorder("pdf");
  }
  output::CommandResult Run(output::ClothPlanFile kind) {
    return SaveClothPlan(d, plan, dialogs, notifier, naming, kind, writers);
  }
};

TEST(ClothPlanForm, EachSaveOffersItsFileAndHandsTheChosenPathToItsWriter) {
  Save t;
  const struct {
    output::ClothPlanFile kind;
    const char *name, *offered, *filter, *title;
  } cases[] = {
      {output::ClothPlanFile::Dxf, "dxf", "Genoa-cloth.dxf", "DXF files (*.dxf)|*.dxf",
       "Save the cloth plan (DXF)"},
      {output::ClothPlanFile::Svg, "svg", "Genoa-cloth.svg", "SVG files (*.svg)|*.svg",
       "Save the cloth plan (SVG)"},
      {output::ClothPlanFile::Pdf, "pdf", "Genoa-cloth.pdf", "PDF files (*.pdf)|*.pdf",
       "Save the cloth plan (PDF)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The recorders and dialogs append, so both lists are emptied for the counts of 1 below to
    // concern this kind alone.
    t.written.clear();
    t.dialogs.requests.clear();
    // The answer has to be set before Run. The name has no extension, so a command that added one
    // would fail the path check.
    t.dialogs.Choose("/loft", std::string("cut-") + k.name);
    const output::CommandResult r = t.Run(k.kind);
    EXPECT_EQ(r.status, output::CommandStatus::Done);
    ASSERT_EQ(t.dialogs.requests.size(), 1u);
    EXPECT_EQ(t.dialogs.requests[0].kind, RecordingFileDialogs::Kind::Save);
    EXPECT_EQ(t.dialogs.requests[0].request.initialName, k.offered);
    EXPECT_EQ(t.dialogs.requests[0].request.filter, k.filter);
    EXPECT_EQ(t.dialogs.requests[0].request.title, k.title);
    ASSERT_EQ(t.written.size(), 1u);
    EXPECT_EQ(t.written[0].kind, k.name);
    EXPECT_EQ(t.written[0].path, std::string("/loft/cut-") + k.name);  // written as named
    EXPECT_EQ(t.written[0].panels, 2u);
    EXPECT_EQ(t.written[0].rollLength, t.plan.rollLength);
    EXPECT_EQ(r.files, std::vector<std::string>{t.written[0].path});
    EXPECT_EQ(t.d.SailName, "Genoa");  // the file name does not rename the sail
  }

  // Cancel writes nothing.
  t.written.clear();
  t.dialogs.Cancel();
  EXPECT_EQ(t.Run(output::ClothPlanFile::Dxf).status, output::CommandStatus::Cancelled);
  EXPECT_TRUE(t.written.empty());
  EXPECT_TRUE(t.notifier.messages.empty());
}

TEST(ClothPlanForm, TheNameOfferedIsTheSailNameMadeSafeInTheUsersLanguage) {
  Save t;
  const struct {
    std::string sailName, offered;
  } cases[] = {
      {"Genoa", "Genoa-cloth.svg"},
      {"a/b", "a_b-cloth.svg"},
      {"", "Opened-cloth.svg"},
      {".hidden", "Opened-cloth.svg"},
      {"Voil\xE9", "Voil\xC3\xA9-cloth.svg"},
  };
  for (const auto& k : cases) {
    t.d.SailName = k.sailName;
    // A slash becomes an underscore; an empty name or one starting with a dot gives way to the
    // naming's "Opened". The sail name holds one byte per letter, so E9 comes out as the two UTF-8
    // bytes C3 A9.
    EXPECT_EQ(ClothPlanSaveRequest(t.d, t.naming, output::ClothPlanFile::Svg).initialName, k.offered)
        << k.sailName;
  }
  t.d.Language = 0;
  const FileDialogRequest french = ClothPlanSaveRequest(t.d, t.naming, output::ClothPlanFile::Dxf);
  EXPECT_EQ(french.title, "Sauvegarder le plan de coupe (DXF)");
  EXPECT_EQ(french.filter, "Fichiers DXF (*.dxf)|*.dxf");
}

TEST(ClothPlanForm, AFailureOfTheCommandIsReportedAndAMissingWriterShowsNoDialog) {
  Save t;
  t.dialogs.Choose("/loft", "x.dxf");
  // An exception from a writer must not leave the command: it becomes the Failed status and one
  // message.
  t.writers.dxf = [](const SailDesign&, const geometry::ClothPlan&, const std::string&,
                     Notifier&) -> output::WriteOutcome { throw std::bad_alloc(); };
  EXPECT_EQ(t.Run(output::ClothPlanFile::Dxf).status, output::CommandStatus::Failed);
  ASSERT_EQ(t.notifier.messages.size(), 1u);
  EXPECT_EQ(t.notifier.messages[0].title, "Korvane 2000  Demo : Cloth plan");
  EXPECT_FALSE(t.notifier.messages[0].text.empty());

  // A writer's own failure (it has said why) is the command's failure, with no second message.
  t.dialogs.Choose("/loft", "x.svg");
  t.writers.svg = [](const SailDesign&, const geometry::ClothPlan&, const std::string&, Notifier&) {
    return output::WriteOutcome{false, {}};
  };
  EXPECT_EQ(t.Run(output::ClothPlanFile::Svg).status, output::CommandStatus::Failed);
  // Still the one message from the exception above, as the notifier was not emptied in between.
  EXPECT_EQ(t.notifier.messages.size(), 1u);

  t.writers.pdf = nullptr;
  // Forgets the dialogs of the two saves above, so that an empty list shows this run opened none.
  t.dialogs.requests.clear();
  EXPECT_EQ(t.Run(output::ClothPlanFile::Pdf).status, output::CommandStatus::Cancelled);
  EXPECT_TRUE(t.dialogs.requests.empty());
}

TEST(ClothPlanForm, TheDefaultWritersAreTheCuttingFilesOwn) {
  using Writer =
      output::WriteOutcome (*)(const SailDesign&, const geometry::ClothPlan&, const std::string&, Notifier&);
  const ClothPlanWriters writers;
  // target gives null unless the function holds exactly this pointer type, as with a lambda, so it
  // is checked before being dereferenced below.
  ASSERT_NE(writers.dxf.target<Writer>(), nullptr);
  ASSERT_NE(writers.svg.target<Writer>(), nullptr);
  EXPECT_EQ(*writers.dxf.target<Writer>(), &output::SaveClothPlanDxf);
  EXPECT_EQ(*writers.svg.target<Writer>(), &output::SaveClothPlanSvg);
  EXPECT_FALSE(writers.pdf);  // the desktop's printer provides it
}

}  // namespace
}  // namespace korvane::forms
