// The mould dialog as a user meets it: its first showing after start, the bars with their greater
// value at the top, the depth boxes, the load button, captions, and leaving it for the dimensions
// dialog. Then the File menu through the real file dialogs: a save, a cancel, closing the
// dimensions dialog, a failed save on Quit, and the panel save's question about the panel files
// of an earlier layout.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "forms/compute_sail.h"
#include "model/vb_numerics.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_file_dialogs.h"
#include "window_test_support.h"

using namespace korvane::forms;

namespace korvane {
namespace {

namespace fs = std::filesystem;
using forms::MouldBar;
using testing::CountPixels;
using testing::FileDialogAnswers;
using testing::MessageBoxWatcher;
using testing::Program;
using testing::Type;
using testing::WaitIdle;

const std::string kFixtures = KORVANE_FIXTURES;

// The sail computed, the drawing window active, then its Mould item.
bool OpenMould(Program& p) {
  return p.OpenFromDrawing("m_Mold", &p.windows->mould);
}

// Top of the thumb inside its bar, in pixels.
int ThumbTop(QScrollBar* bar) {
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  opt.upsideDown = bar->invertedAppearance();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar).top();
}

TEST(MouldDialog, FirstShowingAfterStart) {
  Program p;
  ASSERT_TRUE(OpenMould(p));
  MouldDialog& w = p.windows->mould;
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Sail mould");
  const struct {
    MouldBar bar;
    int position;
  } bars[] = {{MouldBar::LuffMiddle, 30},
              {MouldBar::LuffTop, 60},
              {MouldBar::LeechMiddle, 30},
              {MouldBar::LeechTop, 30},  // pulled up from its initial 20 by the middle one
              {MouldBar::DepthPos, 4}};
  for (const auto& b : bars) EXPECT_EQ(MouldDialog::PositionOf(w.ScrollBar(b.bar)), b.position);
  EXPECT_EQ(p.design->LeechShape(2), 0.06);
  const struct {
    const char* label;
    const char* text;
  } labels[] = {
      {"Label11_1", "3.0"},  {"Label11_2", "6.0"},
      {"Label14_1", "3.0"},  {"Label14_2", "3.0"},
      {"Label13", "4"},      {"Label7_2", "Top of sail profile in a plane perpendicular to the leech"},
      {"Label9_1", "Middle"}};
  for (const auto& l : labels) {
    ASSERT_NE(w.ValueLabel(l.label), nullptr) << l.label;
    EXPECT_EQ(w.ValueLabel(l.label)->text(), l.text) << l.label;
  }
  EXPECT_EQ(w.DepthBox(0)->text(), " 3");
  EXPECT_EQ(w.DepthBox(1)->text(), " 10");
  EXPECT_EQ(w.DepthBox(2)->text(), " 5");
  // The 20 % and 80 % labels read what the previews mark.
  EXPECT_EQ(w.ValueLabel("Label15_1")->text().toStdString(), w.Form().Depth20Text(1));
  EXPECT_FALSE(w.ValueLabel("Label16_2")->text().isEmpty());
  // All three previews are drawn: the blue curves, and the red marks on the sections.
  for (CanvasWidget* pic : {w.SectionPicture(1), w.SectionPicture(2), w.DepthPicture()}) {
    EXPECT_GT(CountPixels(pic->Canvas().Image(), QColor(0, 0, 250), 60), 40)
        << pic->objectName().toStdString();
  }
  EXPECT_GT(CountPixels(w.SectionPicture(1)->Canvas().Image(), QColor(250, 0, 0), 60), 20);
}

TEST(MouldDialog, BarsHaveTheirGreaterValueAtTheTop) {
  Program p;
  ASSERT_TRUE(OpenMould(p));
  MouldDialog& w = p.windows->mould;
  QScrollBar* luff = w.ScrollBar(MouldBar::LuffMiddle);
  const int at30 = ThumbTop(luff);
  luff->setFocus();
  QTest::keyClick(luff, Qt::Key_Up);
  EXPECT_EQ(MouldDialog::PositionOf(luff), 31);
  EXPECT_EQ(p.design->LuffShape(1), 3.1);
  EXPECT_EQ(w.ValueLabel("Label11_1")->text(), "3.1");
  EXPECT_LE(ThumbTop(luff), at30);
  luff->setValue(-80);  // the greatest value: the thumb at the top of the bar
  EXPECT_EQ(p.design->LuffShape(1), 8);
  const int atTop = ThumbTop(luff);
  luff->setValue(-5);
  EXPECT_LT(atTop, ThumbTop(luff));

  // The middle leech bar above the top one pulls it up; the top one cannot go below it.
  QScrollBar* middle = w.ScrollBar(MouldBar::LeechMiddle);
  QScrollBar* top = w.ScrollBar(MouldBar::LeechTop);
  middle->setValue(-50);
  EXPECT_EQ(MouldDialog::PositionOf(top), 50);
  EXPECT_EQ(p.design->LeechShape(2), 0.1);
  EXPECT_EQ(w.ValueLabel("Label14_2")->text(), "5.0");
  top->setValue(-40);
  EXPECT_EQ(MouldDialog::PositionOf(top), 50);
}

TEST(MouldDialog, DepthBoxesAreConfirmedOnLeavingThemAndByEnter) {
  Program p;
  ASSERT_TRUE(OpenMould(p));
  MouldDialog& w = p.windows->mould;
  Type(w.DepthBox(1), "25");
  QTest::keyClick(w.DepthBox(1), Qt::Key_Return);  // the focus to the top box confirms it
  EXPECT_TRUE(w.DepthBox(2)->hasFocus());
  EXPECT_EQ(p.design->Depth(1), 20);
  EXPECT_EQ(w.DepthBox(1)->text(), " 20");
  EXPECT_EQ(w.DepthBox(1)->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(p.design->Depth(2), 7);        // DepthRules in the record
  EXPECT_EQ(w.DepthBox(2)->text(), " 5");  // the box until the next showing
  Type(w.DepthBox(1), "12,5");
  QTest::keyClick(w.DepthBox(1), Qt::Key_Tab);
  EXPECT_EQ(p.design->Depth(1), 12);
  EXPECT_EQ(w.DepthBox(1)->palette().color(QPalette::Base), w.MarkColour(BoxMark::Normal));
}

TEST(MouldDialog, LeavingStoresTheValuesAndBringsBackTheDimensionsDialog) {
  const struct {
    bool done;  // the Done button, else a click on the drawing window
  } ways[] = {{true}, {false}};
  for (const auto& way : ways) {
    Program p;
    ASSERT_TRUE(OpenMould(p));
    MouldDialog& w = p.windows->mould;
    // The dimensions dialog comes up while this one is still on screen: no window in between
    // for the window manager to activate.
    bool shownFirst = false;
    const auto bringBack = w.showDimensionsDialog;
    w.showDimensionsDialog = [&] {
      shownFirst = w.isVisible();
      bringBack();
    };
    w.ScrollBar(MouldBar::DepthPos)->setValue(-6);
    p.design->DepthPos = 9;     // the record is refilled from the bars on leaving
    Type(w.DepthBox(1), "30");  // typed and not confirmed: leaving confirms it
    if (way.done) {
      QTest::mouseClick(w.DoneButton(), Qt::LeftButton);
    } else {
      Program::Click(&p.windows->drawing);  // the user clicks the drawing window
    }
    ASSERT_TRUE(p.WaitActive(&p.windows->dimensions)) << way.done;
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shownFirst);
    EXPECT_EQ(p.design->DepthPos, 6);
    EXPECT_EQ(p.design->Depth(1), 20);
    EXPECT_TRUE(p.windows->dimensions.ValidateButton()->hasFocus());
    EXPECT_EQ(p.windows->dimensions.BoxEdit(DimensionsDialog::kSDepth1)->text(), " 20");
  }
}

TEST(MouldDialog, TheLoadButtonTakesTheMouldOfADesignFile) {
  Program p;
  ASSERT_TRUE(OpenMould(p));
  MouldDialog& w = p.windows->mould;
  RecordingFileDialogs dialogs;
  w.fileDialogs = &dialogs;
  MessageBoxWatcher watcher;
  dialogs.Choose(kFixtures, "Genoa.txt");
  QTest::mouseClick(w.LoadButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&w));
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0], " Selected type of file cannot be imported");
  EXPECT_EQ(watcher.titles[0], "Korvane 2000  Demo : SailForm File Open procedure");
  EXPECT_EQ(w.DepthBox(1)->text(), " 10");

  dialogs.Choose(kFixtures, "mould_source.kv3");
  QTest::mouseClick(w.LoadButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&w));
  EXPECT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(dialogs.requests.back().request.initialName, "NEWSAIL.kv3");
  EXPECT_EQ(w.DepthBox(0)->text(), " 2");
  EXPECT_EQ(w.DepthBox(1)->text(), " 12");
  EXPECT_EQ(w.DepthBox(2)->text(), " 4.5");
  EXPECT_EQ(MouldDialog::PositionOf(w.ScrollBar(MouldBar::LuffTop)), 50);
  EXPECT_EQ(w.ValueLabel("Label11_2")->text(), "5.0");
  EXPECT_EQ(p.design->SailName, "NEWSAIL");
  EXPECT_EQ(p.design->Twist, 0.3);
}

