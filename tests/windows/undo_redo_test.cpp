// Edit › Undo and Redo as a user goes through them: a change in each of the program's windows
// (a dimension box, the cut, the mould, a corner patch, a file opened), each undone from the
// drawing window with Ctrl+Z and done again with Ctrl+Shift+Z, back to the very design file and
// drawing of each state.
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <filesystem>

#include "model/design_file.h"
#include "window_test_support.h"

namespace korvane {
namespace {

using testing::FileDialogAnswers;
using testing::Program;
using testing::Type;

const std::string kFixtures = KORVANE_FIXTURES;

// What a state of the design is, as far as the files and the windows show it.
struct State {
  std::string designFile;        // the design file's text
  std::array<int, 8> patches{};  // the corner patches' height and width per-cents
  int cut = 0;                   // CutIndex, which the design file leaves out
  QString luffBox, sailNameBox;  // two boxes of the dimensions dialog
  QImage drawing;                // the drawing window's picture
  std::string sailName;
};

State Now(Program& p) {
  State s;
  s.designFile = DesignFileText(*p.design);
  for (int c = 0; c <= 3; ++c) {
    s.patches[2 * c] = p.design->PatchHeightPct(c);
    s.patches[2 * c + 1] = p.design->PatchWidthPct(c);
  }
  s.cut = p.design->CutIndex;
  s.luffBox = p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff)->text();
  s.sailNameBox = p.windows->dimensions.BoxEdit(DimensionsDialog::kSailName)->text();
  s.drawing = p.windows->drawing.Canvas().Image().copy();
  s.sailName = p.design->SailName;
  return s;
}

void ExpectSame(const State& expected, const State& got) {
  EXPECT_EQ(got.designFile, expected.designFile);
  EXPECT_EQ(got.patches, expected.patches);
  EXPECT_EQ(got.cut, expected.cut);
  EXPECT_EQ(got.luffBox, expected.luffBox);
  EXPECT_EQ(got.sailNameBox, expected.sailNameBox);
  EXPECT_EQ(got.sailName, expected.sailName);
  EXPECT_TRUE(got.drawing == expected.drawing) << "the drawing differs";
}

// Leaves the dimensions dialog by Validate, for the drawing window.
bool Validate(Program& p) {
  if (!p.WaitActive(&p.windows->dimensions)) return false;
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  return p.WaitActive(&p.windows->drawing);
}

bool FromDrawing(Program& p, const char* item, QWidget* window) {
  p.windows->drawing.Action(item)->trigger();
  return p.WaitActive(window);
}

void Confirm(QLineEdit* box, const char* text) {
  Type(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
}

void PressInDrawing(Program& p, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(&p.windows->drawing, Qt::Key_Z, modifiers);
  testing::Drain();
}

TEST(UndoRedo, EveryKindOfChangeGoesBackAndForthToTheSameDesignFile) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DrawingWindow& w = p.windows->drawing;
  DimensionsDialog& c = p.windows->dimensions;
  EXPECT_FALSE(w.Action("eUndo")->isEnabled());
  EXPECT_FALSE(w.Action("eRedo")->isEnabled());
  std::vector<State> states{Now(p)};
  std::vector<const char*> changes;

  changes.push_back("a dimension box");
  ASSERT_TRUE(FromDrawing(p, "m_Dimensions", &c));
  Confirm(c.BoxEdit(DimensionsDialog::kLuff), "5000");
  ASSERT_TRUE(Validate(p));
  states.push_back(Now(p));

  changes.push_back("the cut");
  ASSERT_TRUE(FromDrawing(p, "m_Dimensions", &c));
  QTest::mouseClick(c.CutButton(2), Qt::LeftButton);
  ASSERT_TRUE(Validate(p));
  states.push_back(Now(p));

  changes.push_back("the mould");
  ASSERT_TRUE(FromDrawing(p, "m_Mold", &p.windows->mould));
  Confirm(p.windows->mould.DepthBox(1), "13");
  QTest::mouseClick(p.windows->mould.DoneButton(), Qt::LeftButton);
  ASSERT_TRUE(Validate(p));
  states.push_back(Now(p));

  changes.push_back("a corner patch");
  ASSERT_TRUE(FromDrawing(p, "m_Patch", &p.windows->patches));
  Confirm(p.windows->patches.HeightBox(0), "15");
  QTest::mouseClick(p.windows->patches.QuitButton(), Qt::LeftButton);
  ASSERT_TRUE(Validate(p));
  states.push_back(Now(p));

  changes.push_back("a file opened");
  {
    FileDialogAnswers answers;
    answers.answers = {kFixtures + "/mainsail_lf.kv3"};
    w.Action("fOpen")->trigger();
    ASSERT_TRUE(Validate(p));
  }
  states.push_back(Now(p));

  // Each change was a change: no two states alike.
  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE(changes[i - 1]);
    const State &before = states[i - 1], &after = states[i];
    EXPECT_TRUE(before.designFile != after.designFile || before.patches != after.patches ||
                before.cut != after.cut);
  }
  EXPECT_NE(states.back().sailName, states[states.size() - 2].sailName);  // the file's own

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    SCOPED_TRACE(std::string("undo ") + changes[i - 1]);
    ASSERT_TRUE(w.Action("eUndo")->isEnabled());
    PressInDrawing(p, Qt::ControlModifier);
    ASSERT_TRUE(p.WorksIn(&w));
    ExpectSame(states[i - 1], Now(p));
    EXPECT_TRUE(w.windowTitle().endsWith(QString::fromStdString(states[i - 1].sailName)));
  }
  EXPECT_FALSE(w.Action("eUndo")->isEnabled());
  PressInDrawing(p, Qt::ControlModifier);  // nothing left to undo: nothing happens
  ExpectSame(states[0], Now(p));

  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE(std::string("redo ") + changes[i - 1]);
    ASSERT_TRUE(w.Action("eRedo")->isEnabled());
    PressInDrawing(p, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectSame(states[i], Now(p));
  }
  EXPECT_FALSE(w.Action("eRedo")->isEnabled());

  // Two steps back, then a change of the user's own: there is nothing left to redo, and Undo
  // goes back to where the change was made from.
  w.Action("eUndo")->trigger();
  w.Action("eUndo")->trigger();
  ASSERT_TRUE(w.Action("eRedo")->isEnabled());
  ASSERT_TRUE(FromDrawing(p, "m_Dimensions", &c));
  EXPECT_EQ(c.BoxEdit(DimensionsDialog::kLuff)->text(), states[3].luffBox);  // the boxes refilled
  Confirm(c.BoxEdit(DimensionsDialog::kFoot), "3000");
  ASSERT_TRUE(Validate(p));
  EXPECT_FALSE(w.Action("eRedo")->isEnabled());
  w.Action("eUndo")->trigger();
  ExpectSame(states[3], Now(p));
}

