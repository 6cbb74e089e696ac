// The sail dimensions dialog driven as a user drives it: the default sail on first showing, the
// captions of both languages, box marks and messages, and the computation when it is left.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/vb_numerics.h"
#include "window_test_support.h"

using namespace korvane::forms;

namespace korvane {
namespace {

using testing::MessageBoxWatcher;
using testing::Program;
using testing::WaitUntil;

QString Text(QLineEdit* e) {
  return e->text();
}
// The colour of the box's mark, whether the box is enabled or not.
QColor Background(QLineEdit* e) {
  return e->palette().color(QPalette::Active, QPalette::Base);
}

void TypeInto(QLineEdit* e, const char* text) {
  QTest::mouseClick(e, Qt::LeftButton);
  e->selectAll();
  QTest::keyClicks(e, QString::fromLatin1(text));
}

TEST(DimensionsDialog, FirstShowingHoldsTheDefaultSail) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kLuffRake)), " 3");
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kGaffAngle)), " 40");
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kTwist)), " 12");
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kLuff)), " 4550");
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kSailName)), "NEWSAIL");
  EXPECT_EQ(c.Figure(0)->text().toStdString(), NumberText(Int(p.design->ClewX)));
  EXPECT_EQ(c.Figure(1)->text().toStdString(), NumberText(Int(p.design->LeechLength + 0.5)));
  EXPECT_EQ(c.Figure(2)->text(), "16.03");
  EXPECT_TRUE(c.CutButton(1)->isChecked());
  EXPECT_EQ(p.design->CutIndex, 1);
  EXPECT_EQ(c.focusWidget(), c.ValidateButton());
  EXPECT_EQ(p.design->ViewMode, 1);
  EXPECT_TRUE(p.windows->drawing.isVisible());
  for (int i = 0; i < DimensionsDialog::kBoxCount; ++i)
    EXPECT_EQ(Background(c.BoxEdit(static_cast<DimensionsDialog::BoxId>(i))), c.MarkColour(BoxMark::Normal))
        << i;
}

TEST(DimensionsDialog, CaptionsFollowTheLanguageButUnitsAndTheWovenCutsDoNot) {
  Program p;
  DimensionsDialog& c = p.windows->dimensions;
  auto label = [&c](const char* name) { return c.findChild<QLabel*>(name)->text(); };
  ASSERT_TRUE(p.CreateNewSail());
  EXPECT_EQ(c.windowTitle(), "Korvane 2000  Demo - Sail dimensions");
  EXPECT_EQ(label("Label8_0"), "Gaff angle / luff");
  EXPECT_EQ(label("Label22"), "Usefull cloth width");
  EXPECT_EQ(label("LabelRadial_0"), "Centre height");
  EXPECT_EQ(label("LabelRadial_1"), "Centre chord");
  EXPECT_EQ(c.CutButton(3)->text(), "Option Radial cut");
  EXPECT_EQ(c.ValidateButton()->text(), "Validate");

  ASSERT_TRUE(p.Activate(&p.windows->start));
  QTest::mouseClick(p.windows->start.LanguageButton(0), Qt::LeftButton);
  ASSERT_TRUE(p.CreateNewSail());
  EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Korvane 2000  Demo - Géométrie de la voile"));
  const std::pair<const char*, const char*> french[] = {{"Label1_0", "Inclinaison guindant"},
                                                        {"Label2_0", "Longueur guindant"},
                                                        {"Label2_2", "Position du rond de guindant"},
                                                        {"Label8_0", "Angle de la vergue / guindant"},
                                                        {"Label14_0", "Longueur chute ="},
                                                        {"Label10_0", "LP ="},
                                                        {"Label5_0", "Surface voile ="},
                                                        {"Label20_2", "Creux tête"},
                                                        {"Label21", "Angle vrillage tête/bordure"},
                                                        {"Label23", "Largeur des coutures"},
                                                        {"LabelRadial_0", "Hauteur du centre"},
                                                        {"LabelRadial_1", "Corde du centre"}};
  for (const auto& [name, text] : french) EXPECT_EQ(label(name), QString::fromUtf8(text)) << name;
  EXPECT_EQ(c.ValidateButton()->text(), "Valider");
  EXPECT_EQ(c.CutButton(0)->text(), "Option Cross cut");
  EXPECT_EQ(c.CutButton(2)->text(), "Option Vertical cut");
  EXPECT_EQ(c.CutButton(3)->text(), "Option Coupe radiale");
  int mm = 0;
  for (QLabel* l : c.findChildren<QLabel*>())
    if (l->text() == "mm") ++mm;
  EXPECT_EQ(mm, 12);
}

