// The cloth-plan window: reached from the drawing window's menu in both languages, the roll and
// the table of the plan, following every new layout, the three save buttons, and no panels.
#include "windows/cloth_plan_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <string>
#include <vector>

#include "platform/headless/recording_file_dialogs.h"
#include "view/cloth_plan_picture.h"
#include "window_test_support.h"

namespace korvane {
namespace {

using testing::CountPixels;
using testing::MessageBoxWatcher;
using testing::NonWhitePixels;
using testing::Program;
using testing::Type;

QColor ToQ(Colour c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The sail computed, the drawing window active, then its Cloth plan item.
bool OpenClothPlan(Program& p) {
  if (!p.ComputeSail()) return false;
  p.windows->drawing.Action("m_ClothPlan")->trigger();
  return p.WaitActive(&p.windows->clothPlan);
}

// The window shows the plan it holds: a row per panel, the panel numbers in order, the roll drawn.
void ExpectShowsItsPlan(ClothPlanWindow& w, const SailDesign& d) {
  const geometry::ClothPlan& plan = w.Form().plan;
  ASSERT_EQ(static_cast<int>(plan.panels.size()), d.PanelCount);
  EXPECT_EQ(plan.clothWidth, d.ClothWidth);
  ASSERT_EQ(w.Table()->rowCount(), d.PanelCount);
  for (int r = 0; r < d.PanelCount; ++r)
    EXPECT_EQ(w.Table()->item(r, 0)->text().toInt(), plan.panels[r].panel + 1);
  EXPECT_EQ(w.FigureValue(0)->text(), QString::number(d.ClothWidth) + QStringLiteral(" mm"));
  EXPECT_GT(CountPixels(w.Canvas().Image(), ToQ(view::kPlanPanelFill)) +
                CountPixels(w.Canvas().Image(), ToQ(view::kTurnedPanelFill)),
            5000);
  for (auto kind : {output::ClothPlanFile::Dxf, output::ClothPlanFile::Svg, output::ClothPlanFile::Pdf})
    EXPECT_TRUE(w.SaveButton(kind)->isEnabled());
}

TEST(ClothPlanWindow, TheMenuItemOpensThePlanInBothLanguages) {
  Program p;
  ASSERT_TRUE(OpenClothPlan(p));
  ClothPlanWindow& w = p.windows->clothPlan;
  EXPECT_EQ(p.windows->drawing.Action("m_ClothPlan")->text(), QString::fromUtf8("&Cloth plan\xE2\x80\xA6"));
  const QString name = QString::fromStdString(p.design->SailName);
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Cloth plan : " + name);
  EXPECT_EQ(w.FigureLabel(1)->text(), "Roll length");
  EXPECT_EQ(w.Table()->horizontalHeaderItem(2)->text(), "Length\n(mm)");
  EXPECT_EQ(w.SaveButton(output::ClothPlanFile::Pdf)->text(), QString::fromUtf8("&PDF sheet\xE2\x80\xA6"));
  ExpectShowsItsPlan(w, *p.design);
  // The picture fills the room beside the table, and the window fits the screen.
  EXPECT_GE(w.Picture()->width(), w.PictureScroll()->viewport()->width());
  EXPECT_GT(w.Picture()->width(), w.width() / 2);

  // A panel picked in the table stands out in the picture.
  // (in the colour of its turn: the first panel may lie turned)
  const auto outlined = [&w] {
    return CountPixels(w.Canvas().Image(), ToQ(view::kPlanPanelColour)) +
           CountPixels(w.Canvas().Image(), ToQ(view::kTurnedPanelColour));
  };
  const int before = outlined();
  w.Table()->selectRow(0);
  EXPECT_GT(outlined(), before);

  // French, once the language is chosen in the start window.
  ASSERT_TRUE(p.Activate(&p.windows->start));
  p.design->Language = 0;
  ASSERT_TRUE(p.Activate(&p.windows->drawing));
  QAction* item = p.windows->drawing.Action("m_ClothPlan");
  EXPECT_EQ(item->text(), QString::fromUtf8("Plan de &coupe\xE2\x80\xA6"));
  item->trigger();
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Plan de coupe : " + name);
  EXPECT_EQ(w.FigureLabel(1)->text(), "Longueur de rouleau");
  EXPECT_EQ(w.FigureLabel(4)->text(), "Rendement");
  EXPECT_EQ(w.Table()->horizontalHeaderItem(0)->text(), "Laize");
  EXPECT_EQ(w.SaveButton(output::ClothPlanFile::Pdf)->text(), QString::fromUtf8("Feuille &PDF\xE2\x80\xA6"));
  ExpectShowsItsPlan(w, *p.design);
}

TEST(ClothPlanWindow, ItFollowsEveryNewLayout) {
  Program p;
  ASSERT_TRUE(OpenClothPlan(p));
  ClothPlanWindow& w = p.windows->clothPlan;
  DimensionsDialog& c = p.windows->dimensions;
  const std::size_t panels890 = w.Form().plan.panels.size();
  const double roll890 = w.Form().plan.rollLength;

  // A narrower cloth, validated: the window, still shown, makes the plan again.
  ASSERT_TRUE(p.Activate(&c));
  Type(c.BoxEdit(DimensionsDialog::kClothWidth), "600");
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  EXPECT_EQ(w.Form().plan.clothWidth, 600);
  EXPECT_GT(w.Form().plan.panels.size(), panels890);
  EXPECT_NE(w.Form().plan.rollLength, roll890);
  ExpectShowsItsPlan(w, *p.design);

  // Another cut, the dialog left straight for the cloth-plan window.
  ASSERT_TRUE(p.Activate(&c));
  const int16 crossCutPanels = p.design->PanelCount;
  QTest::mouseClick(c.CutButton(2), Qt::LeftButton, {}, QPoint(8, c.CutButton(2)->height() / 2));
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_EQ(p.design->CutType, "VERTICALCUT");
  EXPECT_NE(p.design->PanelCount, crossCutPanels);
  ExpectShowsItsPlan(w, *p.design);

  // Closed meanwhile, it shows the layout of the moment when it comes back.
  w.close();
  ASSERT_TRUE(p.Activate(&c));
  Type(c.BoxEdit(DimensionsDialog::kClothWidth), "1000");
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  EXPECT_EQ(w.Form().plan.clothWidth, 600);  // not made again while nobody looks at it
  p.windows->drawing.Action("m_ClothPlan")->trigger();
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(w.Form().plan.clothWidth, 1000);
  ExpectShowsItsPlan(w, *p.design);
}

TEST(ClothPlanWindow, EachSaveButtonHandsTheChosenPathAndThePlanToItsWriter) {
  Program p;
  ASSERT_TRUE(OpenClothPlan(p));
  ClothPlanWindow& w = p.windows->clothPlan;
  RecordingFileDialogs dialogs;
  w.fileDialogs = &dialogs;
  struct Written {
    std::string kind, path;
    const geometry::ClothPlan* plan;
  };
  std::vector<Written> written;
  auto recorder = [&written](const char* kind) {
    return [&written, kind](const SailDesign&, const geometry::ClothPlan& plan, const std::string& path,
                            Notifier&) {
      written.push_back({kind, path, &plan});
      return output::WriteOutcome{true, {path}};
    };
  };
  ASSERT_TRUE(w.writers.pdf);  // the program gives the PDF sheet its writer
  w.writers = {recorder("dxf"), recorder("svg"), recorder("pdf")};
  const struct {
    output::ClothPlanFile kind;
    const char *name, *offered;
  } cases[] = {{output::ClothPlanFile::Dxf, "dxf", "Genoa 42-cloth.dxf"},
               {output::ClothPlanFile::Svg, "svg", "Genoa 42-cloth.svg"},
               {output::ClothPlanFile::Pdf, "pdf", "Genoa 42-cloth.pdf"}};
  p.design->SailName = "Genoa 42";
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    written.clear();
    dialogs.requests.clear();
    dialogs.Choose("/loft", std::string("plan.") + k.name);
    QTest::mouseClick(w.SaveButton(k.kind), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].request.initialName, k.offered);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].kind, k.name);
    EXPECT_EQ(written[0].path, std::string("/loft/plan.") + k.name);
    EXPECT_EQ(written[0].plan, &w.Form().plan);  // the plan shown is the one written
  }
  // Cancelled: nothing written.
  written.clear();
  dialogs.Cancel();
  QTest::mouseClick(w.SaveButton(output::ClothPlanFile::Dxf), Qt::LeftButton);
  EXPECT_TRUE(written.empty());
}

