// The start window: the load sequence, the language buttons, create and quit.
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "window_test_support.h"

namespace korvane {
namespace {

using testing::Program;

// Program's constructor has already run Start() and waited for the start window to be active, so
// the checks read the state the load sequence leaves behind.
TEST(StartWindow, LoadsInEnglishWithTheDefaultSail) {
  Program p;
  StartWindow& m = p.windows->start;
  EXPECT_TRUE(m.isVisible());
  EXPECT_FALSE(p.windows->dimensions.isVisible());
  EXPECT_FALSE(p.windows->drawing.isVisible());
  EXPECT_EQ(m.windowTitle(), " Welcome to Korvane 2000  Demo  version: 25 June 2000 ");
  EXPECT_EQ(p.design->Language, 1);
  // The button index is the value stored in Language: 0 for French, 1 for English.
  EXPECT_TRUE(m.LanguageButton(1)->isChecked());
  EXPECT_EQ(m.CreateButton()->text(), "Create a new sail");
  EXPECT_EQ(m.QuitButton()->text(), "Quit");
  EXPECT_EQ(m.TitleLabel()->text(), "Korvane 2000  Demo");
  EXPECT_EQ(p.design->LuffLength, 4550);
  // The dimensions dialog was loaded hidden: its boxes hold the default sail already.
  EXPECT_EQ(p.windows->dimensions.Figure(2)->text(), "16.03");
  EXPECT_EQ(m.size(), QSize(400, 400));
  // 3400 / 15 is 226.67, so the top is expected at 227; the quit button's sum, 4095 / 15, gives
  // exactly 273.
  EXPECT_EQ(m.CreateButton()->geometry().top(), std::lround(3400 / 15.0));
  EXPECT_EQ(m.QuitButton()->geometry().top(), std::lround((3400 + 495 + 200) / 15.0));
}

TEST(StartWindow, FrenchThenCreateShowsFrenchWindows) {
  Program p;
  StartWindow& m = p.windows->start;
  // A radio button reacts only on its indicator and label, so the click goes near the left edge at
  // mid-height; the default click at the centre could miss a short label in a wide button.
  QTest::mouseClick(m.LanguageButton(0), Qt::LeftButton, {}, QPoint(6, m.LanguageButton(0)->height() / 2));
  EXPECT_EQ(p.design->Language, 0);
  EXPECT_EQ(m.windowTitle(), " Bienvenue sur Korvane 2000  Demo  version: 25 June 2000 ");
  EXPECT_EQ(m.CreateButton()->text(), QString::fromUtf8("Créer une nouvelle voile"));
  EXPECT_EQ(m.QuitButton()->text(), "Quitter");
  ASSERT_TRUE(p.CreateNewSail());
  EXPECT_TRUE(p.windows->drawing.isVisible());
  EXPECT_EQ(p.windows->dimensions.ValidateButton()->text(), "Valider");
  EXPECT_EQ(p.windows->drawing.Button("Clean")->text(), "Redessiner");
  EXPECT_EQ(p.windows->drawing.windowTitle(), "Korvane 2000  Demo - Dessin de la voile : NEWSAIL");
  // The dimensions dialog is the one to work in: still active, Validate not yet pressed.
  EXPECT_EQ(QApplication::activeWindow(), &p.windows->dimensions);
  EXPECT_TRUE(p.windows->dimensions.ValidateButton()->hasFocus());
}

TEST(StartWindow, CreateAgainKeepsTheChangedDesignUnderTheNewName) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  QTest::mouseClick(c.BoxEdit(DimensionsDialog::kSailName), Qt::LeftButton);
  c.BoxEdit(DimensionsDialog::kSailName)->selectAll();
  QTest::keyClicks(c.BoxEdit(DimensionsDialog::kSailName), "jib");
  // The name box gets no Return of its own: the focus moves on to the luff box, and Return is
  // pressed only there, after which both values are checked.
  QTest::mouseClick(c.BoxEdit(DimensionsDialog::kLuff), Qt::LeftButton);
  c.BoxEdit(DimensionsDialog::kLuff)->selectAll();
  QTest::keyClicks(c.BoxEdit(DimensionsDialog::kLuff), "5000");
  QTest::keyClick(c.BoxEdit(DimensionsDialog::kLuff), Qt::Key_Return);
  EXPECT_EQ(p.design->SailName, "JIB");
  ASSERT_TRUE(p.Activate(&p.windows->start));
  EXPECT_EQ(p.design->ViewMode, 0);
  ASSERT_TRUE(p.CreateNewSail());
  // Create resets the name but keeps the dimensions: JIB becomes NEWSAIL again, while the luff
  // stays at the typed 5000 instead of the default 4550.
  EXPECT_EQ(p.design->SailName, "NEWSAIL");
  EXPECT_EQ(c.BoxEdit(DimensionsDialog::kLuff)->text(), " 5000");
}

TEST(StartWindow, QuitAndCloseEndAtOnceWithoutSaving) {
  Program p;
  int saves = 0;
  p.windows->drawing.commands.saveData = [&saves](int16) { ++saves; };
  ASSERT_TRUE(p.CreateNewSail());
  ASSERT_TRUE(p.Activate(&p.windows->start));
  QTest::mouseClick(p.windows->start.QuitButton(), Qt::LeftButton);
  // No wait comes before this check, so the click itself must have called endProgram, which here
  // only counts.
  EXPECT_EQ(p.ends, 1);
  EXPECT_FALSE(p.windows->start.isVisible());
  // Quit hid the window but the test goes on, so it is shown again to try the other way out, which
  // must raise the count from 1 to 2.
  p.windows->start.show();
  p.windows->start.close();
  EXPECT_EQ(p.ends, 2);
  EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace korvane