TEST(MouldDialog, FrenchCaptions) {
  Program p;
  p.design->Language = 0;
  ASSERT_TRUE(OpenMould(p));
  MouldDialog& w = p.windows->mould;
  EXPECT_EQ(w.windowTitle(), "Korvane 2000  Demo - Moule de la voile");
  EXPECT_EQ(w.ValueLabel("Label1")->text(), QString::fromUtf8("Forme coté guindant . . . . . . . ."));
  EXPECT_EQ(w.ValueLabel("Label9_2")->text(), "Haut");
  EXPECT_EQ(w.LoadButton()->text(), "Charger le moule d'une voile");
  EXPECT_EQ(w.DoneButton()->text(), QString::fromUtf8("Terminé"));
}

TEST(FileMenu, SavesThroughTheFileDialogAndNamesTheSail) {
  output::testing::ScratchDir dir;
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  FileDialogAnswers answers;
  answers.answers = {dir / "Mainsail.kv3", "", dir / "Jib.WRL", dir / "Scene.glb"};
  p.windows->drawing.Action("fSave_Data")->trigger();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0].filters, "Korvane files (.kv3) (*.kv3)");
  EXPECT_EQ(fs::path(answers.seen[0].selected).filename(), "NEWSAIL.kv3");
  EXPECT_EQ(p.design->SailName, "Mainsail");
  EXPECT_TRUE(fs::is_regular_file(dir / "Mainsail.kv3"));
  EXPECT_EQ(p.windows->drawing.focusWidget(), p.windows->drawing.Button("Cancel"));

  p.windows->drawing.Action("fSave_panelDXF")->trigger();  // cancelled
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(p.design->SailName, "Mainsail");
  EXPECT_EQ(fs::path(answers.seen[1].selected).filename(), "Mainsail.dxf");

  p.windows->drawing.Action("fSave_VRML")->trigger();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(answers.seen.size(), 3u);
  EXPECT_EQ(answers.seen[2].title, "Korvane2000");
  EXPECT_EQ(answers.seen[2].filters, "VRML (*.WRL)");
  EXPECT_EQ(p.design->SailName, "Jib");
  EXPECT_TRUE(fs::is_regular_file(dir / "Jib.WRL"));

  p.windows->drawing.Action("fSave_glTF")->trigger();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(answers.seen.size(), 4u);
  EXPECT_EQ(answers.seen[3].title, "Korvane2000");
  EXPECT_EQ(answers.seen[3].filters, "glTF binary (*.glb)");
  EXPECT_EQ(fs::path(answers.seen[3].selected).filename(), "Jib.glb");
  EXPECT_EQ(p.design->SailName, "Scene");
  EXPECT_EQ(output::testing::ReadFile(dir / "Scene.glb").substr(0, 4), "glTF");
  EXPECT_EQ(p.ends, 0);
}

