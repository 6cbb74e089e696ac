// The drawing window's view controls as a user drives them: the wheel and the View menu's zoom and
// fit, the zoom kept through activations, a resize refitting; the 3D view; Esc leaving every
// dialog as its own button does; a mnemonic on every menu item; the dimensions dialog placed off
// the drawing window on small screens.
#include <QMenuBar>
#include <QOpenGLContext>
#include <QWheelEvent>
#include <set>

#include "view/view_zoom.h"
#include "window_test_support.h"
#include "windows/window_placement.h"

namespace korvane {
namespace {

using testing::CountPixels;
using testing::Program;

// One wheel notch (or several) at a pixel of the widget.
void Wheel(QWidget* w, QPoint at, int notches) {
  QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

view::FittedView FitOf(DrawingWindow& w, const SailDesign& d) {
  view::FittedView fit;
  EXPECT_TRUE(view::FitFor(d, w.Canvas().Width(), w.Canvas().Height(), fit));
  return fit;
}

TEST(ViewControls, WheelZoomsAboutTheCursorAndTheZoomOutlastsActivations) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  SailDesign& d = *p.design;
  const view::FittedView fit = FitOf(w, d);
  ASSERT_EQ(d.ViewScale, fit.scale);

  const QPoint at(150, 120);
  const QPointF display = w.Canvas().ToDisplay(at.x(), at.y());
  const double mx = (display.x() - d.ViewOriginX) / d.ViewScale,
               my = (display.y() - d.ViewOriginY) / d.ViewScale;
  const int inkBefore = testing::NonWhitePixels(w.Canvas().Image());
  Wheel(w.Picture(), at, 2);
  EXPECT_NEAR(d.ViewScale, fit.scale * view::kZoomStep * view::kZoomStep, 1e-9 * fit.scale);
  // The model point under the cursor is still there.
  EXPECT_NEAR(d.ViewOriginX + d.ViewScale * mx, display.x(), 1e-6);
  EXPECT_NEAR(d.ViewOriginY + d.ViewScale * my, display.y(), 1e-6);
  EXPECT_NE(testing::NonWhitePixels(w.Canvas().Image()), inkBefore);  // redrawn larger

  // Away to another window and back: the same view.
  const double scale = d.ViewScale, ox = d.ViewOriginX, oy = d.ViewOriginY;
  ASSERT_TRUE(p.Activate(&p.windows->start));
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_NEAR(d.ViewScale, scale, 1e-12 * scale);
  EXPECT_NEAR(d.ViewOriginX, ox, 1e-6);
  EXPECT_NEAR(d.ViewOriginY, oy, 1e-6);
  // And through the dimensions dialog and its Validate, which lays the sail out again.
  w.Action("m_Dimensions")->trigger();
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_NEAR(d.ViewScale, scale, 1e-9 * scale);

  // A wheel turned towards the user zooms out; Fit shows the whole sail again.
  Wheel(w.Picture(), at, -1);
  EXPECT_NEAR(d.ViewScale, scale / view::kZoomStep, 1e-9 * scale);
  w.Action("vFit")->trigger();
  EXPECT_EQ(d.ViewScale, fit.scale);
  EXPECT_EQ(d.ViewOriginX, fit.originX);
  EXPECT_EQ(d.ViewOriginY, fit.originY);
}

TEST(ViewControls, AnotherSailIsFirstShownWhole) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  SailDesign& d = *p.design;
  // Open: the sail read is laid out by Validate and shown fitted.
  w.Action("vZoomIn")->trigger();
  p.windows->OpenDesign(KORVANE_FIXTURES "/mainsail_lf.kv3");
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_TRUE(w.View().Kept.IsIdentity());
  EXPECT_EQ(d.ViewScale, FitOf(w, d).scale);
  // New, the same.
  w.Action("vZoomIn")->trigger();
  ASSERT_FALSE(w.View().Kept.IsIdentity());
  w.Action("fNew")->trigger();
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  EXPECT_TRUE(w.View().Kept.IsIdentity());
}

TEST(ViewControls, TheViewMenuAndItsKeys) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  SailDesign& d = *p.design;
  EXPECT_EQ(w.Action("vZoomIn")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
  EXPECT_EQ(w.Action("vZoomOut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_EQ(w.Action("vFit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  const double fitted = d.ViewScale;
  const PlanePoint middle = view::SailMiddle(d);
  QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(d.ViewScale, fitted * view::kZoomStep, 1e-9 * fitted);
  // The middle of the sail stays where it was.
  EXPECT_NEAR(view::SailMiddle(d).x, middle.x, 1e-6);
  EXPECT_NEAR(view::SailMiddle(d).y, middle.y, 1e-6);
  QTest::keyClick(&w, Qt::Key_Equal, Qt::ControlModifier);  // the + key without Shift
  QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(d.ViewScale, fitted * view::kZoomStep, 1e-9 * fitted);
  QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(d.ViewScale, fitted);

  // The menu in both languages.
  EXPECT_EQ(w.Action("vmenu")->text(), "&View");
  EXPECT_EQ(w.Action("v3D")->text(), "&3D view");
  ASSERT_TRUE(p.Activate(&p.windows->start));
  d.Language = 0;
  ASSERT_TRUE(p.Activate(&w));
  const std::pair<const char*, const char*> french[] = {{"vmenu", "&Affichage"},
                                                        {"vZoomIn", "Zoom &avant"},
                                                        {"vZoomOut", "Zoom a&rrière"},
                                                        {"vFit", "A&juster"},
                                                        {"v3D", "Vue &3D"}};
  for (const auto& [name, text] : french) EXPECT_EQ(w.Action(name)->text(), QString::fromUtf8(text)) << name;
}

TEST(ViewControls, AResizeRefitsTheZoomedPicture) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  SailDesign& d = *p.design;
  w.Action("vZoomIn")->trigger();
  w.Action("vZoomIn")->trigger();
  const double zoomed = d.ViewScale;
  const int width = w.Canvas().PixelWidth();
  w.resize(w.width() + 120, w.height() + 60);
  ASSERT_TRUE(testing::WaitUntil([&] { return w.Canvas().PixelWidth() == width + 120; }));
  const view::FittedView fit = FitOf(w, d);
  EXPECT_EQ(d.ViewScale, fit.scale);
  EXPECT_LT(d.ViewScale, zoomed);
  EXPECT_TRUE(w.View().Kept.IsIdentity());
}

// The visible text, and the key its mnemonic gives (0 without one).
QChar Mnemonic(const QString& text) {
  for (int k = 0; k + 1 < text.size(); ++k) {
    if (text[k] != '&') continue;
    if (text[k + 1] == '&') {
      ++k;
      continue;
    }
    return text[k + 1].toLower();
  }
  return QChar();
}

void CheckMnemonics(const QList<QAction*>& actions, const QString& where) {
  std::set<QChar> seen;
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QChar m = Mnemonic(a->text());
    EXPECT_FALSE(m.isNull()) << where.toStdString() << ": " << a->text().toStdString();
    if (!m.isNull()) {
      EXPECT_TRUE(seen.insert(m).second) << where.toStdString() << ": " << a->text().toStdString();
    }
    if (a->menu()) CheckMnemonics(a->menu()->actions(), a->text());
  }
}

TEST(ViewControls, EveryMenuItemHasAMnemonicOfItsOwnInBothLanguages) {
  Program p;
  DrawingWindow& w = p.windows->drawing;
  for (int16 language : {int16(1), int16(0)}) {
    ASSERT_TRUE(p.Activate(&p.windows->start));
    p.design->Language = language;
    ASSERT_TRUE(p.Activate(&w));
    SCOPED_TRACE(language);
    CheckMnemonics(w.menuBar()->actions(), "menu bar");
  }
}

TEST(ViewControls, EscLeavesEachDialogAsItsButtonDoes) {
  {
    Program p;
    ASSERT_TRUE(p.OpenFromDrawing("m_Mold", &p.windows->mould));
    QTest::keyClick(&p.windows->mould, Qt::Key_Escape);
    EXPECT_TRUE(p.WaitActive(&p.windows->dimensions));
    EXPECT_FALSE(p.windows->mould.isVisible());
    // The dimensions dialog: Esc validates, as its only button does, and never ends the program.
    QTest::keyClick(&p.windows->dimensions, Qt::Key_Escape);
    EXPECT_TRUE(p.WaitActive(&p.windows->drawing));
    EXPECT_EQ(p.ends, 0);
  }
  {
    Program p;
    ASSERT_TRUE(p.OpenFromDrawing("m_Patch", &p.windows->patches));
    QTest::keyClick(&p.windows->patches, Qt::Key_Escape);
    EXPECT_TRUE(p.WaitActive(&p.windows->dimensions));
    EXPECT_FALSE(p.windows->patches.isVisible());
  }
  {
    Program p;
    ASSERT_TRUE(p.OpenFromDrawing("m_ClothPlan", &p.windows->clothPlan));
    QTest::keyClick(&p.windows->clothPlan, Qt::Key_Escape);
    EXPECT_TRUE(testing::WaitUntil([&] { return !p.windows->clothPlan.isVisible(); }));
  }
  {
    Program p;
    ASSERT_TRUE(p.OpenFromDrawing("v3D", &p.windows->sail3d));
    QTest::keyClick(&p.windows->sail3d, Qt::Key_Escape);
    EXPECT_TRUE(testing::WaitUntil([&] { return !p.windows->sail3d.isVisible(); }));
    EXPECT_EQ(p.ends, 0);
  }
}

TEST(ViewControls, TheThreeDViewShowsTheLayoutItIsGiven) {
  Program p;
  ASSERT_TRUE(p.OpenFromDrawing("v3D", &p.windows->sail3d));
  Sail3DWindow& v = p.windows->sail3d;
  EXPECT_EQ(v.Mesh().panels.size(), static_cast<std::size_t>(p.design->PanelCount));
  EXPECT_TRUE(v.windowTitle().contains("3D view of the sail : ")) << v.windowTitle().toStdString();
  // A new layout reaches the open window: a longer luff, more panels.
  p.windows->drawing.Action("m_Dimensions")->trigger();
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  const std::size_t before = v.Mesh().panels.size();
  testing::Type(p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff), "9000");
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  EXPECT_GT(v.Mesh().panels.size(), before);
  EXPECT_EQ(v.Mesh().panels.size(), static_cast<std::size_t>(p.design->PanelCount));

