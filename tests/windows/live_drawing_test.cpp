// The drawing window following the design while the user works in the dimensions dialog: each
// confirmed box and cut lays the sail out and redraws it at once, with the dialog still the window
// worked in and no message; a file opened is drawn, never the sail before; a layout that fails
// shows its note and keeps its message for the leave; the lengths and panel numbers come and go
// with their View item; and none of it is a step of the history or a change of the design.
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <fstream>

#include "forms/panel_problems.h"
#include "geometry/panel_check.h"
#include "model/design_file.h"
#include "platform/qt/canvas_qt.h"
#include "view/drawing_measures.h"
#include "window_test_support.h"

namespace korvane {
namespace {

using testing::FileDialogAnswers;
using testing::MessageBoxWatcher;
using testing::Program;
using testing::Type;

const std::string kFixtures = KORVANE_FIXTURES;

QImage Picture(Program& p) {
  return p.windows->drawing.Canvas().Image().copy();
}

// The box left for the next one, as the Tab key does.
void Confirm(QLineEdit* box, const char* text) {
  Type(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
}

// What the drawing window draws of the record as it is, on a canvas of its own of the same size:
// the activation's picture, the one after a zoom or pan, or that of a sail not laid out.
QImage Expected(Program& p, std::optional<view::LayoutNote> note, bool afterPan = false) {
  const QSize size = p.windows->drawing.Canvas().Image().size();
  auto copy = std::make_unique<SailDesign>();
  p.design->CopyTo(*copy);
  CanvasQt canvas(size.width(), size.height());
  view::ApplyResizeScale(canvas);
  const view::DrawingView& v = p.windows->drawing.View();
  if (note) {
    view::DrawSailNotLaidOut(*copy, canvas, v, *note);
  } else if (afterPan) {
    view::CommonRedraw(*copy, canvas, v);
  } else {
    view::OnActivate(*copy, canvas, v);
  }
  canvas.Refresh();
  return canvas.Image().copy();
}

std::string WrittenFile(const QTemporaryDir& dir, const SailDesign& d) {
  const std::string path = dir.filePath(QString::fromStdString(d.SailName) + ".kv3").toStdString();
  std::ofstream out(path, std::ios::binary);
  WriteDesignFile(d, out);
  return path;
}

// A twist-foot sail with a long gaff on a 3 m luff, which runs out of lines on its cloth, as a
// design file.
std::string OutOfLinesFile(const QTemporaryDir& dir) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = "LONGGAFF";
  d->LuffLength = 3111;
  d->FootLength = 3419;
  d->DiagLength = 5024;
  d->GaffLength = 14066;
  d->GaffAngle = 12 / kDegPerRad;
  d->ClothWidth = 153;
  d->CutType = "TWISTFOOTCUT";
  return WrittenFile(dir, *d);
}

// The cloth, the luff and the cut, each confirmed in the dialog: the sail laid out and the drawing
// redrawn at once, the dialog still the window worked in, no message; leaving the dialog then
// computes nothing more and shows the same picture.
TEST(LiveDrawing, EachConfirmedBoxAndCutRedrawsTheSailAtOnce) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DimensionsDialog& c = p.windows->dimensions;
  ASSERT_TRUE(p.Activate(&c));
  MessageBoxWatcher watcher;

