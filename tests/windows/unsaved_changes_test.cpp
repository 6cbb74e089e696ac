// The ways out of the program with the design changed or not: the start window's Quit and closing
// it, the drawing window's File › Quit and closing it, closing the dimensions dialog. Each asks
// "Save changes?" only when the design changed since it was opened, saved or made new, and Save,
// Don't save and Cancel do what they say.
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "model/design_file.h"
#include "output/writer_test_support.h"
#include "window_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::FileDialogAnswers;
using testing::Program;
using testing::QuestionAnswers;
using testing::Type;
using testing::WaitIdle;

const std::string kFixtures = KORVANE_FIXTURES;

enum class Way { StartQuit, StartClose, DrawingQuit, DrawingClose, DimensionsClose };

const char* Name(Way w) {
  switch (w) {
    case Way::StartQuit:
      return "start window's Quit";
    case Way::StartClose:
      return "closing the start window";
    case Way::DrawingQuit:
      return "File > Quit";
    case Way::DrawingClose:
      return "closing the drawing window";
    case Way::DimensionsClose:
      return "closing the dimensions dialog";
  }
  return "";
}

// The window a way out starts from.
QWidget* WindowOf(Program& p, Way w) {
  switch (w) {
    case Way::StartQuit:
    case Way::StartClose:
      return &p.windows->start;
    case Way::DrawingQuit:
    case Way::DrawingClose:
      return &p.windows->drawing;
    case Way::DimensionsClose:
      return &p.windows->dimensions;
  }
  return nullptr;
}

// The user goes to the window of the way and takes it.
void TakeWay(Program& p, Way w) {
  ASSERT_TRUE(p.Activate(WindowOf(p, w)));
  switch (w) {
    case Way::StartQuit:
      QTest::mouseClick(p.windows->start.QuitButton(), Qt::LeftButton);
      break;
    case Way::DrawingQuit:
      p.windows->drawing.Action("fQuit")->trigger();
      break;
    case Way::StartClose:
    case Way::DrawingClose:
    case Way::DimensionsClose:
      WindowOf(p, w)->close();
      break;
  }
  ASSERT_TRUE(WaitIdle());
}

// The new sail with its luff changed in the dimensions dialog and the sail computed.
void ChangeTheLuff(Program& p, const char* luff) {
  ASSERT_TRUE(p.CreateNewSail());
  QLineEdit* box = p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff);
  Type(box, luff);
  QTest::keyClick(box, Qt::Key_Return);
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
}

TEST(UnsavedChanges, EveryWayOutAsksOnlyWhenTheDesignChanged) {
  const Way ways[] = {Way::StartQuit, Way::StartClose, Way::DrawingQuit, Way::DrawingClose,
                      Way::DimensionsClose};
  const struct {
    const char* name;
    bool change;
    const char* button;  // the answer to the question
    bool choose;         // a file is chosen in the save dialog (else it is cancelled)
    bool ends, saved;
  } cases[] = {
      {"nothing changed", false, nullptr, false, true, false},
      {"Don't save", true, "Don't save", false, true, false},
      {"Cancel", true, "Cancel", false, false, false},
      {"Save", true, "Save", true, true, true},
      {"Save, the save dialog cancelled", true, "Save", false, false, false},
  };
  for (Way way : ways) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(Name(way)) + ", " + k.name);
      output::testing::ScratchDir dir;
      Program p;
      if (k.change) {
        ChangeTheLuff(p, "5000");
      } else {
        ASSERT_TRUE(p.ComputeSail());
      }
      QuestionAnswers questions;
      if (k.button) questions.buttons = {k.button};
      FileDialogAnswers answers;
      answers.answers = {k.choose ? dir / "Kept.kv3" : ""};
      TakeWay(p, way);
      EXPECT_EQ(questions.questions.size(), k.change ? 1u : 0u);
      EXPECT_EQ(answers.seen.size(), k.button && std::string(k.button) == "Save" ? 1u : 0u);
      EXPECT_EQ(p.ends, k.ends ? 1 : 0);
      EXPECT_EQ(fs::exists(dir / "Kept.kv3"), k.saved);
      if (k.saved) {
        EXPECT_EQ(output::testing::ReadFile(dir / "Kept.kv3"), DesignFileText(*p.design));
        EXPECT_EQ(p.design->LuffLength, 5000);
      }
      if (!k.ends) {
        // Back in the program, as it was: the window of the way still there, the design unchanged,
        // and the next way out asks again.
        EXPECT_TRUE(WindowOf(p, way)->isVisible());
        EXPECT_EQ(p.design->LuffLength, 5000);
        questions.buttons = {"Don't save"};
        TakeWay(p, way);
        EXPECT_EQ(questions.questions.size(), 2u);
        EXPECT_EQ(p.ends, 1);
      }
      EXPECT_TRUE(questions.messages.empty()) << questions.messages.front();
    }
  }
}