  if (!Sail3DWindow::OpenGlAvailable()) {
    // The run under Xvfb (Mesa's OpenGL) must draw.
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("KORVANE_EXPECT_OPENGL")) << "no OpenGL context";
    ASSERT_NE(v.Notice(), nullptr);
    EXPECT_FALSE(v.Notice()->text().isEmpty());
    GTEST_SKIP() << "no OpenGL on this platform: the window says so instead of drawing";
  }
  ASSERT_NE(v.View(), nullptr);
  ASSERT_TRUE(p.Activate(&v));
  const QImage frame = v.View()->grabFramebuffer();
  ASSERT_TRUE(v.View()->Drawn());
  // The two cloths, lit: warm off-white and blue; the seams dark.
  int warm = 0, blue = 0, dark = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QColor c = frame.pixelColor(x, y);
      if (c.red() < 80 && c.green() < 80) {
        ++dark;
      } else if (c.blue() > c.red() + 25) {
        ++blue;
      } else if (c.red() > c.blue() + 10) {
        ++warm;
      }
    }
  EXPECT_GT(warm, 1000);
  EXPECT_GT(blue, 1000);
  EXPECT_GT(dark, 100);
  // A drag turns the sail, the wheel brings it nearer; the picture changes with them.
  const Orbit start = v.View()->View();
  QTest::mousePress(v.View(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(v.View(), QPoint(160, 90));
  QTest::mouseRelease(v.View(), Qt::LeftButton, {}, QPoint(160, 90));
  EXPECT_DOUBLE_EQ(v.View()->View().yaw, start.yaw + 30);
  EXPECT_DOUBLE_EQ(v.View()->View().pitch, start.pitch - 5);
  Wheel(v.View(), QPoint(100, 100), 1);
  EXPECT_NEAR(v.View()->View().distance, start.distance / 1.25, 1e-12);
  EXPECT_NE(v.View()->grabFramebuffer(), frame);
  // Front view: seen square on.
  QTest::mouseClick(v.FrontButton(), Qt::LeftButton);
  EXPECT_EQ(v.View()->View().yaw, 0);
  EXPECT_EQ(v.View()->View().pitch, 0);
}

TEST(ViewControls, TheDimensionsDialogLeavesTheDrawingWindowFree) {
  Program p;
  const QRect drawing = p.windows->drawing.frameGeometry();
  const QSize dialog = p.windows->dimensions.frameGeometry().size();
  // Window frames as a window manager adds them.
  const QRect framedDrawing = drawing.adjusted(-4, -28, 4, 4);
  const QSize framedDialog = dialog + QSize(8, 32);
  for (const QRect screen :
       {QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 740), QRect(0, 0, 1600, 1000), QRect(0, 32, 1600, 968)}) {
    SCOPED_TRACE(screen.height());
    for (const auto& [d, s] : {std::pair{drawing, dialog}, std::pair{framedDrawing, framedDialog}}) {
      const QRect placed(DimensionsDialogPlace(screen, d, s), s);
      EXPECT_FALSE(placed.intersects(d)) << placed.x() << "," << placed.y();
      EXPECT_TRUE(screen.contains(placed));
    }
  }
  // On a large screen it keeps its usual place, two thirds across and down.
  const QRect large(0, 0, 2560, 1440);
  EXPECT_EQ(DimensionsDialogPlace(large, drawing, dialog),
            QPoint(2 * (2560 - dialog.width()) / 3, 2 * (1440 - dialog.height()) / 3));
  // A screen too small for both: inside the screen, as far right as it goes.
  const QRect tiny(0, 0, 900, 600);
  const QPoint at = DimensionsDialogPlace(tiny, drawing, dialog);
  EXPECT_EQ(at.x(), std::max(0, 900 - dialog.width()));
  EXPECT_GE(at.y(), 0);
}

}  // namespace
}  // namespace korvane
