// The corner patches dialog: reached from the drawing window, captions in both languages, boxes
// confirmed by Enter and by leaving them, the greyed boxes of a short gaff, the picture, the two
// exports into the working folder, and leaving the dialog for the dimensions dialog.
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "output/writer_test_support.h"
#include "platform/headless/recording_canvas.h"
#include "view/patch_picture.h"
#include "window_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::CountPixels;
using testing::MessageBoxWatcher;
using testing::Program;
using testing::Type;

const QColor kPly0(255, 0, 0), kPly1(155, 0, 100);

// The sail computed, the drawing window active, then its Patches item.
bool OpenPatches(Program& p) {
  return p.OpenFromDrawing("m_Patch", &p.windows->patches);
}

TEST(PatchesDialog, OpensFromTheDrawingWindowWithCaptionsPerCentsAndPicture) {
  Program p;
  ASSERT_TRUE(OpenPatches(p));
  PatchesDialog& w = p.windows->patches;
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Corner patches");
  const char* corners[] = {"Clew corner patch", "Tack corner patch", "Head of luff patch", "Peak patch"};
  const char* heights[] = {" 11", " 9", " 8", " 8"};
  const char* widths[] = {" 12", " 10", " 12", " 12"};
  for (int c = 0; c <= 3; ++c) {
    EXPECT_EQ(w.CornerLabel(c)->text(), corners[c]);
    EXPECT_EQ(w.HeightBox(c)->text(), heights[c]);
    EXPECT_EQ(w.WidthBox(c)->text(), widths[c]);
    EXPECT_TRUE(w.HeightBox(c)->isEnabled() && w.WidthBox(c)->isEnabled());
  }
  EXPECT_EQ(w.findChild<QLabel*>("Label2_0")->text(), "Height (% leech)");
  EXPECT_EQ(w.findChild<QLabel*>("Label3_2")->text(), "Width (% gaff)");
  EXPECT_EQ(w.ExportButton(0)->text(), "Carlson plotter file");
  EXPECT_EQ(w.ExportButton(1)->text(), "DXF files");
  EXPECT_EQ(w.QuitButton()->text(), "Quit");
  // The sail in black, both plies in their colours.
  const QImage img = w.Canvas().Image();
  EXPECT_GT(CountPixels(img, QColor(0, 0, 0), 60), 500);
  EXPECT_GT(CountPixels(img, kPly0, 60), 100);
  EXPECT_GT(CountPixels(img, kPly1, 60), 50);

  // French on the next activation.
  QTest::mouseClick(w.QuitButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  ASSERT_TRUE(p.Activate(&p.windows->start));
  p.design->Language = 0;
  p.windows->drawing.Action("m_Patch")->trigger();
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Renforts des coins");
  EXPECT_EQ(w.CornerLabel(0)->text(), QString::fromUtf8("Renfort point d'écoute"));
  EXPECT_EQ(w.CornerLabel(3)->text(), QString::fromUtf8("Renfort extrémité de vergue"));
  EXPECT_EQ(w.findChild<QLabel*>("Label2_1")->text(), "Hauteur (% guindant)");
  EXPECT_EQ(w.findChild<QLabel*>("Label3_0")->text(), "Largeur (% bordure)");
  EXPECT_EQ(w.ExportButton(0)->text(), "Fichier traceur Carlson");
  EXPECT_EQ(w.QuitButton()->text(), "Quitter");

  // Any language but French reads English.
  QTest::mouseClick(w.QuitButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  ASSERT_TRUE(p.Activate(&p.windows->start));
  p.design->Language = 2;
  p.windows->drawing.Action("m_Patch")->trigger();
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Corner patches");
  EXPECT_EQ(w.CornerLabel(3)->text(), "Peak patch");
  EXPECT_EQ(w.findChild<QLabel*>("Label2_1")->text(), "Height (% luff)");
  EXPECT_EQ(w.QuitButton()->text(), "Quit");
}

TEST(PatchesDialog, EnterOrLeavingABoxAppliesTheRulesAndRedraws) {
  Program p;
  ASSERT_TRUE(OpenPatches(p));
  PatchesDialog& w = p.windows->patches;
  const int redBefore = CountPixels(w.Canvas().Image(), kPly0, 60);

  Type(w.HeightBox(0), "30");
  QTest::keyClick(w.HeightBox(0), Qt::Key_Return);
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(w.HeightBox(0)->text(), " 20");
  EXPECT_EQ(p.design->PatchHeightPct(0), 20);
  EXPECT_GT(CountPixels(w.Canvas().Image(), kPly0, 60), redBefore);  // the larger clew patch

  // Leaving the box for the next one confirms it too.
  Type(w.WidthBox(1), "3");
  w.HeightBox(2)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(w.WidthBox(1)->text(), " 5");
  EXPECT_EQ(p.design->PatchWidthPct(1), 5);
}

TEST(PatchesDialog, ShortGaffGreysItsBoxesAndDrawsNoPeakPatch) {
  Program p;
  ASSERT_TRUE(OpenPatches(p));
  PatchesDialog& w = p.windows->patches;
  // Back in the dimensions dialog, the sail made three-sided: no gaff for two patches.
  QTest::mouseClick(w.QuitButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  Type(p.windows->dimensions.BoxEdit(DimensionsDialog::kGaff), "0");
  QTest::keyClick(p.windows->dimensions.BoxEdit(DimensionsDialog::kGaff), Qt::Key_Return);
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  p.windows->drawing.Action("m_Patch")->trigger();
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_TRUE(p.design->ShortGaff);
  EXPECT_TRUE(w.HeightBox(2)->isEnabled());
  EXPECT_FALSE(w.WidthBox(2)->isEnabled());
  EXPECT_FALSE(w.HeightBox(3)->isEnabled());
  EXPECT_FALSE(w.WidthBox(3)->isEnabled());

  // Three patches of seven sides per ply, in the ply's colour; black again afterwards.
  for (int l = 0; l <= 1; ++l) {
    RecordingCanvas rec;
    view::DrawPatchPlies(*p.design, rec, l);
    const auto lines = rec.Of(RecordingCanvas::Op::Line);
    EXPECT_EQ(lines.size(), 21u);
    for (const auto& line : lines) EXPECT_EQ(line.colour, view::PatchPlyColour(l));
    EXPECT_EQ(rec.ForeColour(), 0);
  }
  p.design->ShortGaff = false;
  RecordingCanvas rec;
  view::DrawPatchPlies(*p.design, rec, 0);
  EXPECT_EQ(rec.Count(RecordingCanvas::Op::Line), 28);
}

TEST(PatchesDialog, LeavingKeepsTheValuesAndBringsBackTheDimensionsDialog) {
  const struct { bool quitButton; } ways[] = {{false}, {true}};
  for (const auto& way : ways) {
    Program p;
    ASSERT_TRUE(OpenPatches(p));
    PatchesDialog& w = p.windows->patches;
    // The dimensions dialog comes up while this one is still on screen: no window in between
    // for the window manager to activate.
    bool shownFirst = false;
    const auto bringBack = w.showDimensionsDialog;
    w.showDimensionsDialog = [&] {
      shownFirst = w.isVisible();
      bringBack();
    };
    // Typed and not confirmed: leaving the dialog keeps it.
    Type(w.HeightBox(1), "2");
    if (way.quitButton) {
      QTest::mouseClick(w.QuitButton(), Qt::LeftButton);
    } else {
      Program::Click(&p.windows->drawing);  // the user clicks the drawing window
    }
    ASSERT_TRUE(p.WaitActive(&p.windows->dimensions)) << way.quitButton;
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shownFirst);
    EXPECT_TRUE(p.windows->dimensions.ValidateButton()->hasFocus());
    EXPECT_EQ(p.design->PatchHeightPct(1), 4);

    // Reopened, it shows the per-cents as corrected.
    p.windows->drawing.Action("m_Patch")->trigger();
    ASSERT_TRUE(p.WaitActive(&w));
    EXPECT_EQ(w.HeightBox(1)->text(), " 4");
  }
}

TEST(PatchesDialog, ExportButtonsWriteTheFilesIntoTheWorkingFolder) {
  output::testing::ScratchDir dir;
  struct WorkingFolder {
    explicit WorkingFolder(const fs::path& p) : before(fs::current_path()) { fs::current_path(p); }
    ~WorkingFolder() { fs::current_path(before); }
    fs::path before;
  } folder(dir.path());
  {
    Program p;
    ASSERT_TRUE(OpenPatches(p));
    PatchesDialog& w = p.windows->patches;
    MessageBoxWatcher boxes;
    QTest::mouseClick(w.ExportButton(0), Qt::LeftButton);
    ASSERT_TRUE(p.WaitActive(&w));
    QTest::mouseClick(w.ExportButton(1), Qt::LeftButton);
    ASSERT_TRUE(p.WaitActive(&w));
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Patches saved in file: Patches.sp4");
    EXPECT_EQ(boxes.titles[1], "Korvane 2000  Demo - patches in DXF");
    EXPECT_EQ(output::testing::CrLfLines(output::testing::ReadFile(dir / "Patches.sp4")).size(), 82u);
    for (const char* f : {"Patch_clew00.dxf", "Patch_tack01.dxf", "Patch_head00.dxf", "Patch_peak01.dxf"})
      EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
    // The picture still shows the patches on the sail, drawn before they were turned for the cloth.
    EXPECT_GT(CountPixels(w.Canvas().Image(), kPly0, 60), 100);
  }
}

// After a design file was opened, the patch files go beside it; files already there are asked
// about (Replace / Cancel), and Cancel leaves them as they were.
TEST(PatchesDialog, ExportsGoBesideTheDesignFileAndAskBeforeReplacing) {
  output::testing::ScratchDir dir;
  Program p;
  ASSERT_TRUE(OpenPatches(p));
  p.windows->fileCommands.naming.designFolder = dir.path().string();
  std::ofstream(dir / "Patches.sp4") << "the last sail's patches\r\n";
  PatchesDialog& w = p.windows->patches;
  testing::QuestionAnswers answers;
  answers.buttons = {"Cancel", "Replace"};
  QTest::mouseClick(w.ExportButton(0), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(output::testing::ReadFile(dir / "Patches.sp4"), "the last sail's patches\r\n");
  QTest::mouseClick(w.ExportButton(0), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&w));
  ASSERT_EQ(answers.questions.size(), 2u);
  EXPECT_EQ(answers.questions[0].text, "This file is already in the folder:\n  Patches.sp4\nReplace it?");
  std::vector<std::string> buttons = answers.questions[0].buttons;
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel", "Replace"}));
  EXPECT_EQ(answers.questions[0].defaultButton, "Cancel");
  EXPECT_EQ(output::testing::CrLfLines(output::testing::ReadFile(dir / "Patches.sp4")).size(), 82u);
  QTest::mouseClick(w.ExportButton(1), Qt::LeftButton);  // none of these there yet: no question
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(answers.questions.size(), 2u);
  EXPECT_TRUE(fs::exists(dir.path() / "Patch_clew00.dxf"));
}

}  // namespace
}  // namespace korvane