TEST(FileMenu, ClosingTheDimensionsDialogOffersTheDesignSaveFirst) {
  output::testing::ScratchDir dir;
  const struct {
    std::string answer;
    bool saved;
  } cases[] = {{dir / "Closing.kv3", true}, {"", false}};
  for (const auto& k : cases) {
    fs::remove(dir / "Closing.kv3");
    Program p;
    ASSERT_TRUE(p.CreateNewSail());
    Type(p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff), "5000");
    QTest::keyClick(p.windows->dimensions.BoxEdit(DimensionsDialog::kLuff), Qt::Key_Return);
    testing::QuestionAnswers questions;
    questions.buttons = {"Save"};
    FileDialogAnswers answers;
    answers.answers = {k.answer};
    p.windows->dimensions.close();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(questions.questions.size(), 1u);
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(fs::is_regular_file(dir / "Closing.kv3"), k.saved);
    // A save dialog cancelled keeps the program open.
    EXPECT_EQ(p.ends, k.saved ? 1 : 0);
  }
}

TEST(FileMenu, QuitKeepsTheProgramOpenWhenTheDesignCannotBeSaved) {
  output::testing::ScratchDir dir;
  // A read-only design file where the save should go.
  std::ofstream(dir / "Taken.kv3") << "kept\n";
  fs::permissions(dir / "Taken.kv3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  p.design->LuffLength = 5000;  // a change to save
  testing::QuestionAnswers questions;
  questions.buttons = {"Save", "Save"};
  FileDialogAnswers answers;
  answers.answers = {dir / "Taken.kv3", dir / "Saved.kv3"};
  p.windows->drawing.Action("fQuit")->trigger();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(p.ends, 0);
  ASSERT_FALSE(questions.messages.empty());
  EXPECT_EQ(questions.messages.back(), "Trying to write over a Read Only File or an invalid Path");
  p.windows->drawing.close();  // the second try saves, and the program ends
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(questions.questions.size(), 2u);
  EXPECT_TRUE(fs::is_regular_file(dir / "Saved.kv3"));
  EXPECT_EQ(p.ends, 1);
  EXPECT_EQ(output::testing::ReadFile(dir / "Taken.kv3"), "kept\n");
}

// The panel save over the panel files of an earlier, larger layout: the overwrite question names
// them in the user's language, and its buttons remove them after the save, keep them, or write
// nothing.
TEST(FileMenu, ThePanelSaveAsksAboutPanelFilesOfAnEarlierLayout) {
  const struct {
    int language;
    const char* button;
    bool written, removed;
    const char* opening;
  } cases[] = {
      {1, "Remove", true, true, "These panel files of an earlier layout are in the folder, beside the "},
      {0, "Garder", true, false,
       "Ces fichiers de laizes d'une d\xC3\xA9"
       "coupe pr\xC3\xA9"
       "c\xC3\xA9"
       "dente"},
      {1, "Cancel", false, false, "These panel files"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.button);
    output::testing::ScratchDir dir;
    Program p;
    ASSERT_TRUE(p.ComputeSail());
    p.design->Language = static_cast<int16>(k.language);
    const int panels = p.design->PanelCount;
    ASSERT_GT(panels, 0);
    std::vector<std::string> stale;
    for (int n = panels + 1; n <= panels + 3; ++n) {
      stale.push_back("Jib_Panel" + FormatPattern(n, "00") + ".DXF");
      std::ofstream(dir / stale.back()) << "earlier layout\r\n";
      fs::last_write_time(dir / stale.back(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    FileDialogAnswers answers;
    answers.answers = {dir / "Jib.dxf"};
    std::vector<std::string> questions, messages;
    testing::ModalAnswerer<QMessageBox> boxes([&](QMessageBox* box) {
      if (box->objectName() != "FileQuestion") {
        messages.push_back(box->text().toStdString());
        box->accept();
        return;
      }
      questions.push_back(box->text().toStdString());
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == QString::fromUtf8(k.button)) return b->click();
      }
      ADD_FAILURE() << "no button " << k.button;
      box->reject();
    });
    p.windows->drawing.Action("fSave_panelDXF")->trigger();
    ASSERT_TRUE(testing::WaitUntil([&] { return !questions.empty(); }));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind(k.opening, 0), 0u) << questions[0];
    for (const std::string& f : stale) {
      EXPECT_NE(questions[0].find("\n  " + f), std::string::npos) << f;
      EXPECT_EQ(fs::exists(dir / f), !k.removed) << f;
    }
    EXPECT_EQ(fs::exists(dir / "Jib_Panel01.DXF"), k.written);
    EXPECT_EQ(messages.size(), k.written ? 1u : 0u);  // the panel writer's own message
    EXPECT_EQ(p.design->SailName, k.written ? "Jib" : "NEWSAIL");
  }
}

}  // namespace
}  // namespace korvane
