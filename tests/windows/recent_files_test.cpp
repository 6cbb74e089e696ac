// File › Recent files and what the program keeps from one run to the next (the language, the
// folders of the file dialogs, the recent files), in a settings file of the test's own: the files
// opened and saved listed most recent first, one chosen opened, a file gone taken off with a
// message; a first run with nothing kept is the program as it always started.
#include "forms/recent_files.h"

#include <QDir>
#include <QMenu>
#include <QSettings>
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
using testing::WaitIdle;

const std::string kFixtures = KORVANE_FIXTURES;

// The entries of the Recent files menu, as shown.
std::vector<std::string> Entries(Program& p) {
  std::vector<std::string> texts;
  for (QAction* a : p.windows->drawing.Menu("fRecent")->actions()) texts.push_back(a->text().toStdString());
  return texts;
}

std::vector<std::string> Captions(const std::vector<std::string>& paths) {
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < paths.size(); ++i) captions.push_back(forms::RecentFileCaption(i, paths[i]));
  return captions;
}

// The Open command through the open dialog, then the sail computed.
void OpenThroughTheDialog(Program& p, const std::string& path) {
  FileDialogAnswers answers;
  answers.answers = {path};
  p.windows->drawing.Action("fOpen")->trigger();
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
}

// A design file of the program's own: the default sail with the given name and luff.
void WriteDesign(const std::string& path, const char* name, int luff) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = name;
  d->LuffLength = luff;
  std::ofstream out(path, std::ios::binary);
  WriteDesignFile(*d, out);
}

TEST(RecentFiles, OpenedAndSavedFilesMostRecentFirst) {
  output::testing::ScratchDir dir;
  QSettings settings(QString::fromStdString(dir / "korvane.ini"), QSettings::IniFormat);
  const std::string a = dir / "Alpha.kv3", b = dir / "Beta.kv3", saved = dir / "Gamma.kv3";
  WriteDesign(a, "Alpha", 5100);
  WriteDesign(b, "Beta", 5200);
  {
    Program p(&settings);
    ASSERT_TRUE(p.ComputeSail());
    EXPECT_TRUE(Entries(p).empty());
    EXPECT_FALSE(p.windows->drawing.Action("fRecent")->isEnabled());

    OpenThroughTheDialog(p, a);
    OpenThroughTheDialog(p, b);
    EXPECT_EQ(p.design->LuffLength, 5200);
    EXPECT_EQ(Entries(p), Captions({b, a}));
    EXPECT_TRUE(p.windows->drawing.Action("fRecent")->isEnabled());

    // Choosing an entry opens its file without a dialog, and puts it first.
    p.windows->drawing.Action("fRecent_1")->trigger();
    ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
    EXPECT_EQ(p.design->LuffLength, 5100);
    EXPECT_EQ(p.design->SailName, "Alpha");
    QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
    ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
    EXPECT_EQ(Entries(p), Captions({a, b}));

    // A design saved is a recent file too.
    FileDialogAnswers answers;
    answers.answers = {saved};
    p.windows->drawing.Action("fSave_Data")->trigger();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Entries(p), Captions({saved, a, b}));

    // A file gone: a message names it, it leaves the list, and the design stays as it was.
    fs::remove(b);
    QuestionAnswers boxes;
    p.windows->drawing.Action("fRecent_2")->trigger();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], forms::MissingRecentFileMessage(b, 1));
    EXPECT_NE(boxes.messages[0].find(b), std::string::npos);
    EXPECT_EQ(Entries(p), Captions({saved, a}));
    EXPECT_EQ(p.design->SailName, "Gamma");
    EXPECT_EQ(p.ends, 0);
  }
  // The next run lists them as this one left them, and its dialogs start in the folders used.
  settings.sync();
  EXPECT_EQ(settings.value("folders/open").toString().toStdString(), dir.path().string());
  EXPECT_EQ(settings.value("folders/save").toString().toStdString(), dir.path().string());
  Program next(&settings);
  ASSERT_TRUE(next.ComputeSail());
  EXPECT_EQ(Entries(next), Captions({saved, a}));
  next.windows->drawing.Action("fRecent_1")->trigger();
  ASSERT_TRUE(next.WaitActive(&next.windows->dimensions));
  EXPECT_EQ(next.design->SailName, "Alpha");
}

