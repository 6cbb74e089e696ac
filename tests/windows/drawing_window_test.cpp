// The drawing window: menu tree and captions, the layout rule, the buttons, the scroll bars, the
// mouse, and the commands that end the program or show the other windows.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "forms/compute_sail.h"
#include "window_test_support.h"

using namespace korvane::forms;

namespace korvane {
namespace {

using testing::CountPixels;
using testing::Program;

// Rounds to the nearest pixel at 15 twips each, halves away from zero: Px(2500) is 166.67 and
// gives 167. Callers add up in twips and convert once at the end, because rounding each term first
// could land a pixel off.
int Px(double twips) {
  return static_cast<int>(std::lround(twips / 15));
}

TEST(DrawingWindow, MenuTreeHasEveryItem) {
  Program p;
  DrawingWindow& w = p.windows->drawing;
  // The same lookup serves menus and their items: fmenu is found here as an action and below
  // through Menu(). The streamed name tells which entry came back null.
  for (const char* name : {"fmenu",          "fNew",          "fOpen",         "fprint",     "fPrint_Data",
                           "fPrint_Drawing", "fPrint_Panels", "fprint_setup",  "fSave",      "fSave_Data",
                           "fSave_panelDXF", "fSave_XY",      "fSave_Carlson", "fSave_VRML", "fSave_glTF",
                           "fQuit",          "m_Dimensions",  "m_Mold",        "m_Patch",    "m_ClothPlan"})
    EXPECT_NE(w.Action(name), nullptr) << name;
  // Qt keeps separators in the same action list as the items, so the name lookups above can't
  // notice a missing one; they have to be counted.
  int separators = 0;
  for (QAction* a : w.Menu("fmenu")->actions())
    if (a->isSeparator()) ++separators;
  EXPECT_EQ(separators, 4);
  // Designer captions until the first activation.
  EXPECT_EQ(w.Action("fSave_XY")->text(), "Develop X&Y");
  EXPECT_EQ(w.Action("fSave_Carlson")->text(), "&Carlson Plot");
}

TEST(DrawingWindow, CaptionsByLanguage) {
  Program p;
  DrawingWindow& w = p.windows->drawing;
  // The designer captions give way here: fSave_XY read "Develop X&Y" before the activation and
  // reads "Panels X-&Y" after it.
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Drawing of the sail : Newsail");
  EXPECT_EQ(w.Action("fSave_XY")->text(), "Panels X-&Y");
  EXPECT_EQ(w.Action("m_Mold")->text(), "&Mould");

  // Captions are set on activation, so the drawing window must first lose it to the start window;
  // the language is changed in between and read when the drawing window comes back.
  ASSERT_TRUE(p.Activate(&p.windows->start));
  p.design->Language = 0;
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Korvane 2000  Demo - Dessin de la voile : Newsail"));
  // The accented captions are UTF-8 bytes, hence fromUtf8 in the comparison; a mnemonic may sit
  // inside a word, as in "Im&Primer". fprint_setup is expected in English even with the French
  // captions.
  const std::pair<const char*, const char*> french[] = {{"fmenu", "&Fichier"},
                                                        {"fNew", "&Nouveau"},
                                                        {"fOpen", "&Ouvrir"},
                                                        {"fprint", "Im&Primer"},
                                                        {"fPrint_Data", "&Données"},
                                                        {"fPrint_Panels", "&Laizes"},
                                                        {"fSave", "&Sauvegarder"},
                                                        {"fSave_XY", "Laizes X-&Y"},
                                                        {"fSave_Carlson", "Table &Carlson"},
                                                        {"fQuit", "&Quitter"},
                                                        {"m_Mold", "&Moule"},
                                                        {"m_Patch", "&Renforts"},
                                                        {"m_Dimensions", "&Dimensions"},
                                                        {"fprint_setup", "Printer set&up"},
                                                        {"fSave_VRML", "&VRML"},
                                                        {"fSave_glTF", "&glTF"}};
  for (const auto& [name, text] : french) EXPECT_EQ(w.Action(name)->text(), QString::fromUtf8(text)) << name;
  EXPECT_EQ(w.Button("Developing")->text(), QString::fromUtf8("Développer"));
  EXPECT_EQ(w.Button("Legende1")->text(), QString::fromUtf8("Légende"));

  // Any other language value keeps what is shown.
  ASSERT_TRUE(p.Activate(&p.windows->start));
  // The text kept must be the French one from the activation before. A fallback to English would
  // show "Panels X-&Y" and fail the check below.
  p.design->Language = 2;
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_EQ(w.Action("fSave_XY")->text(), "Laizes X-&Y");
}

TEST(DrawingWindow, LayoutRuleOnResize) {
  Program p;
  DrawingWindow& w = p.windows->drawing;
  ASSERT_TRUE(p.Activate(&w));
  struct Case {
    double width, height;  // outer size, window units
  };
  // For 9000 by 7500 the picture starts at pixel 20, 20 and measures 7000 by 6500 twips, that is
  // 467 by 433 pixels. The last case leaves a picture of 2000 by 2000 twips, narrower than the
  // 3000 of the azimuth bar.
  for (const Case c : {Case{9000, 7500}, Case{15000, 9000}, Case{4000, 3000}}) {
    ASSERT_TRUE(w.ApplyLayout(c.width, c.height));
    const QRect pic = w.Picture()->geometry();
    EXPECT_EQ(pic, QRect(Px(300), Px(300), Px(c.width - 2000), Px(c.height - 1000)));
    // The canvas width is the whole pixels turned back into twips, not the width asked for: at
    // 9000 it is 467 * 15 = 7005 rather than 7000.
    EXPECT_EQ(w.Canvas().Width(), Px(c.width - 2000) * 15.0);
    EXPECT_EQ(w.AzimuthBar()->geometry().width(), Px(3000));
    // The bar is centred on the picture even when it is the longer of the two: at width 4000 the
    // left edge is 300 + (2000 - 3000) / 2 = -200 twips, pixel -13. The elevation bar does the
    // same vertically at height 3000.
    EXPECT_EQ(w.AzimuthBar()->geometry().left(), Px(300 + (c.width - 2000 - 3000) / 2));
    EXPECT_EQ(w.ElevationBar()->geometry().top(), Px(300 + (c.height - 1000 - 3000) / 2));
    // The button column starts 100 twips right of the picture, at 7400 for a width of 9000. The
    // width left after the 200 margin is then 1400 twips, 93 pixels, in all three cases, so only
    // the position follows the window.
    const double x = std::round(300 + c.width - 2000 + 100);
    const QRect dev = w.Button("Developing")->geometry();
    EXPECT_EQ(dev.left(), Px(x));
    EXPECT_EQ(dev.width(), Px(std::round(c.width - x - 200)));
    EXPECT_EQ(w.Button("Cancel")->geometry().top(), Px(2500));
  }
  // Only the start is compared, as the title differs here from the "Drawing of the sail" one set
  // on activation.
  EXPECT_TRUE(w.windowTitle().startsWith("Korvane 2000  Demo  Shaping the sail : "));

  // Too small for a drawing area: nothing moves and the view keeps its scale.
  ASSERT_TRUE(w.ApplyLayout(9000, 7500));
  const QRect before = w.Picture()->geometry();
  const double scale = p.design->ViewScale;
  // The margins take 2000 and 1000 twips, so 1900 by 800 would leave a picture of -100 by -200.
  // The layout is refused with false, and the geometry and scale saved above must come through
  // exactly.
  EXPECT_FALSE(w.ApplyLayout(1900, 800));
  EXPECT_EQ(w.Picture()->geometry(), before);
  EXPECT_EQ(p.design->ViewScale, scale);
  // A real resize that small does not fail either.
  w.resize(40, 30);
  ASSERT_TRUE(p.WaitActive(&w));  // with the platform's answer to the resize
  EXPECT_EQ(w.Picture()->geometry(), before);
}

TEST(DrawingWindow, DevelopDrawsThePanelsBesideTheSail) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  // The baseline: this colour is absent from the sail alone, so any pixels of it found after the
  // click come from developing.
  EXPECT_EQ(CountPixels(w.Canvas().Image(), QColor(95, 5, 0)), 0);
  QTest::mouseClick(w.Button("Developing"), Qt::LeftButton);
  EXPECT_TRUE(p.design->PanelsDeveloped);
  EXPECT_GT(CountPixels(w.Canvas().Image(), QColor(95, 5, 0)), 500);
  // Labels: the flat drawing, in black, without the developed panels.
  QTest::mouseClick(w.Button("Legende1"), Qt::LeftButton);
  const QImage img = w.Canvas().Image();
  EXPECT_EQ(CountPixels(img, QColor(95, 5, 0)), 0);
  EXPECT_GT(CountPixels(img, QColor(0, 0, 0), 60), 300);
  EXPECT_GT(CountPixels(img, QColor(255, 0, 0), 60), 20);  // the dashed diagonal
}

TEST(DrawingWindow, ScrollBarsTurnTheSeamViewOneAtATime) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  // A bar's value is the view angle in hundredths: 30 gives 0.3 and -157 gives -1.57. Setting the
  // value from code raises Qt's valueChanged just as dragging the thumb would.
  w.ElevationBar()->setValue(30);
  EXPECT_DOUBLE_EQ(w.View().Elevation, 0.3);
  w.AzimuthBar()->setValue(-157);
  EXPECT_DOUBLE_EQ(w.View().Azimuth, -1.57);
  // The other thumb went back to 0 without its change handling.
  EXPECT_EQ(w.ElevationBar()->value(), 0);
  // Had the reset of this bar to 0 been handled like a user's move, the elevation would now be 0
  // and not 0.3.
  EXPECT_DOUBLE_EQ(w.View().Elevation, 0.3);
  EXPECT_GT(CountPixels(w.Canvas().Image(), QColor(255, 50, 0)), 10);  // the azimuth caption
  // Redraw: the fitted front view, both bars at 0.
  QTest::mouseClick(w.Button("Clean"), Qt::LeftButton);
  EXPECT_EQ(w.AzimuthBar()->value(), 0);
  EXPECT_EQ(p.design->ViewMode, 1);
}

