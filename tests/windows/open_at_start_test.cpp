// korvane FILE: the design named on the command line opened at the start as the File menu's Open
// opens the file chosen in its dialog, then the dimensions dialog to work in; a file Open would
// refuse is refused with Open's message, and the start window stays.
#include <QFileInfo>
#include <fstream>

#include "model/design_file.h"
#include "platform/headless/recording_notifier.h"
#include "window_test_support.h"

namespace korvane {
namespace {

using testing::MessageBoxWatcher;
using testing::Program;

TEST(OpenAtStart, TheDesignIsReadAndTheDimensionsDialogShowsIt) {
  const std::string path = std::string(KORVANE_FIXTURES) + "/mainsail_lf.kv3";
  SailDesign read;  // the file as the reader reads it into a record of its own
  RecordingNotifier quiet;
  ASSERT_TRUE(ReadDataFile(read, path, quiet));
  ASSERT_NE(read.LuffLength, 4550);  // not the default sail's

  Program p;
  MessageBoxWatcher watcher;
  EXPECT_TRUE(p.windows->OpenAtStart(QString::fromStdString(path)));
  ASSERT_TRUE(p.WaitActive(&p.windows->dimensions));
  EXPECT_TRUE(p.windows->drawing.isVisible());
  EXPECT_TRUE(watcher.texts.empty()) << watcher.texts.front();
  // The design as read (the dialog shows the lengths to the millimetre), the file's title kept for
  // the names the saves offer.
  EXPECT_EQ(p.design->SailName, read.SailName);
  EXPECT_NEAR(p.design->LuffLength, read.LuffLength, 0.5);
  EXPECT_NEAR(p.design->FootLength, read.FootLength, 0.5);
  EXPECT_EQ(p.design->CutType, read.CutType);
  EXPECT_EQ(p.windows->fileCommands.naming.designFileBase, "mainsail_lf");
  EXPECT_EQ(FileDialogsQt::StartFolder(), QFileInfo(QString::fromStdString(path)).absolutePath());
  // Validate lays the sail out from there.
  QTest::mouseClick(p.windows->dimensions.ValidateButton(), Qt::LeftButton);
  EXPECT_TRUE(p.WaitActive(&p.windows->drawing));
  EXPECT_GT(p.design->PanelCount, 0);
}

TEST(OpenAtStart, AFileOpenWouldRefuseIsReportedAsOpenReportsItAndTheStartWindowStays) {
  const std::string dir = ::testing::TempDir();
  std::ofstream(dir + "/notes.txt") << "not a design";
  const struct {
    std::string path, text, title;
    bool dimensionsShown;
  } cases[] = {
      {dir + "/notes.txt", "Invalid file type selected", "Korvane 2000  Demo : Dessin1 File Open procedure",
       false},
      // The reader's own message; Open then shows the dimensions dialog with what was loaded.
      {dir + "/missing.kv3", "", "Korvane 2000  Demo : Reading data file", true},
  };
  for (const auto& c : cases) {
    Program p;
    MessageBoxWatcher watcher;
    EXPECT_EQ(p.windows->OpenAtStart(QString::fromStdString(c.path)), c.dimensionsShown) << c.path;
    ASSERT_EQ(watcher.titles.size(), 1u) << c.path;
    EXPECT_EQ(watcher.titles[0], c.title) << c.path;
    if (!c.text.empty()) {
      EXPECT_EQ(watcher.texts[0], c.text) << c.path;
    }
    if (c.dimensionsShown) {
      EXPECT_TRUE(p.WaitActive(&p.windows->dimensions)) << c.path;
    } else {
      EXPECT_TRUE(p.WaitActive(&p.windows->start)) << c.path;
      EXPECT_FALSE(p.windows->drawing.isVisible()) << c.path;
      EXPECT_FALSE(p.windows->dimensions.isVisible()) << c.path;
    }
  }
}

}  // namespace
}  // namespace korvane