TEST(DimensionsDialog, ShortLuffTurnsRedWithOneMessage) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  QLineEdit* luff = c.BoxEdit(DimensionsDialog::kLuff);
  MessageBoxWatcher watcher;
  QString shownText;
  QColor shownColour;
  watcher.onShow = [&] {
    shownText = luff->text();
    shownColour = Background(luff);
  };
  TypeInto(luff, "150");
  QTest::keyClick(luff, Qt::Key_Return);
  ASSERT_TRUE(p.WaitActive(&c));
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0], "Luff too short, has been adjusted to minimum");
  EXPECT_EQ(watcher.titles[0], "Korvane 2000  Demo");
  // The box showed its correction while the message was up, and still does.
  EXPECT_EQ(shownText, " 200");
  EXPECT_EQ(shownColour, QColor(255, 0, 0));
  EXPECT_EQ(Text(luff), " 200");
  EXPECT_EQ(Background(luff), QColor(255, 0, 0));
  EXPECT_EQ(p.design->LuffLength, 200);
  // The box came back from the message box still focused and still red.
  EXPECT_EQ(c.focusWidget(), luff);

  // Leaving the box confirms 200, which is accepted: no second message.
  QTest::mouseClick(c.BoxEdit(DimensionsDialog::kFoot), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(Background(luff), c.MarkColour(BoxMark::Normal));
}

TEST(DimensionsDialog, LeavingABoxRunsItsRuleOnce) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  MessageBoxWatcher watcher;
  TypeInto(c.BoxEdit(DimensionsDialog::kLuff), "150");
  QTest::mouseClick(c.BoxEdit(DimensionsDialog::kFoot), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(Background(c.BoxEdit(DimensionsDialog::kLuff)), QColor(255, 0, 0));

  // A foot below a tenth of the luff is raised and marked yellow, without a message.
  TypeInto(c.BoxEdit(DimensionsDialog::kLuff), "4550");
  TypeInto(c.BoxEdit(DimensionsDialog::kFoot), "400");
  QTest::mouseClick(c.BoxEdit(DimensionsDialog::kDiag), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kFoot)), " 456");
  EXPECT_EQ(Background(c.BoxEdit(DimensionsDialog::kFoot)), QColor(255, 255, 0));
  EXPECT_EQ(watcher.texts.size(), 1u);
  // Getting the focus back clears the mark.
  QTest::mouseClick(c.BoxEdit(DimensionsDialog::kFoot), Qt::LeftButton);
  EXPECT_EQ(Background(c.BoxEdit(DimensionsDialog::kFoot)), c.MarkColour(BoxMark::Normal));
}

TEST(DimensionsDialog, EnterMovesOnOrConfirms) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  TypeInto(c.BoxEdit(DimensionsDialog::kLeechRond), "-100");
  QTest::keyClick(c.BoxEdit(DimensionsDialog::kLeechRond), Qt::Key_Return);
  EXPECT_EQ(c.focusWidget(), c.BoxEdit(DimensionsDialog::kLeechRondPos));
  TypeInto(c.BoxEdit(DimensionsDialog::kLeechRondPos), "80");
  QTest::keyClick(c.BoxEdit(DimensionsDialog::kLeechRondPos), Qt::Key_Return);
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kLeechRondPos)), " 65");
  EXPECT_EQ(Background(c.BoxEdit(DimensionsDialog::kLeechRondPos)), QColor(255, 255, 0));
  EXPECT_EQ(p.design->LeechRoundPos, 65);
  TypeInto(c.BoxEdit(DimensionsDialog::kSDepth1), "3");
  QTest::keyClick(c.BoxEdit(DimensionsDialog::kSDepth1), Qt::Key_Return);
  EXPECT_EQ(c.focusWidget(), c.BoxEdit(DimensionsDialog::kTwist));
  EXPECT_EQ(Text(c.BoxEdit(DimensionsDialog::kSDepth1)), " 5");
}