TEST(DrawingWindow, MouseZoomsToABoxAndPans) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  CanvasWidget* pic = w.Picture();
  const double scale = p.design->ViewScale;
  // The drag spans a box of 120 by 120 pixels, with a move halfway as a real drag has. Zooming in
  // raises ViewScale, and the check asks for a clear gain rather than an exact factor.
  QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(60, 80));
  QTest::mouseMove(pic, QPoint(120, 130));
  QTest::mouseMove(pic, QPoint(180, 200));
  QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(180, 200));
  EXPECT_GT(p.design->ViewScale, 1.5 * scale);

  // A right drag moves the origin by the drag, in display units.
  const QPointF from = w.Canvas().ToDisplay(100, 100);
  const QPointF to = w.Canvas().ToDisplay(150, 80);
  const double ox = p.design->ViewOriginX, oy = p.design->ViewOriginY;
  QTest::mousePress(pic, Qt::RightButton, {}, QPoint(100, 100));
  QTest::mouseMove(pic, QPoint(150, 80));
  QTest::mouseRelease(pic, Qt::RightButton, {}, QPoint(150, 80));
  EXPECT_NEAR(p.design->ViewOriginX - ox, to.x() - from.x(), 1e-3);
  EXPECT_NEAR(p.design->ViewOriginY - oy, to.y() - from.y(), 1e-3);
  EXPECT_GT(to.y(), from.y());  // y grows upwards: the higher pixel row has the larger y
}