TEST(RecentFiles, TheListKeepsEightFilesOnce) {
  std::vector<std::string> list;
  for (int i = 0; i < 10; ++i) list = forms::WithRecentFile(list, "/f" + std::to_string(i));
  ASSERT_EQ(list.size(), forms::kRecentFileCount);
  EXPECT_EQ(list.front(), "/f9");
  EXPECT_EQ(list.back(), "/f2");
  list = forms::WithRecentFile(list, "/f5");
  EXPECT_EQ(list.front(), "/f5");
  EXPECT_EQ(std::count(list.begin(), list.end(), "/f5"), 1);
  EXPECT_EQ(list.size(), forms::kRecentFileCount);
  EXPECT_EQ(forms::RecentFileCaption(0, "/a&b.kv3"), "&1 /a&&b.kv3");
}

// The open and save dialogs of a run start in the folders of the files chosen last in the run
// before, until a file is chosen; a folder gone is the working folder, as with nothing kept.
TEST(ProgramSettings, TheDialogsStartInTheFoldersOfTheLastRun) {
  if (!FileDialogsQt::LastChosenFolder(false).isEmpty() || !FileDialogsQt::LastChosenFolder(true).isEmpty())
    GTEST_SKIP() << "a file dialog of this test program chose a file already";
  output::testing::ScratchDir dir;
  fs::create_directories(dir.path() / "opened");
  fs::create_directories(dir.path() / "saved");
  QSettings settings(QString::fromStdString(dir / "korvane.ini"), QSettings::IniFormat);
  settings.setValue("folders/open", QString::fromStdString(dir / "opened"));
  settings.setValue("folders/save", QString::fromStdString(dir / "saved"));
  {
    Program p(&settings);
    ASSERT_TRUE(p.ComputeSail());
    EXPECT_EQ(FileDialogsQt::StartFolder(false).toStdString(), dir / "opened");
    EXPECT_EQ(FileDialogsQt::StartFolder(true).toStdString(), dir / "saved");
    FileDialogAnswers answers;
    answers.answers = {""};
    p.windows->drawing.Action("fSave_Data")->trigger();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(fs::path(answers.seen[0].selected).parent_path(), dir.path() / "saved");
  }
  fs::remove(dir.path() / "opened");
  Program p(&settings);
  EXPECT_EQ(FileDialogsQt::StartFolder(false), QDir::currentPath());
}

// The language chosen is the one the next run starts in; with nothing kept the program starts in
// English, as it always did.
TEST(ProgramSettings, TheLanguageOfTheLastRun) {
  output::testing::ScratchDir dir;
  QSettings settings(QString::fromStdString(dir / "korvane.ini"), QSettings::IniFormat);
  {
    Program p(&settings);
    EXPECT_EQ(p.design->Language, 1);
    EXPECT_EQ(p.windows->start.QuitButton()->text(), "Quit");
    EXPECT_FALSE(settings.contains("language"));
    QTest::mouseClick(p.windows->start.LanguageButton(0), Qt::LeftButton);
    EXPECT_EQ(p.design->Language, 0);
  }
  {
    Program p(&settings);
    EXPECT_EQ(p.design->Language, 0);
    EXPECT_TRUE(p.windows->start.LanguageButton(0)->isChecked());
    EXPECT_EQ(p.windows->start.QuitButton()->text(), "Quitter");
    ASSERT_TRUE(p.CreateNewSail());
    EXPECT_EQ(p.windows->dimensions.ValidateButton()->text(), "Valider");
  }
  // A value no run could have kept is left alone.
  settings.setValue("language", 7);
  Program p(&settings);
  EXPECT_EQ(p.design->Language, 1);
}

}  // namespace
}  // namespace korvane