TEST(DimensionsDialog, ValidateComputesTheSailAndShowsTheDrawingWindow) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  QTest::mouseClick(c.CutButton(0), Qt::LeftButton, {}, QPoint(8, c.CutButton(0)->height() / 2));
  EXPECT_EQ(p.design->CutType, "CROSSCUT");
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  // Validate computed the sail; leaving the dialog for the drawing window right after it must not
  // compute it again (a recomputation would clear this flag).
  p.design->PanelsDeveloped = true;
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  EXPECT_TRUE(p.design->PanelsDeveloped);
  EXPECT_GT(p.design->PanelCount, 3);
  EXPECT_EQ(p.design->ViewMode, 1);
  const QImage img = p.windows->drawing.Canvas().Image();
  EXPECT_GT(testing::CountPixels(img, QColor(0, 0, 255)), 500);  // the seam lines
}

// The fourth button chooses the radial cut and lets its centre be typed: the two boxes, with
// their captions, are enabled while it is selected only; their rule holds them from 10 to 90 and
// another cut keeps what they hold.
TEST(DimensionsDialog, TheRadialButtonSelectsTheRadialCutAndEnablesItsCentre) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  MessageBoxWatcher watcher;
  QLineEdit* height = c.BoxEdit(DimensionsDialog::kRadialCentreHeight);
  QLineEdit* chord = c.BoxEdit(DimensionsDialog::kRadialCentreChord);
  const auto centreEnabled = [&] {
    const QWidget* widgets[] = {height, chord, c.findChild<QLabel*>("LabelRadial_0"),
                                c.findChild<QLabel*>("LabelRadial_1")};
    int enabled = 0;
    for (const QWidget* w : widgets) enabled += w->isEnabled() ? 1 : 0;
    return enabled;
  };
  EXPECT_EQ(centreEnabled(), 0);  // twist foot
  EXPECT_EQ(Text(height), " 50");
  EXPECT_EQ(Text(chord), " 50");

  QTest::mouseClick(c.CutButton(3), Qt::LeftButton, {}, QPoint(8, c.CutButton(3)->height() / 2));
  ASSERT_TRUE(WaitUntil([&] { return centreEnabled() == 4; }));
  EXPECT_TRUE(c.CutButton(3)->isChecked());
  EXPECT_EQ(p.design->CutIndex, 3);
  EXPECT_EQ(p.design->CutType, "RADIALCUT");

  TypeInto(height, "95");
  QTest::keyClick(height, Qt::Key_Return);  // on to the chord, as from a round to its position
  ASSERT_TRUE(WaitUntil([&] { return c.focusWidget() == chord; }));
  EXPECT_EQ(Text(height), " 90");
  EXPECT_EQ(Background(height), QColor(255, 255, 0));
  EXPECT_EQ(p.design->RadialCentreHeightPct, 90);
  TypeInto(chord, "35");
  QTest::keyClick(chord, Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([&] { return p.design->RadialCentreChordPct == 35; }));
  EXPECT_EQ(Text(chord), " 35");
  EXPECT_EQ(Background(chord), c.MarkColour(BoxMark::Normal));

  QTest::mouseClick(c.CutButton(0), Qt::LeftButton, {}, QPoint(8, c.CutButton(0)->height() / 2));
  ASSERT_TRUE(WaitUntil([&] { return centreEnabled() == 0; }));
  EXPECT_EQ(p.design->CutType, "CROSSCUT");
  EXPECT_EQ(p.design->RadialCentreHeightPct, 90);
  EXPECT_EQ(p.design->RadialCentreChordPct, 35);
  EXPECT_EQ(Text(chord), " 35");
  EXPECT_TRUE(watcher.texts.empty());  // the dialog's own layouts say nothing
}