TEST(DrawingWindow, ActivationWithAnEmptySpanKeepsTheView) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  const double scale = p.design->ViewScale, ox = p.design->ViewOriginX;
  // The design is edited while another window is active, so that the next activation of the
  // drawing window is the first to meet the zeroed widths.
  ASSERT_TRUE(p.Activate(&p.windows->start));
  p.design->ClewX = 0;
  p.design->LuffRound = 0;
  p.design->LuffRake = 0;
  ASSERT_TRUE(p.Activate(&w));
  // Exact equality is meant: the old scale and origin must be left alone, not computed again to
  // something close.
  EXPECT_EQ(p.design->ViewScale, scale);
  EXPECT_EQ(p.design->ViewOriginX, ox);
}

TEST(DrawingWindow, NewRestoresTheDefaultsAndShowsTheDialog) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  // Both values are moved off their defaults first; otherwise the checks below would pass even if
  // New restored nothing.
  p.design->LuffLength = 6000;
  p.design->ClothWidth = 500;
  p.windows->drawing.Action("fNew")->trigger();
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  EXPECT_EQ(p.design->ClothWidth, 890);
  // The leading space is part of the box's text, so the comparison must include it.
  EXPECT_EQ(p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff)->text(), " 4550");
}

TEST(DrawingWindow, CommandsOfLaterItemsAreHookedAndWrapped) {
  Program p;
  DrawingWindow& w = p.windows->drawing;
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_TRUE(w.Action("fPrint_Data")->isEnabled());  // the print commands are hooked
  EXPECT_TRUE(w.Action("fSave_XY")->isEnabled());     // the File menu's commands are hooked
  EXPECT_TRUE(w.Action("fNew")->isEnabled());

  std::vector<int> kinds;
  Qt::CursorShape during = Qt::ArrowCursor;
  w.commands.saveData = [&](int16 k) {
    kinds.push_back(k);
    during = w.cursor().shape();
  };
  bool printed = false;
  w.commands.printDrawing = [&] { printed = w.cursor().shape() == Qt::WaitCursor; };
  // Leaving and coming back runs the activation with the replaced handlers in place, to show that
  // it neither disables the items nor puts other handlers back.
  ASSERT_TRUE(p.Activate(&p.windows->start));
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_TRUE(w.Action("fSave_XY")->isEnabled());
  w.Action("fSave_XY")->trigger();
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
  w.Action("fSave_panelDXF")->trigger();
  w.Action("fSave_Carlson")->trigger();
  w.Action("fSave_Data")->trigger();
  w.Action("fPrint_Drawing")->trigger();
  // The kinds follow the order of the triggers: fSave_XY gives 1, fSave_panelDXF 4, fSave_Carlson
  // 2 and fSave_Data 0.
  EXPECT_EQ(kinds, (std::vector<int>{1, 4, 2, 0}));
  EXPECT_TRUE(printed);
  EXPECT_EQ(p.ends, 0);

  // Nothing changed since the new sail: Quit and closing end the program without a save.
  w.Action("fQuit")->trigger();
  // The end of the program is only counted here, so the window is still there to be closed and
  // brings the count to 2. The size of kinds staying at 4 shows that neither way out called the
  // save handler.
  EXPECT_EQ(p.ends, 1);
  w.close();
  EXPECT_EQ(kinds.size(), 4u);
  EXPECT_EQ(p.ends, 2);
}

TEST(DrawingWindow, CancelBringsTheStartWindowBack) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  QTest::mouseClick(p.windows->drawing.Button("Cancel"), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->start));
  // Cancel brings the start window to the front without hiding the drawing window, and ViewMode
  // goes to 0.
  EXPECT_TRUE(p.windows->drawing.isVisible());
  EXPECT_EQ(p.design->ViewMode, 0);
}

}  // namespace
}  // namespace korvane