  struct Step {
    const char* what;
    std::function<void()> act;
    std::function<bool()> took;
  };
  const Step steps[] = {
      {"a narrower cloth", [&] { Confirm(c.BoxEdit(DimensionsDialog::kClothWidth), "400"); },
       [&] { return p.design->ClothWidth == 400; }},
      {"a shorter luff", [&] { Confirm(c.BoxEdit(DimensionsDialog::kLuff), "3500"); },
       [&] { return p.design->LuffLength == 3500; }},
      {"the vertical cut",
       [&] {
         QTest::mouseClick(c.CutButton(2), Qt::LeftButton, {}, QPoint(8, c.CutButton(2)->height() / 2));
       },
       [&] { return p.design->CutType == "VERTICALCUT"; }},
      {"a luff rake, Enter",
       [&] {
         Type(c.BoxEdit(DimensionsDialog::kLuffRake), "8");
         QTest::keyClick(c.BoxEdit(DimensionsDialog::kLuffRake), Qt::Key_Return);
       },
       [&] { return std::abs(p.design->LuffRake * kDegPerRad - 8) < 0.5; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const QImage before = Picture(p);
    const int panels = p.design->PanelCount;
    s.act();
    ASSERT_TRUE(testing::WaitUntil(s.took));
    EXPECT_GT(p.design->PanelCount, 0);
    EXPECT_TRUE(Picture(p) != before);
    EXPECT_TRUE(Picture(p) == Expected(p, std::nullopt)) << "the drawing is not that of the sail laid out";
    if (std::string(s.what) == "a narrower cloth") {
      EXPECT_GT(p.design->PanelCount, panels);
    }
    EXPECT_TRUE(p.WaitActive(&c));
  }
  EXPECT_TRUE(watcher.texts.empty());

  // Leaving by Validate: the sail is the one already drawn.
  const QImage live = Picture(p);
  const int panels = p.design->PanelCount;
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  EXPECT_EQ(p.design->PanelCount, panels);
  EXPECT_TRUE(Picture(p) == live);
  EXPECT_TRUE(watcher.texts.empty());
}

// The panels of a narrow cloth that cannot be cut as developed: no message while the boxes are
// confirmed and the sail follows them, one when the dialog is left, naming them.
TEST(LiveDrawing, PanelProblemsAreSaidWhenTheDialogIsLeftNotAtEachBox) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DimensionsDialog& c = p.windows->dimensions;
  ASSERT_TRUE(p.Activate(&c));
  MessageBoxWatcher watcher;
  Confirm(c.BoxEdit(DimensionsDialog::kClothWidth), "116");
  ASSERT_TRUE(testing::WaitUntil([&] { return p.design->ClothWidth == 116; }));
  Confirm(c.BoxEdit(DimensionsDialog::kSeamWidth), "20");
  Confirm(c.BoxEdit(DimensionsDialog::kLuff), "4550");
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_GT(p.design->PanelCount, 60);
  EXPECT_TRUE(watcher.texts.empty());
  const std::string problems = PanelProblemsMessage(*p.design, geometry::CheckPanels(*p.design));
  ASSERT_FALSE(problems.empty());
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0], problems);
}

// A file opened: the drawing shows its sail as soon as the dimensions dialog comes up, the very
// picture the drawing window shows when the dialog is left, and never the sail before. A file
// whose sail runs out of lines shows its outline and the note; the message comes when the dialog
// is left, once.
TEST(LiveDrawing, OpenNeverShowsThePreviousSail) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DimensionsDialog& c = p.windows->dimensions;
  DrawingWindow& w = p.windows->drawing;
  const QImage defaultSail = Picture(p);
  MessageBoxWatcher watcher;

  {
    FileDialogAnswers answers;
    answers.answers = {kFixtures + "/mainsail_lf.kv3"};
    w.Action("fOpen")->trigger();
    ASSERT_TRUE(p.WaitActive(&c));
  }
  const QImage opened = Picture(p);
  EXPECT_TRUE(opened != defaultSail);
  EXPECT_TRUE(opened == Expected(p, std::nullopt));
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_TRUE(Picture(p) == opened);
  EXPECT_TRUE(watcher.texts.empty());

  p.windows->OpenDesign(OutOfLinesFile(dir));
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_EQ(p.design->SailName, "LONGGAFF");
  EXPECT_EQ(p.design->PanelCount, 0);
  EXPECT_EQ(p.design->ClothWidth, 153);  // no wider cloth put back yet
  EXPECT_TRUE(Picture(p) == Expected(p, view::LayoutNote::TooManyPanels));
  EXPECT_TRUE(watcher.texts.empty());
  // Boxes confirmed meanwhile lay it out again, quietly.
  Confirm(c.BoxEdit(DimensionsDialog::kLuff), "3111");
  Confirm(c.BoxEdit(DimensionsDialog::kFoot), "3419");
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_TRUE(watcher.texts.empty());
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(testing::WaitUntil([&] { return !watcher.texts.empty(); }));
  ASSERT_TRUE(p.WaitActive(&w));
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0].rfind(" Too many Panels  71\n", 0), 0u) << watcher.texts[0];
  EXPECT_GT(p.design->ClothWidth, 153);
}