// The zoom buttons: shorter bands (the roll larger, scrolled to), back to the whole roll; a new
// layout shows its roll whole.
TEST(ClothPlanWindow, TheZoomEnlargesTheRollAndTheWholeRollComesBack) {
  Program p;
  ASSERT_TRUE(OpenClothPlan(p));
  ClothPlanWindow& w = p.windows->clothPlan;
  const view::RollFolding whole = w.Folding();
  ASSERT_GT(whole.bands, 0);
  EXPECT_EQ(w.WholeRollFolding().bandLength, whole.bandLength);
  EXPECT_FALSE(w.ZoomOutButton()->isEnabled());
  EXPECT_FALSE(w.WholeRollButton()->isEnabled());
  ASSERT_TRUE(w.ZoomInButton()->isEnabled());
  int clicks = 0;
  while (w.ZoomInButton()->isEnabled() && clicks < 30) {
    const double before = w.Folding().bandLength;
    QTest::mouseClick(w.ZoomInButton(), Qt::LeftButton);
    EXPECT_LT(w.Folding().bandLength, before);
    ++clicks;
  }
  EXPECT_EQ(w.Folding().bandLength, 1000);  // down to a metre a band
  EXPECT_GT(w.Folding().scale, whole.scale);
  EXPECT_GT(w.Picture()->height(), w.PictureScroll()->viewport()->height());  // scrolled to
  EXPECT_TRUE(w.ZoomOutButton()->isEnabled());
  QTest::mouseClick(w.ZoomOutButton(), Qt::LeftButton);
  EXPECT_GT(w.Folding().bandLength, 1000);
  QTest::mouseClick(w.WholeRollButton(), Qt::LeftButton);
  EXPECT_EQ(w.Folding().bandLength, whole.bandLength);
  EXPECT_EQ(w.Folding().scale, whole.scale);

  QTest::mouseClick(w.ZoomInButton(), Qt::LeftButton);
  ASSERT_LT(w.Folding().bandLength, whole.bandLength);
  ASSERT_TRUE(p.Activate(&p.windows->dimensions));
  Type(p.windows->dimensions.BoxEdit(DimensionsDialog::kClothWidth), "600");
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  EXPECT_EQ(w.Folding().bandLength, w.WholeRollFolding().bandLength);
}