TEST(UnsavedChanges, TheQuestionInBothLanguages) {
  const struct {
    int language;
    const char* text;
    std::vector<std::string> buttons;
  } cases[] = {
      {1, "Save changes?", {"Save", "Don't save", "Cancel"}},
      {0, "Enregistrer les modifications ?", {"Enregistrer", "Ne pas enregistrer", "Annuler"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    Program p;
    ChangeTheLuff(p, "5000");
    p.design->Language = static_cast<int16>(k.language);
    QuestionAnswers questions;
    questions.buttons = {k.buttons[2]};
    TakeWay(p, Way::DrawingQuit);
    ASSERT_EQ(questions.questions.size(), 1u);
    const QuestionAnswers::Question& q = questions.questions[0];
    EXPECT_EQ(q.text, k.text);
    EXPECT_EQ(q.title, "Korvane 2000  Demo - NEWSAIL");
    std::vector<std::string> buttons = q.buttons, expected = k.buttons;
    std::sort(buttons.begin(), buttons.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(q.defaultButton, k.buttons[0]);  // Enter saves
    EXPECT_EQ(p.ends, 0);
  }
}

// What counts as a change: the design file the record would write, against the one at the last
// open, save or new sail.
TEST(UnsavedChanges, WhatCountsAsAChange) {
  output::testing::ScratchDir dir;
  {
    SCOPED_TRACE("a change undone by hand");
    Program p;
    ChangeTheLuff(p, "5000");
    ASSERT_TRUE(p.Activate(&p.windows->dimensions));
    Type(p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff), "4550");
    QTest::keyClick(p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff), Qt::Key_Return);
    QuestionAnswers questions;
    TakeWay(p, Way::DrawingQuit);
    EXPECT_TRUE(questions.questions.empty());
    EXPECT_EQ(p.ends, 1);
  }
  {
    SCOPED_TRACE("saved through the File menu");
    Program p;
    ChangeTheLuff(p, "5000");
    FileDialogAnswers answers;
    answers.answers = {dir / "Saved.kv3"};
    p.windows->drawing.Action("fSave_Data")->trigger();
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(fs::exists(dir / "Saved.kv3"));
    QuestionAnswers questions;
    TakeWay(p, Way::StartQuit);
    EXPECT_TRUE(questions.questions.empty());
    EXPECT_EQ(p.ends, 1);
  }
  {
    SCOPED_TRACE("a file opened and its sail computed");
    Program p;
    ChangeTheLuff(p, "5000");
    FileDialogAnswers answers;
    answers.answers = {dir / "Saved.kv3"};
    p.windows->drawing.Action("fOpen")->trigger();
    ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
    QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
    ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
    QuestionAnswers questions;
    TakeWay(p, Way::DrawingClose);
    EXPECT_TRUE(questions.questions.empty());
    EXPECT_EQ(p.ends, 1);
  }
  {
    // The activation rounds the angles to the whole degrees the boxes show: not a change of the
    // user's. A value the rules hold (a box turned yellow) is: the file would change.
    const struct {
      const char* what;
      double rake;  // radians
      std::size_t questions;
    } cases[] = {{"a file with a rake of 0.051 rad", 0.051, 0u},
                 {"a file with a rake of 100 degrees", 1.75, 1u}};
    for (const auto& k : cases) {
      SCOPED_TRACE(k.what);
      Program p;
      ASSERT_TRUE(p.ComputeSail());
      p.design->LuffRake = k.rake;
      std::ofstream(dir / "Raked.kv3", std::ios::binary) << DesignFileText(*p.design);
      FileDialogAnswers answers;
      answers.answers = {dir / "Raked.kv3"};
      p.windows->drawing.Action("fOpen")->trigger();
      ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
      QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
      ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
      QuestionAnswers questions;
      questions.buttons = {"Don't save"};
      TakeWay(p, Way::DrawingQuit);
      EXPECT_EQ(questions.questions.size(), k.questions);
      EXPECT_EQ(p.ends, 1);
    }
  }
  {
    SCOPED_TRACE("File > New after a change, and a change undone by Undo");
    Program p;
    ChangeTheLuff(p, "5000");
    p.windows->drawing.Action("fNew")->trigger();
    ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
    QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
    ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
    EXPECT_EQ(p.design->LuffLength, 4550);
    p.windows->drawing.Action("eUndo")->trigger();  // the changed sail back: changed again
    EXPECT_EQ(p.design->LuffLength, 5000);
    QuestionAnswers questions;
    questions.buttons = {"Cancel"};
    TakeWay(p, Way::DrawingQuit);
    EXPECT_EQ(questions.questions.size(), 1u);
    p.windows->drawing.Action("eRedo")->trigger();
    questions.buttons.clear();
    TakeWay(p, Way::DrawingQuit);
    EXPECT_EQ(questions.questions.size(), 1u);
    EXPECT_EQ(p.ends, 1);
  }
}

}  // namespace
}  // namespace korvane