// The default sail in twist foot on a 400 mm cloth: the layout's passes leave one panel over it.
TEST(DimensionsDialog, PanelsThatCannotBeCutAreListedInOneMessage) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  QTest::mouseClick(c.CutButton(1), Qt::LeftButton, {}, QPoint(8, c.CutButton(1)->height() / 2));
  TypeInto(c.BoxEdit(DimensionsDialog::kClothWidth), "400");
  MessageBoxWatcher watcher;
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0],
            "These panels cannot be cut as developed:\nPanel 18: 2.9 mm outside the cloth (400 mm)");
  EXPECT_EQ(watcher.titles[0], "Korvane 2000  Demo");
}

TEST(DimensionsDialog, LeavingTheDialogComputesWithWhatWasTyped) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  // Cloth width has no rule of its own: only the computation on leaving takes it.
  TypeInto(c.BoxEdit(DimensionsDialog::kClothWidth), "600");
  ASSERT_TRUE(p.Activate(&p.windows->drawing));
  EXPECT_EQ(p.design->ClothWidth, 600);
  EXPECT_GT(p.design->PanelCount, 0);
  const int panels600 = p.design->PanelCount;

  ASSERT_TRUE(p.Activate(&c));
  TypeInto(c.BoxEdit(DimensionsDialog::kClothWidth), "1000");
  ASSERT_TRUE(p.Activate(&p.windows->start));  // leaving for the start window computes too
  EXPECT_EQ(p.design->ClothWidth, 1000);
  EXPECT_LT(p.design->PanelCount, panels600);
}

// The boxes show what the sail uses: a cloth of 0 is laid out on the narrowest cloth the diagonal
// allows, and the box says so in yellow; a width typed and not yet confirmed survives a click on a
// cut; after New no mark of the design before is left.
TEST(DimensionsDialog, TheBoxesShowTheValuesTheSailIsLaidOutWith) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  MessageBoxWatcher watcher;  // the narrow cloth's panels that cannot be cut are listed
  DimensionsDialog& c = p.windows->dimensions;
  QLineEdit* cloth = c.BoxEdit(DimensionsDialog::kClothWidth);
  TypeInto(cloth, "0");
  ASSERT_TRUE(p.Activate(&p.windows->drawing));
  EXPECT_EQ(p.design->ClothWidth, 116);
  EXPECT_EQ(Text(cloth).toStdString(), NumberText(116));
  EXPECT_EQ(Background(cloth), QColor(255, 255, 0));

  ASSERT_TRUE(p.Activate(&c));
  TypeInto(cloth, "600");
  QTest::mouseClick(c.CutButton(2), Qt::LeftButton, {}, QPoint(8, c.CutButton(2)->height() / 2));
  EXPECT_EQ(Text(cloth), QStringLiteral("600"));
  ASSERT_TRUE(p.Activate(&p.windows->drawing));
  EXPECT_EQ(p.design->ClothWidth, 600);
  EXPECT_EQ(p.design->CutType, "VERTICALCUT");

  p.windows->drawing.Action("fNew")->trigger();
  ASSERT_TRUE(p.WaitActive(&c));
  EXPECT_EQ(Text(cloth).toStdString(), NumberText(890));
  for (int i = 0; i < DimensionsDialog::kBoxCount; ++i) {
    EXPECT_NE(Background(c.BoxEdit(static_cast<DimensionsDialog::BoxId>(i))), QColor(255, 255, 0)) << i;
  }
}