// The mould changed: the sail is laid out again as the dimensions dialog comes back, and the
// drawing turned by its azimuth bar shows the new depths before the dialog is left.
TEST(LiveDrawing, AMouldChangeRedrawsTheSailAsTheDialogComesBack) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  w.AzimuthBar()->setValue(60);
  const QImage before = Picture(p);
  w.Action("m_Mold")->trigger();
  ASSERT_TRUE(p.WaitActive(&p.windows->mould));
  Confirm(p.windows->mould.DepthBox(1), "15");
  QTest::mouseClick(p.windows->mould.DoneButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  EXPECT_TRUE(Picture(p) != before);
  EXPECT_TRUE(Picture(p) == Expected(p, std::nullopt));
}

// The View menu's item: unchecked as loaded, captioned in the design's language with its
// mnemonic; on, the panel numbers' colour appears on the seam view from the front, and on the
// flat drawing of the Labels button; off, the picture is redrawn without them as a pan redraws
// it.
TEST(LiveDrawing, TheLengthsAndPanelNumbersItemInBothLanguages) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  QAction* item = w.Action("vMeasures");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(item->text(), "&Lengths and panel numbers");
  EXPECT_EQ(w.Menu("vmenu")->title(), "&View");

  const QColor number(RedOf(view::kPanelNumberColour), GreenOf(view::kPanelNumberColour),
                      BlueOf(view::kPanelNumberColour));
  EXPECT_EQ(testing::CountPixels(Picture(p), number, 40), 0);
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(w.View().ShowMeasures);
  EXPECT_GT(testing::CountPixels(Picture(p), number, 40), 0);
  EXPECT_TRUE(Picture(p) == Expected(p, std::nullopt, true));
  QTest::mouseClick(w.Button("Legende1"), Qt::LeftButton);
  EXPECT_GT(testing::CountPixels(Picture(p), number, 40), 0);
  item->trigger();
  EXPECT_FALSE(w.View().ShowMeasures);
  EXPECT_EQ(testing::CountPixels(Picture(p), number, 40), 0);
  EXPECT_TRUE(Picture(p) == Expected(p, std::nullopt, true));

  ASSERT_TRUE(p.Activate(&p.windows->start));
  p.design->Language = 0;
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_EQ(item->text(), QString::fromUtf8("&Longueurs et numéros de laizes"));
  EXPECT_EQ(w.Menu("vmenu")->title(), "&Affichage");
}

// Live layouts are no change of the user's: after a file opened (itself laid out for the drawing),
// every box left in turn with the value it holds (each a layout) leaves the design unchanged and
// adds no step; one box changed is one step, and Undo brings back the opened file's design and
// its drawing.
TEST(LiveDrawing, LiveLayoutsAddNoStepAndChangeNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DimensionsDialog& c = p.windows->dimensions;
  DrawingWindow& w = p.windows->drawing;
  auto file = std::make_unique<SailDesign>();
  NewSailDefaults(*file);
  file->SailName = "TABBED";
  file->LuffLength = 5200;
  file->ClothWidth = 700;
  // Angles in the whole degrees the boxes hold, so that the dialog's activation keeps them.
  file->LuffRake = 3 / kDegPerRad;
  file->GaffAngle = 40 / kDegPerRad;
  file->Twist = 12 / kDegPerRad;
  p.windows->OpenDesign(WrittenFile(dir, *file));
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_FALSE(p.windows->history.Changed());
  const std::string opened = DesignFileText(*p.design);
  const bool couldUndo = p.windows->history.CanUndo();
  c.BoxEdit(DimensionsDialog::kLuff)->setFocus(Qt::MouseFocusReason);
  for (int i = 0; i < 22; ++i) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Tab);
  }
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_EQ(DesignFileText(*p.design), opened);
  EXPECT_FALSE(p.windows->history.Changed());
  p.windows->drawing.Menu("emenu")->aboutToShow();  // the Edit menu records what is pending
  EXPECT_EQ(p.windows->history.CanUndo(), couldUndo);
  EXPECT_FALSE(p.windows->history.CanRedo());

  const QImage openedPicture = Picture(p);
  Confirm(c.BoxEdit(DimensionsDialog::kClothWidth), "600");
  ASSERT_TRUE(testing::WaitUntil([&] { return p.design->ClothWidth == 600; }));
  EXPECT_TRUE(p.windows->history.Changed());
  ASSERT_TRUE(p.Activate(&w));
  w.Action("eUndo")->trigger();
  EXPECT_EQ(DesignFileText(*p.design), opened);
  EXPECT_FALSE(p.windows->history.Changed());
  EXPECT_TRUE(Picture(p) == openedPicture);
}

}  // namespace
}  // namespace korvane