// A box confirmed with the value it already held, or changed and changed back, is no step.
TEST(UndoRedo, NoStepForAChangeUndoneByHand) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  DimensionsDialog& c = p.windows->dimensions;
  ASSERT_TRUE(FromDrawing(p, "m_Dimensions", &c));
  Confirm(c.BoxEdit(DimensionsDialog::kLuff), "4550");
  ASSERT_TRUE(Validate(p));
  EXPECT_FALSE(p.windows->drawing.Action("eUndo")->isEnabled());
  ASSERT_TRUE(FromDrawing(p, "m_Dimensions", &c));
  Confirm(c.BoxEdit(DimensionsDialog::kLuff), "5000");
  ASSERT_TRUE(Validate(p));
  ASSERT_TRUE(p.windows->drawing.Action("eUndo")->isEnabled());
  p.windows->drawing.Action("eUndo")->trigger();
  EXPECT_EQ(p.design->LuffLength, 4550);
  EXPECT_FALSE(p.windows->drawing.Action("eUndo")->isEnabled());
}

TEST(UndoRedo, EditMenuCaptionsAndKeys) {
  Program p;
  DrawingWindow& w = p.windows->drawing;
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_EQ(w.Action("emenu")->text(), "&Edit");
  EXPECT_EQ(w.Action("eUndo")->text(), "&Undo");
  EXPECT_EQ(w.Action("eRedo")->text(), "&Redo");
  EXPECT_EQ(w.Action("eUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(w.Action("eRedo")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  ASSERT_TRUE(p.Activate(&p.windows->start));
  p.design->Language = 0;
  ASSERT_TRUE(p.Activate(&w));
  EXPECT_EQ(w.Action("emenu")->text(), QString::fromUtf8("Éd&ition"));
  EXPECT_EQ(w.Action("eUndo")->text(), "&Annuler");
  EXPECT_EQ(w.Action("eRedo")->text(), QString::fromUtf8("&Rétablir"));
  EXPECT_EQ(w.Action("fRecent")->text(), QString::fromUtf8("Fichiers &récents"));
}

}  // namespace
}  // namespace korvane