// A sail that runs out of lines on its cloth lays out no panel: the window says so.
TEST(ClothPlanWindow, NoPanelsAfterAFailedLayoutIsSaidInsteadOfDrawn) {
  Program p;
  ASSERT_TRUE(OpenClothPlan(p));
  ClothPlanWindow& w = p.windows->clothPlan;
  SailDesign& d = *p.design;
  d.LuffLength = 3111;
  d.FootLength = 3419;
  d.DiagLength = 5024;
  d.GaffLength = 14066;
  d.GaffAngle = 12 / kDegPerRad;
  d.ClothWidth = 153;
  d.CutType = "TWISTFOOTCUT";
  ASSERT_TRUE(p.Activate(&p.windows->dimensions));
  {
    MessageBoxWatcher watcher;  // too many panels
    QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
    ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
    EXPECT_EQ(watcher.texts.size(), 1u);
  }
  ASSERT_EQ(d.PanelCount, 0);
  EXPECT_TRUE(w.Form().Empty());
  EXPECT_FALSE(w.Table()->isVisibleTo(&w));
  EXPECT_FALSE(w.FigureLabel(0)->isVisibleTo(&w));
  for (auto kind : {output::ClothPlanFile::Dxf, output::ClothPlanFile::Svg, output::ClothPlanFile::Pdf})
    EXPECT_FALSE(w.SaveButton(kind)->isEnabled());
  const QImage img = w.Canvas().Image();
  EXPECT_EQ(CountPixels(img, ToQ(view::kPlanPanelFill)), 0);
  EXPECT_EQ(CountPixels(img, ToQ(view::kClothColour)), 0);
  EXPECT_GT(NonWhitePixels(img), 100);  // the message
}

}  // namespace
}  // namespace korvane