// A sail that runs out of lines on its cloth: the message, the cloth box yellow with a wider
// width; coming back to the dialog and leaving it again lays the sail out with that width.
TEST(DimensionsDialog, TooManyPanelsPutsBackAClothWidthThatLaysTheSailOut) {
  Program p;
  ASSERT_TRUE(p.ComputeSail());
  // A twist-foot sail with a long gaff on a 3 m luff, as a design file would bring it.
  SailDesign& d = *p.design;
  d.LuffLength = 3111;
  d.FootLength = 3419;
  d.DiagLength = 5024;
  d.GaffLength = 14066;
  d.GaffAngle = 12 / kDegPerRad;
  d.ClothWidth = 153;
  d.CutType = "TWISTFOOTCUT";
  DimensionsDialog& c = p.windows->dimensions;
  ASSERT_TRUE(p.Activate(&c));
  MessageBoxWatcher watcher;
  QTest::mouseClick(c.ValidateButton(), Qt::LeftButton);
  ASSERT_TRUE(p.WaitActive(&p.windows->drawing));
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0].rfind(" Too many Panels  71\n", 0), 0u) << watcher.texts[0];
  EXPECT_EQ(d.PanelCount, 0);
  const int16 width = d.ClothWidth;
  EXPECT_GT(width, 153);
  QLineEdit* cloth = c.BoxEdit(DimensionsDialog::kClothWidth);
  EXPECT_EQ(Text(cloth).toStdString(), NumberText(width));
  EXPECT_EQ(Background(cloth), QColor(255, 255, 0));

  ASSERT_TRUE(p.Activate(&c));
  EXPECT_EQ(Background(cloth), QColor(255, 255, 0));  // still yellow when the dialog comes back
  ASSERT_TRUE(p.Activate(&p.windows->drawing));
  EXPECT_EQ(watcher.texts.size(), 1u);
  EXPECT_GT(d.PanelCount, 0);
  EXPECT_EQ(d.ClothWidth, width);
}

TEST(DimensionsDialog, ShortLuffLeftForTheDrawingWindowIsConfirmedOnce) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  DimensionsDialog& c = p.windows->dimensions;
  MessageBoxWatcher watcher;
  TypeInto(c.BoxEdit(DimensionsDialog::kLuff), "150");
  // Activate also delivers the events queued meanwhile: a second message would be up by then.
  ASSERT_TRUE(p.Activate(&p.windows->drawing));
  EXPECT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(p.design->LuffLength, 200);
  EXPECT_TRUE(std::isfinite(p.design->ClewX));
}

TEST(DimensionsDialog, SwitchingWindowsNeverLoops) {
  Program p;
  ASSERT_TRUE(p.CreateNewSail());
  MessageBoxWatcher watcher;
  ASSERT_TRUE(p.Activate(&p.windows->drawing));
  // A design that the dialog's rules must correct when it is shown (as after opening a file).
  p.design->LuffLength = 100;
  ASSERT_TRUE(p.Activate(&p.windows->dimensions));
  EXPECT_EQ(p.design->LuffLength, 200);
  EXPECT_EQ(watcher.texts.size(), 1u);  // corrected once, then the record holds 200
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(p.Activate(&p.windows->drawing));
    ASSERT_TRUE(p.Activate(&p.windows->dimensions));
  }
  testing::Drain();
  // Nothing goes on by itself: the dialog is still the active window and no box was shown again.
  EXPECT_EQ(QApplication::activeWindow(), &p.windows->dimensions);
  EXPECT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(p.windows->activation.Current(), &p.windows->dimensions);
}

// Closing the dialog is a way out of the program: with nothing changed it ends at once, with no
// question and no save (the changes asked about are in the tests of the unsaved changes).
TEST(DimensionsDialog, ClosingEndsTheProgramAtOnceWhenNothingChanged) {
  Program p;
  std::vector<int> saves;
  p.windows->drawing.commands.saveData = [&saves](int16 kind) { saves.push_back(kind); };
  ASSERT_TRUE(p.CreateNewSail());
  p.windows->dimensions.close();
  ASSERT_TRUE(WaitUntil([&p] { return p.ends > 0; }));
  testing::Drain();
  EXPECT_EQ(saves, std::vector<int>{});
  EXPECT_EQ(p.ends, 1);
}

}  // namespace
}  // namespace korvane
