// The dimension rules on the dialog's boxes: corrections, marks, messages, cascades and the
// derived values of the sail.
#include "forms/dimension_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/edges.h"
#include "model/design_file.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::forms {
namespace {

class DimensionRules : public ::testing::Test {
 protected:
  // The dialog coming up on the default sail: boxes filled, then the luff cascade.
  void SetUp() override {
    NewSailDefaults(*d);
    FillDimensionsDialog(*d, form);
    ConfirmLuff(c);
  }

  std::unique_ptr<SailDesign> d = std::make_unique<SailDesign>();
  DimensionsForm form;
  RecordingNotifier notifier;
  RuleContext c{*d, form, notifier};
};

TEST_F(DimensionRules, ActivatingTheDialogDerivesTheDefaultSail) {
  EXPECT_EQ(form.LuffRake.text, " 3");
  EXPECT_EQ(form.GaffAngle.text, " 40");
  EXPECT_EQ(form.Twist.text, " 12");
  EXPECT_EQ(d->GaffAngle, 40 / kDegPerRad);
  EXPECT_EQ(d->Twist, 12 / kDegPerRad);
  EXPECT_EQ(d->LuffRake, 3 / kDegPerRad);

  EXPECT_NEAR(d->ClewY, 65.93, 0.005);
  EXPECT_NEAR(d->FootAngle, 0.018316, 5e-7);
  EXPECT_NEAR(d->PeakZ, 347.47, 0.005);
  EXPECT_NEAR(d->LeechAngle, 0.289389, 5e-7);
  EXPECT_EQ(d->SailArea, 16.03);
  EXPECT_EQ(form.AreaFigure, "16.03");
  EXPECT_EQ(form.LpFigure, " " + std::to_string(static_cast<int>(d->ClewX)));
  EXPECT_EQ(form.LpFigure, " 3599");
  EXPECT_EQ(form.LeechLengthFigure, " " + std::to_string(static_cast<int>(d->LeechLength + 0.5)));

  // No limit applies: every value as entered, every box normal, nothing said.
  EXPECT_EQ(d->LuffLength, 4550);
  EXPECT_EQ(d->FootLength, 3600);
  EXPECT_EQ(d->DiagLength, 5750);
  EXPECT_EQ(d->GaffLength, 2600);
  EXPECT_EQ(d->LuffRound, 100);
  EXPECT_EQ(d->LeechRound, -100);
  EXPECT_EQ(d->FootRound, 170);
  EXPECT_EQ(d->GaffRound, 130);
  EXPECT_EQ(d->ClothWidth, 890);
  EXPECT_EQ(d->SeamWidth, 20);
  for (const Box* b : {&form.Luff, &form.Foot, &form.Diag, &form.Gaff, &form.GaffAngle, &form.LuffRond,
                       &form.FootRond, &form.LeechRond, &form.GaffRond, &form.ClothWidth, &form.SeamWidth}) {
    EXPECT_EQ(b->mark, BoxMark::Normal) << b->text;
  }
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(notifier.beeps, 0);
  EXPECT_EQ(form.SelectedCut, 1);
  EXPECT_EQ(d->CutIndex, 1);
  EXPECT_FALSE(d->PanelsDeveloped);
}

TEST_F(DimensionRules, DerivingClearsTheOldSurfaceButNotTheUpperLines) {
  d->PanelsDeveloped = true;
  d->SurfX(4, -1) = 1;
  d->SurfZ(91, 42) = 2;
  d->LowerLineY(3, 3) = 3;
  d->GuideLineX(90, 0) = 4;
  d->UpperLineX(5, 5) = 5;
  d->UpperLineY(6, 6) = 6;
  DeriveSail(c);
  EXPECT_FALSE(d->PanelsDeveloped);
  EXPECT_EQ(d->SurfX(4, -1), 0);
  EXPECT_EQ(d->SurfZ(91, 42), 0);
  EXPECT_EQ(d->LowerLineY(3, 3), 0);
  EXPECT_EQ(d->GuideLineX(90, 0), 0);
  EXPECT_EQ(d->UpperLineX(5, 5), 5);
  EXPECT_EQ(d->UpperLineY(6, 6), 6);
}

TEST_F(DimensionRules, ShortLuffGoesToTheMinimumAndStops) {
  const double clewX = d->ClewX;
  form.Diag.text = " 50";  // would be too short, but the cascade stops at the luff
  form.Luff.text = "150";
  ConfirmLuff(c);
  EXPECT_EQ(d->LuffLength, 200);
  EXPECT_EQ(form.Luff.text, " 200");
  EXPECT_EQ(form.Luff.mark, BoxMark::TooShort);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Luff too short, has been adjusted to minimum");
  EXPECT_EQ(notifier.messages[0].title, kProgramTitle);
  EXPECT_EQ(d->ClewX, clewX);
  EXPECT_EQ(d->DiagLength, 5750);
  // The round is reset in the record only; the next derivation holds the typed round within the
  // short luff's limit.
  EXPECT_EQ(d->LuffRound, 0);
  EXPECT_EQ(form.LuffRond.text, " 100");
  form.Diag.text = " 5750";
  DeriveSail(c);
  EXPECT_EQ(d->LuffRound, 20);
  EXPECT_EQ(form.LuffRond.mark, BoxMark::Adjusted);
}

TEST_F(DimensionRules, EmptyOrOddLuffTextReadsAsZero) {
  for (const char* text : {"", "abc", ",5", "1,5"}) {
    notifier.messages.clear();
    form.Luff.text = text;
    ConfirmLuff(c);
    EXPECT_EQ(d->LuffLength, 200) << text;
    EXPECT_EQ(form.Luff.mark, BoxMark::TooShort) << text;
    ASSERT_EQ(notifier.messages.size(), 1u) << text;
    EXPECT_EQ(notifier.messages[0].text, "Luff too short, has been adjusted to minimum");
  }
}

TEST_F(DimensionRules, CommaIsADecimalPointInTheFootButNotInTheLuff) {
  form.Foot.text = "1,5";
  ConfirmFoot(c);
  EXPECT_EQ(d->FootLength, 100);
  EXPECT_EQ(form.Foot.text, " 100");
  EXPECT_EQ(form.Foot.mark, BoxMark::TooShort);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Foot too short, has been adjusted to minimum");
  EXPECT_EQ(notifier.messages[0].title, kProgramTitle);

  // "3,6e3" is 3600 in the foot; "4,55e3" is 4 in the luff.
  notifier.messages.clear();
  form.Foot.mark = BoxMark::Normal;
  form.Foot.text = "3,6e3";
  ConfirmFoot(c);
  EXPECT_EQ(d->FootLength, 3600);
  EXPECT_EQ(form.Foot.text, " 3600");
  EXPECT_TRUE(notifier.messages.empty());
  form.Luff.text = "4,55e3";
  ConfirmLuff(c);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Luff too short, has been adjusted to minimum");
}

TEST_F(DimensionRules, FootIsHeldBetweenATenthAndThreeLuffs) {
  const struct {
    const char* text;
    double foot;
    BoxMark mark;
  } cases[] = {
      {"400", 456, BoxMark::Adjusted},      // Int(0.1 * 4550 + 1)
      {"20000", 13650, BoxMark::Adjusted},  // Int(3 * 4550)
      {"-3000", 3000, BoxMark::TooShort},   // accepted: the mark stays as it was
      {"3000.9", 3000, BoxMark::TooShort},
  };
  for (const auto& k : cases) {
    form.Foot.mark = BoxMark::TooShort;
    form.Foot.text = k.text;
    ConfirmFoot(c);
    EXPECT_EQ(d->FootLength, k.foot) << k.text;
    EXPECT_EQ(form.Foot.text, NumberText(k.foot)) << k.text;
    EXPECT_EQ(form.Foot.mark, k.mark) << k.text;
  }
  EXPECT_TRUE(notifier.messages.empty());
  // The short foot's round reset does not outlast the derivation it cascades into; the round limit
  // of the new foot holds the round instead.
  form.FootRond.text = " 170";
  form.Foot.text = "400";
  ConfirmFoot(c);
  EXPECT_EQ(d->FootRound, 45);
  EXPECT_EQ(form.FootRond.text, " 45");
}

TEST_F(DimensionRules, DiagonalOutsideTheTriangleIsReset) {
  const double rightAngle = std::floor(std::sqrt(4550.0 * 4550 + 3600.0 * 3600));
  for (const char* text : {"1000", "7400"}) {  // below 1.1 * 950, above 0.9 * 8150
    form.Diag.mark = BoxMark::Normal;
    form.Diag.text = text;
    ConfirmDiagonal(c);
    EXPECT_EQ(d->DiagLength, rightAngle) << text;
    EXPECT_EQ(form.Diag.text, NumberText(rightAngle));
    EXPECT_EQ(form.Diag.mark, BoxMark::Adjusted) << text;
    // The corners follow the new diagonal.
    EXPECT_NEAR(std::hypot(d->ClewX, d->ClewY - 4550), rightAngle, 1e-6);
  }
  form.Diag.text = "50";
  ConfirmDiagonal(c);
  EXPECT_EQ(d->DiagLength, 100);
  EXPECT_EQ(form.Diag.text, " 100");
  EXPECT_EQ(form.Diag.mark, BoxMark::TooShort);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Diagonal too short, has been adjusted to minimum");
}

TEST_F(DimensionRules, ShortGaffMakesAThreeSidedSail) {
  form.Gaff.text = "3";
  ConfirmGaff(c);
  EXPECT_EQ(d->GaffLength, 5);
  EXPECT_EQ(form.Gaff.text, " 5");
  EXPECT_EQ(d->GaffRound, 0);
  EXPECT_EQ(form.GaffRond.text, " 0");
  const double throat = geometry::TriangleAngles(4550, 5750, 3600).C;
  const double dummyDegrees = std::floor((kPi / 2 - throat - 0.03) * kDegPerRad);
  EXPECT_EQ(form.GaffAngle.text, NumberText(dummyDegrees));
  EXPECT_EQ(d->GaffAngle, dummyDegrees / kDegPerRad);
  EXPECT_EQ(notifier.beeps, 0);
  EXPECT_NEAR(d->PeakX, 5 * std::cos(throat), 1e-9);
}

TEST_F(DimensionRules, GaffIsHeldShortOfTheClew) {
  // Beyond 90 % of the LP at the record's angle.
  form.Gaff.text = "6000";
  ConfirmGaff(c);
  EXPECT_EQ(d->GaffLength, std::floor(0.9 * d->ClewX / std::sin(40 / kDegPerRad)));
  EXPECT_EQ(form.Gaff.text, NumberText(d->GaffLength));
  EXPECT_EQ(form.Gaff.mark, BoxMark::Adjusted);

  // Accepted at the record's 40 degrees, but the 60 typed in the angle box carries the peak
  // beyond 95 % of the LP.
  form.Gaff.mark = BoxMark::Normal;
  form.Gaff.text = "4000";
  form.GaffAngle.text = "60";
  ConfirmGaff(c);
  EXPECT_EQ(d->GaffLength, std::floor(0.95 * d->ClewX / std::sin(60 / kDegPerRad)));
  EXPECT_EQ(form.Gaff.text, NumberText(d->GaffLength));
  EXPECT_EQ(form.Gaff.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->GaffAngle, 60 / kDegPerRad);
  EXPECT_EQ(notifier.beeps, 0);
}

TEST_F(DimensionRules, SteepGaffAngleIsReducedInSixPasses) {
  // The expected passes, from the corners alone: each takes the leech angle of the one before.
  auto probe = std::make_unique<SailDesign>();
  NewSailDefaults(*probe);
  probe->Twist = 12 / kDegPerRad;
  probe->GaffAngle = 89 / kDegPerRad;
  geometry::ComputeCorners(*probe);
  double degrees = 0, afterOnePass = 0;
  for (int pass = 0; pass < 6; ++pass) {
    degrees = std::floor((kPi / 2 - probe->LeechAngle - 0.032) * kDegPerRad);
    if (pass == 0) afterOnePass = degrees;
    probe->GaffAngle = degrees / kDegPerRad;
    geometry::ComputeCorners(*probe);
  }
  ASSERT_NE(degrees, afterOnePass);  // the passes matter

  form.GaffAngle.text = "89";
  ConfirmGaffAngle(c);
  EXPECT_EQ(form.GaffAngle.text, NumberText(degrees));
  EXPECT_EQ(form.GaffAngle.text, " 76");
  EXPECT_EQ(form.GaffAngle.mark, BoxMark::Adjusted);
  EXPECT_EQ(notifier.beeps, 1);
  EXPECT_EQ(d->GaffAngle, degrees / kDegPerRad);
  EXPECT_NEAR(d->LeechAngle, probe->LeechAngle, 1e-12);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DimensionRules, FlatGaffAngleBecomesSixDegrees) {
  for (const char* text : {"3", "-3", "0"}) {
    notifier.beeps = 0;
    form.GaffAngle.mark = BoxMark::Normal;
    form.GaffAngle.text = text;
    ConfirmGaffAngle(c);
    EXPECT_EQ(form.GaffAngle.text, " 6") << text;
    EXPECT_EQ(form.GaffAngle.mark, BoxMark::Adjusted) << text;
    EXPECT_EQ(notifier.beeps, 1) << text;
    EXPECT_EQ(d->GaffAngle, 6 / kDegPerRad) << text;
  }
  // A negative angle that needs no correction is taken as its size, as the derivation reads it.
  form.GaffAngle.text = "-35";
  ConfirmGaffAngle(c);
  EXPECT_EQ(d->GaffAngle, 35 / kDegPerRad);
  form.GaffAngle.text = "35,4";
  ConfirmGaffAngle(c);
  EXPECT_EQ(form.GaffAngle.text, "35.4");
  EXPECT_EQ(d->GaffAngle, 35.4 / kDegPerRad);
}

TEST_F(DimensionRules, RoundsAreHeldWithinTheirEdgesLimits) {
  const double leech = d->LeechLength;
  const struct {
    Edge edge;
    Box DimensionsForm::*box;
    const char* text;
    double expected;
    BoxMark mark;
  } cases[] = {
      {Edge::Luff, &DimensionsForm::LuffRond, "1000", 455, BoxMark::Adjusted},
      {Edge::Luff, &DimensionsForm::LuffRond, "-400", -227, BoxMark::Adjusted},
      {Edge::Luff, &DimensionsForm::LuffRond, "-227.5", -227, BoxMark::Adjusted},  // Int gives -228
      {Edge::Luff, &DimensionsForm::LuffRond, "80.9", 80, BoxMark::Normal},
      {Edge::Foot, &DimensionsForm::FootRond, "-50", 0, BoxMark::Adjusted},
      {Edge::Foot, &DimensionsForm::FootRond, "500", 360, BoxMark::Adjusted},
      {Edge::Foot, &DimensionsForm::FootRond, "0", 0, BoxMark::Normal},
      {Edge::Leech, &DimensionsForm::LeechRond, "5000", std::floor(0.25 * leech), BoxMark::Adjusted},
      {Edge::Leech, &DimensionsForm::LeechRond, "-5000", -std::floor(0.1 * leech), BoxMark::Adjusted},
      {Edge::Leech, &DimensionsForm::LeechRond, "-600", -600, BoxMark::Normal},
      {Edge::Gaff, &DimensionsForm::GaffRond, "500", 260, BoxMark::Adjusted},
      {Edge::Gaff, &DimensionsForm::GaffRond, "-200", -130, BoxMark::Adjusted},
      {Edge::Gaff, &DimensionsForm::GaffRond, "40000", 260, BoxMark::Adjusted},
      {Edge::Gaff, &DimensionsForm::GaffRond, "-129", -129, BoxMark::Normal},
  };
  for (const auto& k : cases) {
    (form.*k.box).text = k.text;
    ConfirmRound(c, k.edge);
    const double stored = k.edge == Edge::Luff    ? d->LuffRound
                          : k.edge == Edge::Foot  ? d->FootRound
                          : k.edge == Edge::Leech ? d->LeechRound
                                                  : d->GaffRound;
    EXPECT_EQ(stored, k.expected) << k.text;
    EXPECT_EQ((form.*k.box).text, NumberText(k.expected)) << k.text;
    EXPECT_EQ((form.*k.box).mark, k.mark) << k.text;
    (form.*k.box).text = k.edge == Edge::Luff    ? "100"
                         : k.edge == Edge::Foot  ? "170"
                         : k.edge == Edge::Leech ? "-100"
                                                 : "130";
  }
  // The area follows the rounds.
  form.FootRond.text = "0";
  ConfirmRound(c, Edge::Foot);
  EXPECT_NEAR(d->SailArea, 16.03 - 0.7 * 3600 * 170 / 1e6, 0.011);
}

TEST_F(DimensionRules, ShortGaffHasNoRound) {
  form.Gaff.text = "40";
  ConfirmGaff(c);
  form.GaffRond.mark = BoxMark::TooShort;
  form.GaffRond.text = "30";
  ConfirmRound(c, Edge::Gaff);
  EXPECT_EQ(d->GaffLength, 40);
  EXPECT_EQ(d->GaffRound, 0);
  EXPECT_EQ(form.GaffRond.text, " 0");
  EXPECT_EQ(form.GaffRond.mark, BoxMark::TooShort);  // left as it was
}

TEST_F(DimensionRules, RoundPositionsStayBetween35And65) {
  const double area = d->SailArea;
  const struct {
    const char* text;
    int position;
    BoxMark mark;
  } cases[] = {
      {"80", 65, BoxMark::Adjusted},    {"10", 35, BoxMark::Adjusted},    {"50", 50, BoxMark::Normal},
      {"66", 65, BoxMark::Adjusted},    {"65.9", 65, BoxMark::Normal},    {"-50", 50, BoxMark::Normal},
      {"99999", 65, BoxMark::Adjusted}, {"1e300", 65, BoxMark::Adjusted}, {"", 35, BoxMark::Adjusted},
  };
  for (const auto& k : cases) {
    form.LeechRondPos.mark = BoxMark::TooShort;
    form.LeechRondPos.text = k.text;
    ConfirmRoundPos(c, Edge::Leech);
    EXPECT_EQ(d->LeechRoundPos, k.position) << k.text;
    EXPECT_EQ(form.LeechRondPos.text, NumberText(k.position)) << k.text;
    EXPECT_EQ(form.LeechRondPos.mark, k.mark) << k.text;
  }
  form.LuffRondPos.text = "20";
  ConfirmRoundPos(c, Edge::Luff);
  EXPECT_EQ(d->LuffRoundPos, 35);
  EXPECT_EQ(d->SailArea, area);  // nothing is recomputed
}

// The radial centre's boxes, as the round positions: whole per cents, the sign ignored, held from
// 10 to 90 and marked when held; the other centre value and the sail are left as they are.
TEST_F(DimensionRules, RadialCentreStaysBetween10And90) {
  const double area = d->SailArea;
  const struct {
    const char* text;
    int pct;
    BoxMark mark;
  } cases[] = {
      {"50", 50, BoxMark::Normal},       {"10", 10, BoxMark::Normal},    {"90", 90, BoxMark::Normal},
      {"9", 10, BoxMark::Adjusted},      {"91", 90, BoxMark::Adjusted},  {"90.9", 90, BoxMark::Normal},
      {"9.9", 10, BoxMark::Adjusted},    {"-30", 30, BoxMark::Normal},   {"33,7", 33, BoxMark::Normal},
      {"", 10, BoxMark::Adjusted},       {"abc", 10, BoxMark::Adjusted}, {"1e300", 90, BoxMark::Adjusted},
      {"-1e300", 90, BoxMark::Adjusted}, {"nan", 10, BoxMark::Adjusted},
  };
  for (const RadialCentre which : {RadialCentre::Height, RadialCentre::Chord}) {
    const bool height = which == RadialCentre::Height;
    Box& box = height ? form.RadialCentreHeight : form.RadialCentreChord;
    const int16& field = height ? d->RadialCentreHeightPct : d->RadialCentreChordPct;
    const int16& other = height ? d->RadialCentreChordPct : d->RadialCentreHeightPct;
    for (const auto& k : cases) {
      box.mark = BoxMark::TooShort;
      box.text = k.text;
      ConfirmRadialCentre(c, which);
      EXPECT_EQ(field, k.pct) << k.text;
      EXPECT_EQ(box.text, NumberText(k.pct)) << k.text;
      EXPECT_EQ(box.mark, k.mark) << k.text;
      EXPECT_EQ(other, 50) << k.text;
    }
    box.text = NumberText(50);
    ConfirmRadialCentre(c, which);
  }
  EXPECT_EQ(d->SailArea, area);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(notifier.beeps, 0);
}

TEST(DepthRules, HoldTheTopAndFootAgainstTheMiddle) {
  const struct {
    double in[3], out[3];
  } cases[] = {
      {{2, 3, 20}, {2, 5, 5}},   // middle at least 5, top at most the middle
      {{9, 10, 1}, {7, 10, 4}},  // top at least 0.3 of the middle, foot at most 0.7
      {{3, 10, 5}, {3, 10, 5}},  // the default mould is left alone
      {{7, 10, 3}, {7, 10, 3}},  // on both limits
      {{0, 0, 0}, {0, 5, 2}},
  };
  auto d = std::make_unique<SailDesign>();
  for (const auto& k : cases) {
    for (int i = 0; i < 3; ++i) d->Depth(i) = k.in[i];
    DepthRules(*d);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(d->Depth(i), k.out[i]) << k.in[0] << " " << k.in[1] << " " << k.in[2];
  }
}

TEST_F(DimensionRules, ConfirmingADepthRewritesAllThree) {
  form.SDepth(1).text = "20,7";
  ConfirmDepth(c, 1);
  EXPECT_EQ(d->Depth(1), 20);
  EXPECT_EQ(form.SDepth(0).text, " 3");
  EXPECT_EQ(form.SDepth(1).text, " 20");
  EXPECT_EQ(form.SDepth(2).text, " 7");  // Int(0.3 * 20) + 1
  form.SDepth(0).text = "-12";
  ConfirmDepth(c, 0);
  EXPECT_EQ(d->Depth(0), 12);
  form.SDepth(0).text = "19";
  ConfirmDepth(c, 0);
  EXPECT_EQ(d->Depth(0), 14);  // Int(20.5 * 0.7)
  EXPECT_EQ(form.SDepth(0).text, " 14");
}

// The boxes show the widths the sail is laid out with, marked where the limits replaced them.
TEST_F(DimensionRules, ClothAndSeamBoxesShowTheWidthsTheLimitsHold) {
  form.ClothWidth.text = "3000";  // above 0.3 * 5750
  form.SeamWidth.text = "1";
  DeriveSail(c);
  EXPECT_EQ(d->ClothWidth, 1725);
  EXPECT_EQ(form.ClothWidth.text, " 1725");
  EXPECT_EQ(form.ClothWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->SeamWidth, 18);  // round(17.25 + 1)
  EXPECT_EQ(form.SeamWidth.text, " 18");
  EXPECT_EQ(form.SeamWidth.mark, BoxMark::Adjusted);

  // A cloth of 0 confirmed: the sail is laid out on the narrowest cloth the diagonal allows, and
  // the box says so.
  form.ClothWidth.text = "0";
  form.ClothWidth.mark = BoxMark::Normal;
  DeriveSail(c);
  EXPECT_EQ(form.ClothWidth.text, " 116");
  EXPECT_EQ(form.ClothWidth.mark, BoxMark::Adjusted);

  form.ClothWidth.text = "";
  form.SeamWidth.text = "500";
  DeriveSail(c);
  EXPECT_EQ(d->ClothWidth, 116);  // round(5750 / 50 + 1)
  EXPECT_EQ(d->SeamWidth, 12);    // round(0.1 * 116) = round(11.6)

  // The seam's lower limit is a hundredth of the cloth, not a whole-number share of it.
  form.ClothWidth.text = "890";
  form.SeamWidth.text = "8";
  DeriveSail(c);
  EXPECT_EQ(d->SeamWidth, 10);  // round(8.9 + 1)
  form.SeamWidth.text = "9";
  DeriveSail(c);
  EXPECT_EQ(d->SeamWidth, 9);

  // Halves go to the even neighbour: 0.3 * 5750 = 1725 exactly, so use a diagonal giving a half.
  d->DiagLength = 5755;  // 0.3 * 5755 = 1726.5
  d->ClothWidth = 2000;
  ClothLimits(*d);
  EXPECT_EQ(d->ClothWidth, 1726);
}

TEST_F(DimensionRules, Int16EntriesAreHeldAtTheirLimitsAndMarked) {
  form.ClothWidth.text = "40000";
  form.SeamWidth.text = "-99999";
  form.LuffRondPos.text = "70000";
  form.GaffRond.text = "-1e30";
  DeriveSail(c);
  EXPECT_EQ(form.ClothWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(form.SeamWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(form.LuffRondPos.mark, BoxMark::Adjusted);
  EXPECT_EQ(form.GaffRond.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->ClothWidth, 1725);  // held at 32767, then by the diagonal
  EXPECT_EQ(d->SeamWidth, 172);    // round(172.5), the half to even
  EXPECT_EQ(d->LuffRoundPos, 32767);
  EXPECT_EQ(d->GaffRound, -130);

  // Back in range, the values are taken; the cloth and seam boxes have no rule that marks them
  // normal, so the mark stays.
  form.ClothWidth.text = "890";
  form.SeamWidth.text = "20";
  DeriveSail(c);
  EXPECT_EQ(form.ClothWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(form.SeamWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->ClothWidth, 890);
}

TEST_F(DimensionRules, ACorrectedClothWidthStaysMarkedWhenTheDialogComesBack) {
  // The too-many-panels failure puts a new width into the box and marks it yellow; coming back
  // into the dialog runs the whole cascade, which must not clear that mark.
  form.ClothWidth.text = " 94";
  form.ClothWidth.mark = BoxMark::Adjusted;
  ConfirmLuff(c);
  EXPECT_EQ(form.ClothWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->ClothWidth, 116);  // held at round(5750 / 50 + 1)
  EXPECT_EQ(form.ClothWidth.text, " 116");
  EXPECT_EQ(d->SeamWidth, 12);  // the default 20 held at round(0.1 * 116)
  EXPECT_EQ(form.SeamWidth.text, " 12");
  EXPECT_EQ(form.SeamWidth.mark, BoxMark::Adjusted);
}

TEST_F(DimensionRules, SailNameIsUpperCaseAndAtMostEightCharacters) {
  form.SailName.text = "mainsail2000";
  ConfirmSailName(c);
  EXPECT_EQ(d->SailName, "MAINSAIL");
  EXPECT_EQ(form.SailName.text, "MAINSAIL");
  EXPECT_EQ(form.SailName.mark, BoxMark::Adjusted);
  EXPECT_EQ(notifier.beeps, 1);

  form.SailName.mark = BoxMark::Normal;
  form.SailName.text = "jib 2";
  ConfirmSailName(c);
  EXPECT_EQ(d->SailName, "JIB 2");
  EXPECT_EQ(form.SailName.mark, BoxMark::Normal);
  EXPECT_EQ(notifier.beeps, 1);

  // Characters, not bytes: an accented letter is never cut in two.
  form.SailName.text =
      "voile\xC3\xA9t\xC3\xA9"
      "12";
  ConfirmSailName(c);
  EXPECT_EQ(d->SailName, "VOILE\xC3\xA9T\xC3\xA9");
  EXPECT_EQ(notifier.beeps, 2);
  form.SailName.text = "grand\xC3\xA9";  // six characters, seven bytes
  ConfirmSailName(c);
  EXPECT_EQ(d->SailName, "GRAND\xC3\xA9");
  EXPECT_EQ(notifier.beeps, 2);
}

TEST_F(DimensionRules, FillShowsTheRecordAndSelectsTheCut) {
  d->LuffRake = -0.05;  // -2.86 degrees: Int(-2.36) = -3
  d->GaffAngle = 0.7;   // 40.1 degrees
  d->Twist = 12.6 / kDegPerRad;
  d->LuffRound = 12.5;
  d->RadialCentreHeightPct = 35;
  d->RadialCentreChordPct = 60;
  const struct {
    const char* cutType;
    int button;
    const char* after;
  } cases[] = {{"VERTICALCUT", 2, "VERTICALCUT"}, {"TWISTFOOTCUT", 1, "TWISTFOOTCUT"},
               {"RADIALCUT", 3, "RADIALCUT"},     {"CROSSCUT", 0, "CROSSCUT"},
               {"HORIZONTAL", 0, "CROSSCUT"},     {"radialcut", 0, "CROSSCUT"},
               {"RADIALCUT ", 0, "CROSSCUT"},     {"", 0, "CROSSCUT"}};
  for (const auto& k : cases) {
    d->CutType = k.cutType;
    FillDimensionsDialog(*d, form);
    EXPECT_EQ(form.SelectedCut, k.button) << k.cutType;
    EXPECT_EQ(d->CutIndex, k.button) << k.cutType;
    EXPECT_EQ(d->CutType, k.after) << k.cutType;
  }
  EXPECT_EQ(form.LuffRake.text, "-3");
  EXPECT_EQ(form.GaffAngle.text, " 40");
  EXPECT_EQ(form.Twist.text, " 13");
  EXPECT_EQ(form.LuffRond.text, " 12.5");
  EXPECT_EQ(form.LeechRond.text, "-100");
  EXPECT_EQ(form.LeechRondPos.text, " 60");
  EXPECT_EQ(form.SDepth(2).text, " 5");
  EXPECT_EQ(form.SeamWidth.text, " 20");
  EXPECT_EQ(form.SailName.text, "Newsail");
  EXPECT_EQ(form.RadialCentreHeight.text, " 35");
  EXPECT_EQ(form.RadialCentreChord.text, " 60");

  for (int none : {4, -1}) {  // no such button
    SelectCut(*d, form, none);
    EXPECT_EQ(d->CutIndex, 0);
    EXPECT_EQ(d->CutType, "CROSSCUT");
    EXPECT_EQ(form.SelectedCut, 0);
  }
  SelectCut(*d, form, 3);
  EXPECT_EQ(d->CutType, "RADIALCUT");
  EXPECT_EQ(d->CutIndex, 3);
  SelectCut(*d, form, 2);
  EXPECT_EQ(d->CutType, "VERTICALCUT");
  EXPECT_EQ(form.SelectedCut, 2);
}

// A design file opened and shown: the radial cut's file selects the fourth button with its centre;
// the file of a cut this program does not know (a later one, whatever lines follow "EOF ") opens
// as a cross cut about the default centre, as such a file always has.
TEST_F(DimensionRules, ADesignFileShowsItsCutAndAnUnknownCutBecomesCrossCut) {
  d->CutType = "RADIALCUT";
  d->RadialCentreHeightPct = 30;
  d->RadialCentreChordPct = 70;
  const std::string radial = DesignFileText(*d);
  std::string unknown = radial;
  unknown.replace(unknown.find("RADIALCUT"), 9, "SPIRALCUT");
  const struct {
    const std::string& file;
    int button;
    const char *cutType, *height, *chord;
  } cases[] = {{radial, 3, "RADIALCUT", " 30", " 70"}, {unknown, 0, "CROSSCUT", " 50", " 50"}};
  for (const auto& k : cases) {
    auto opened = std::make_unique<SailDesign>();
    NewSailDefaults(*opened);
    std::istringstream in(k.file);
    ASSERT_TRUE(ReadDataFile(*opened, in, notifier)) << k.cutType;
    DimensionsForm shown;
    FillDimensionsDialog(*opened, shown);
    EXPECT_EQ(shown.SelectedCut, k.button) << k.cutType;
    EXPECT_EQ(opened->CutIndex, k.button) << k.cutType;
    EXPECT_EQ(opened->CutType, k.cutType);
    EXPECT_EQ(shown.RadialCentreHeight.text, k.height) << k.cutType;
    EXPECT_EQ(shown.RadialCentreChord.text, k.chord) << k.cutType;
  }
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DimensionRules, ReadTakesEveryBoxWithItsConversion) {
  form.Luff.text = "-4550.7";
  form.LuffRake.text = "-3";
  form.GaffAngle.text = "-40";
  form.Twist.text = "-12";
  form.LuffRond.text = "-12.5";
  form.LuffRondPos.text = "-50.5";  // Int gives -51
  form.ClothWidth.text = "890.7";
  form.SDepth(0).text = "-2.5";  // Int gives -3
  form.SailName.text = "other";
  form.RadialCentreHeight.text = "95";  // held even before its rule has run
  form.RadialCentreChord.text = "-33.7";
  d->CutIndex = 2;
  ReadDimensionsDialog(*d, form);
  EXPECT_EQ(d->LuffLength, 4550.7);
  EXPECT_EQ(d->LuffRake, -3 / kDegPerRad);
  EXPECT_EQ(d->GaffAngle, 40 / kDegPerRad);
  EXPECT_EQ(d->Twist, 12 / kDegPerRad);
  EXPECT_EQ(d->LuffRound, -13);
  EXPECT_EQ(d->LuffRoundPos, 51);
  EXPECT_EQ(d->ClothWidth, 890);
  EXPECT_EQ(d->Depth(0), 3);
  EXPECT_EQ(d->SailName, "Newsail");
  EXPECT_EQ(d->CutIndex, 2);
  EXPECT_EQ(d->RadialCentreHeightPct, 90);
  EXPECT_EQ(d->RadialCentreChordPct, 33);
}

bool AllFinite(const SailDesign& s) {
  const double values[] = {s.LuffLength, s.LuffRake,    s.FootLength, s.DiagLength, s.GaffLength, s.GaffAngle,
                           s.Twist,      s.ClewX,       s.ClewY,      s.ClewZ,      s.PeakX,      s.PeakY,
                           s.PeakZ,      s.LeechLength, s.LeechAngle, s.FootAngle,  s.SailArea,   s.LuffRound,
                           s.LeechRound, s.FootRound,   s.Depth(0),   s.Depth(1),   s.Depth(2)};
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

TEST_F(DimensionRules, NoTextPutsANonFiniteNumberIntoTheRecord) {
  const char* const texts[] = {"1e999",
                               "-1e999",
                               "1e308",
                               "-1.7e308",
                               "nan",
                               "inf",
                               "-inf",
                               "",
                               "--5",
                               "1e-999",
                               "99999999999999999999999",
                               ".",
                               "1e9",
                               "-32769",
                               "\xFF\xFE",
                               "1e12",
                               "12 000",
                               "5E+"};
  Box DimensionsForm::*const boxes[] = {
      &DimensionsForm::Luff,     &DimensionsForm::LuffRake,    &DimensionsForm::Foot,
      &DimensionsForm::Diag,     &DimensionsForm::Gaff,        &DimensionsForm::GaffAngle,
      &DimensionsForm::LuffRond, &DimensionsForm::LuffRondPos, &DimensionsForm::FootRond,
      &DimensionsForm::GaffRond, &DimensionsForm::LeechRond,   &DimensionsForm::LeechRondPos,
      &DimensionsForm::Twist,    &DimensionsForm::ClothWidth,  &DimensionsForm::SeamWidth};
  for (const char* text : texts) {
    // Every box at once, then the whole cascade and each box's own rule.
    for (auto box : boxes) (form.*box).text = text;
    for (int k = 0; k < 3; ++k) form.SDepth(k).text = text;
    DeriveSail(c);
    EXPECT_TRUE(AllFinite(*d)) << "read " << text;
    ConfirmLuff(c);
    EXPECT_TRUE(AllFinite(*d)) << "luff cascade " << text;
    for (auto box : boxes) (form.*box).text = text;
    ConfirmFoot(c);
    ConfirmGaff(c);
    for (Edge e : {Edge::Luff, Edge::Leech, Edge::Foot, Edge::Gaff}) ConfirmRound(c, e);
    ConfirmRoundPos(c, Edge::Luff);
    for (int k = 0; k < 3; ++k) ConfirmDepth(c, k);
    EXPECT_TRUE(AllFinite(*d)) << "rules " << text;
    EXPECT_GE(d->LuffRoundPos, 35);
    EXPECT_LE(d->LuffRoundPos, 65);

    // One box at a time on the default sail.
    for (auto box : boxes) {
      NewSailDefaults(*d);
      FillDimensionsDialog(*d, form);
      ConfirmLuff(c);
      (form.*box).text = text;
      ConfirmLuff(c);
      EXPECT_TRUE(AllFinite(*d)) << text;
      EXPECT_GT(d->ClewX, 0) << text;
    }
  }
}

// A luff or foot beyond 500 m is held there with a message in the design's language: the widest
// cloth still lays such a sail out, so leaving the dialog gives no endless "Too many Panels".
TEST_F(DimensionRules, HugeLengthsAreHeldAndMarked) {
  const struct {
    Box DimensionsForm::*box;
    int16 language;
    const char* message;
  } cases[] = {
      {&DimensionsForm::Luff, 1, "Luff too long, has been adjusted to maximum (500000 mm)"},
      {&DimensionsForm::Luff, 0, "Guindant trop long, ramen\xC3\xA9 au maximum (500000 mm)"},
      {&DimensionsForm::Foot, 1, "Foot too long, has been adjusted to maximum (500000 mm)"},
  };
  for (const auto& k : cases) {
    NewSailDefaults(*d);
    d->Language = k.language;
    FillDimensionsDialog(*d, form);
    ConfirmLuff(c);
    notifier.messages.clear();
    if (k.box == &DimensionsForm::Foot) form.Luff.text = "400000";
    (form.*k.box).text = "1e300";
    ConfirmLuff(c);
    EXPECT_EQ((form.*k.box).text, " 500000") << k.message;
    EXPECT_EQ((form.*k.box).mark, BoxMark::Adjusted) << k.message;
    ASSERT_EQ(notifier.messages.size(), 1u) << k.message;
    EXPECT_EQ(notifier.messages[0].text, k.message);
    EXPECT_TRUE(AllFinite(*d));
    EXPECT_GT(d->SailArea, 0);
  }
  EXPECT_EQ(d->FootLength, 500000);
}

// A minimum stops its cascade before the diagonal is checked; leaving the dialog right after it
// derives the sail from sides that may not close a triangle. The diagonal is then reset as its
// rule resets one out of range, so the clew never falls on the luff line.
TEST_F(DimensionRules, DerivingAfterAMinimumKeepsATriangleThatCloses) {
  const struct {
    Box DimensionsForm::*box;
    void (*rule)(RuleContext&);
    double luff, foot;
  } cases[] = {
      {&DimensionsForm::Luff, ConfirmLuff, 200, 3600},
      {&DimensionsForm::Foot, ConfirmFoot, 4550, 100},
      {&DimensionsForm::Diag, ConfirmDiagonal, 4550, 3600},
  };
  for (const auto& k : cases) {
    NewSailDefaults(*d);
    FillDimensionsDialog(*d, form);
    ConfirmLuff(c);
    notifier.messages.clear();
    (form.*k.box).text = "50";
    k.rule(c);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ((form.*k.box).mark, BoxMark::TooShort);
    DeriveSail(c);  // as leaving the dialog does
    EXPECT_EQ(d->LuffLength, k.luff);
    EXPECT_EQ(d->FootLength, k.foot);
    EXPECT_EQ(d->DiagLength, Int(std::sqrt(k.luff * k.luff + k.foot * k.foot)));
    EXPECT_EQ(form.Diag.text, NumberText(d->DiagLength));
    EXPECT_EQ(form.Diag.mark, BoxMark::Adjusted);
    EXPECT_GT(d->ClewX, 0.99 * k.foot);  // about a right angle at the tack
    EXPECT_TRUE(AllFinite(*d));
  }

  // An empty design file: the luff's minimum stops the activation before the foot of 0 is seen.
  FillDimensionsDialog(*d, form);
  form.Luff.text = " 0";
  form.Foot.text = " 0";
  form.Diag.text = " 0";
  ConfirmLuff(c);
  DeriveSail(c);
  EXPECT_EQ(d->FootLength, 100);
  EXPECT_EQ(form.Foot.text, " 100");
  EXPECT_EQ(form.Foot.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->DiagLength, Int(std::sqrt(200.0 * 200 + 100 * 100)));
  EXPECT_GT(d->ClewX, 99);
  EXPECT_TRUE(AllFinite(*d));

  // The foot's minimum under the longest luff: the diagonal of the longer foot no longer closes
  // the triangle, and is reset to a right angle at the tack.
  FillDimensionsDialog(*d, form);
  form.Luff.text = "1e300";
  ConfirmLuff(c);
  form.Foot.text = "50";
  ConfirmFoot(c);
  DeriveSail(c);
  EXPECT_EQ(d->LuffLength, 500000);
  EXPECT_EQ(d->FootLength, 100);
  EXPECT_EQ(d->DiagLength, 500000);
  EXPECT_GT(d->ClewX, 0.99 * d->FootLength);
  EXPECT_TRUE(AllFinite(*d));

  // And the luff's minimum under the longest foot: a right angle at the tack.
  form.Foot.text = "1e300";
  ConfirmFoot(c);
  ASSERT_EQ(d->FootLength, 500000);
  form.Luff.text = "50";
  ConfirmLuff(c);
  DeriveSail(c);
  EXPECT_EQ(d->LuffLength, 200);
  EXPECT_EQ(d->FootLength, 500000);
  EXPECT_EQ(d->DiagLength, Int(std::sqrt(200.0 * 200 + 500000.0 * 500000)));
  EXPECT_GT(d->ClewX, 0.99 * d->FootLength);
  EXPECT_TRUE(AllFinite(*d));
}

// A clew above the throat lays the leech nearly across the sail; the six-pass reduction then ends
// at 0 degrees or below, and the minimum of 6 degrees holds after it, keeping the peak off the luff.
TEST_F(DimensionRules, AReducedGaffAngleIsStillHeldAtTheMinimum) {
  form.Luff.text = "18527";
  form.Foot.text = "34643";
  form.Diag.text = "25248";
  form.Gaff.text = "7047";
  form.GaffAngle.text = "30";
  ConfirmLuff(c);
  EXPECT_GT(d->ClewY, d->LuffLength);
  EXPECT_EQ(form.GaffAngle.text, " 6");
  EXPECT_EQ(form.GaffAngle.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->GaffAngle, 6 / kDegPerRad);
  EXPECT_EQ(notifier.beeps, 1);
  DeriveSail(c);  // as leaving the dialog does
  EXPECT_GT(d->PeakX, 0);
  EXPECT_TRUE(AllFinite(*d));
}

// Every box of the dialog.
std::vector<Box*> AllBoxes(DimensionsForm& f) {
  return {&f.SailName,
          &f.Luff,
          &f.LuffRake,
          &f.Foot,
          &f.Diag,
          &f.Gaff,
          &f.GaffAngle,
          &f.LuffRond,
          &f.LuffRondPos,
          &f.FootRond,
          &f.GaffRond,
          &f.LeechRond,
          &f.LeechRondPos,
          &f.SDepth(0),
          &f.SDepth(1),
          &f.SDepth(2),
          &f.Twist,
          &f.ClothWidth,
          &f.SeamWidth,
          &f.RadialCentreHeight,
          &f.RadialCentreChord};
}

// Every box shows what the record holds: the dialog filled again from it shows the same texts.
void ExpectBoxesShowTheRecord(SailDesign& d, DimensionsForm& form, const std::string& what) {
  DimensionsForm again;
  FillDimensionsDialog(d, again);
  const std::vector<Box*> shown = AllBoxes(form), record = AllBoxes(again);
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i]->text, record[i]->text) << what << ", box " << i;
}

// The dialog shown on a record holding one value beyond its box's limits, as a design file may:
// the activation holds it there, the box shows the value held and turns yellow, and no other box
// changes its mark.
TEST_F(DimensionRules, ActivationHoldsEachValueOfTheRecordAtItsBoxsLimits) {
  const struct {
    const char* what;
    void (*set)(SailDesign&);
    Box& (*box)(DimensionsForm&);
    double (*held)(const SailDesign&);
    double expected;
    BoxMark mark;
  } cases[] = {
      {"luff round position 32767", [](SailDesign& s) { s.LuffRoundPos = 32767; },
       [](DimensionsForm& f) -> Box& { return f.LuffRondPos; },
       [](const SailDesign& s) -> double { return s.LuffRoundPos; }, 65, BoxMark::Adjusted},
      {"luff round position -5", [](SailDesign& s) { s.LuffRoundPos = -5; },
       [](DimensionsForm& f) -> Box& { return f.LuffRondPos; },
       [](const SailDesign& s) -> double { return s.LuffRoundPos; }, 35, BoxMark::Adjusted},
      {"leech round position 80", [](SailDesign& s) { s.LeechRoundPos = 80; },
       [](DimensionsForm& f) -> Box& { return f.LeechRondPos; },
       [](const SailDesign& s) -> double { return s.LeechRoundPos; }, 65, BoxMark::Adjusted},
      {"leech round position -32768", [](SailDesign& s) { s.LeechRoundPos = -32768; },
       [](DimensionsForm& f) -> Box& { return f.LeechRondPos; },
       [](const SailDesign& s) -> double { return s.LeechRoundPos; }, 65, BoxMark::Adjusted},
      {"middle depth 2", [](SailDesign& s) { s.Depth(1) = 2; },
       [](DimensionsForm& f) -> Box& { return f.SDepth(1); }, [](const SailDesign& s) { return s.Depth(1); },
       5, BoxMark::Adjusted},
      {"head depth above the middle", [](SailDesign& s) { s.Depth(2) = 40; },
       [](DimensionsForm& f) -> Box& { return f.SDepth(2); }, [](const SailDesign& s) { return s.Depth(2); },
       10, BoxMark::Adjusted},
      {"foot depth above 0.7 of the middle", [](SailDesign& s) { s.Depth(0) = 1e6; },
       [](DimensionsForm& f) -> Box& { return f.SDepth(0); }, [](const SailDesign& s) { return s.Depth(0); },
       7, BoxMark::Adjusted},
      // A sign is no limit: the box reads the depth's size, as when it is typed.
      {"middle depth -10", [](SailDesign& s) { s.Depth(1) = -10; },
       [](DimensionsForm& f) -> Box& { return f.SDepth(1); }, [](const SailDesign& s) { return s.Depth(1); },
       10, BoxMark::Normal},
      {"cloth 0",
       [](SailDesign& s) {
         s.ClothWidth = 0;
         s.SeamWidth = 10;  // within the limits of the held cloth
       },
       [](DimensionsForm& f) -> Box& { return f.ClothWidth; },
       [](const SailDesign& s) -> double { return s.ClothWidth; }, 116, BoxMark::Adjusted},
      {"cloth 32767", [](SailDesign& s) { s.ClothWidth = 32767; },
       [](DimensionsForm& f) -> Box& { return f.ClothWidth; },
       [](const SailDesign& s) -> double { return s.ClothWidth; }, 1725, BoxMark::Adjusted},
      {"seam 500", [](SailDesign& s) { s.SeamWidth = 500; },
       [](DimensionsForm& f) -> Box& { return f.SeamWidth; },
       [](const SailDesign& s) -> double { return s.SeamWidth; }, 89, BoxMark::Adjusted},
      {"seam -5", [](SailDesign& s) { s.SeamWidth = -5; },
       [](DimensionsForm& f) -> Box& { return f.SeamWidth; },
       [](const SailDesign& s) -> double { return s.SeamWidth; }, 10, BoxMark::Adjusted},  // round(8.9 + 1)
      {"luff round 1e6", [](SailDesign& s) { s.LuffRound = 1e6; },
       [](DimensionsForm& f) -> Box& { return f.LuffRond; }, [](const SailDesign& s) { return s.LuffRound; },
       455, BoxMark::Adjusted},
      // The angles in whole degrees: a luff leaning past 60 degrees, or a design file's infinity,
      // is held as a typed one is, and the box never shows a number the sail does not use.
      {"rake of -172 degrees", [](SailDesign& s) { s.LuffRake = -3; },
       [](DimensionsForm& f) -> Box& { return f.LuffRake; },
       [](const SailDesign& s) { return std::round(s.LuffRake * kDegPerRad); }, -60, BoxMark::Adjusted},
      {"rake 1e308", [](SailDesign& s) { s.LuffRake = 1e308; },
       [](DimensionsForm& f) -> Box& { return f.LuffRake; },
       [](const SailDesign& s) { return std::round(s.LuffRake * kDegPerRad); }, 60, BoxMark::Adjusted},
      {"twist 1e308", [](SailDesign& s) { s.Twist = 1e308; },
       [](DimensionsForm& f) -> Box& { return f.Twist; },
       [](const SailDesign& s) { return std::round(s.Twist * kDegPerRad); }, 90, BoxMark::Adjusted},
      {"cloth -890", [](SailDesign& s) { s.ClothWidth = -890; },
       [](DimensionsForm& f) -> Box& { return f.ClothWidth; },
       [](const SailDesign& s) -> double { return s.ClothWidth; }, 890, BoxMark::Adjusted},
      {"radial centre height 0", [](SailDesign& s) { s.RadialCentreHeightPct = 0; },
       [](DimensionsForm& f) -> Box& { return f.RadialCentreHeight; },
       [](const SailDesign& s) -> double { return s.RadialCentreHeightPct; }, 10, BoxMark::Adjusted},
      {"radial centre chord 32767", [](SailDesign& s) { s.RadialCentreChordPct = 32767; },
       [](DimensionsForm& f) -> Box& { return f.RadialCentreChord; },
       [](const SailDesign& s) -> double { return s.RadialCentreChordPct; }, 90, BoxMark::Adjusted},
      {"radial centre chord -40", [](SailDesign& s) { s.RadialCentreChordPct = -40; },
       [](DimensionsForm& f) -> Box& { return f.RadialCentreChord; },
       [](const SailDesign& s) -> double { return s.RadialCentreChordPct; }, 40, BoxMark::Normal},
      {"gaff round 32767", [](SailDesign& s) { s.GaffRound = 32767; },
       [](DimensionsForm& f) -> Box& { return f.GaffRond; },
       [](const SailDesign& s) -> double { return s.GaffRound; }, 260, BoxMark::Adjusted},
  };
  for (const auto& k : cases) {
    NewSailDefaults(*d);
    form = DimensionsForm{};
    notifier.messages.clear();
    k.set(*d);
    FillDimensionsDialog(*d, form);
    ActivationRules(c);
    EXPECT_EQ(k.held(*d), k.expected) << k.what;
    EXPECT_EQ(k.box(form).text, NumberText(k.expected)) << k.what;
    EXPECT_EQ(k.box(form).mark, k.mark) << k.what;
    for (Box* b : AllBoxes(form)) {
      if (b != &k.box(form)) {
        EXPECT_EQ(b->mark, BoxMark::Normal) << k.what << ": " << b->text;
      }
    }
    EXPECT_TRUE(notifier.messages.empty()) << k.what;
    ExpectBoxesShowTheRecord(*d, form, k.what);
  }
}

// The lengths go through the luff's cascade; a minimum says so and the cascade goes on, so the
// foot, diagonal and gaff a file brings with a short luff are held as well.
TEST_F(DimensionRules, ActivationTakesTheLengthsThroughTheWholeCascade) {
  const struct {
    const char* what;
    double luff, foot, diag;
    double luffAfter, footAfter;
    BoxMark luffMark, footMark;
    const char* message;
  } cases[] = {
      {"negative luff", -4550, 3600, 5750, 4550, 3600, BoxMark::Normal, BoxMark::Normal, nullptr},
      {"short luff", 50, 3600, 5750, 200, 600, BoxMark::TooShort, BoxMark::Adjusted,
       "Luff too short, has been adjusted to minimum"},
      {"short foot", 4550, 20, 5750, 4550, 456, BoxMark::Normal, BoxMark::Adjusted,
       "Foot too short, has been adjusted to minimum"},
      {"no diagonal", 4550, 3600, 0, 4550, 3600, BoxMark::Normal, BoxMark::Normal,
       "Diagonal too short, has been adjusted to minimum"},
      {"foot of a kilometre", 4550, 1e6, 5750, 4550, 13650, BoxMark::Normal, BoxMark::Adjusted,
       "Bordure trop longue, ramen\xC3\xA9"
       "e au maximum (500000 mm)"},
  };
  for (const auto& k : cases) {
    NewSailDefaults(*d);
    form = DimensionsForm{};
    notifier.messages.clear();
    d->LuffLength = k.luff;
    d->FootLength = k.foot;
    d->DiagLength = k.diag;
    d->GaffLength = 1e6;
    FillDimensionsDialog(*d, form);
    ActivationRules(c);
    EXPECT_EQ(d->LuffLength, k.luffAfter) << k.what;
    EXPECT_EQ(form.Luff.mark, k.luffMark) << k.what;
    EXPECT_EQ(d->FootLength, k.footAfter) << k.what;
    EXPECT_EQ(form.Foot.mark, k.footMark) << k.what;
    ASSERT_EQ(notifier.messages.size(), k.message ? 1u : 0u) << k.what;
    if (k.message) {
      EXPECT_EQ(notifier.messages[0].text, k.message) << k.what;
    }
    // The diagonal is one its rule accepts or the one it resets to, and the gaff ends short of the
    // clew.
    const double luff = d->LuffLength, foot = d->FootLength, diag = d->DiagLength;
    const bool fits = 1.1 * std::fabs(foot - luff) <= diag && diag <= 0.9 * (luff + foot);
    EXPECT_TRUE(fits || diag == Int(std::sqrt(luff * luff + foot * foot))) << k.what << ": " << diag;
    EXPECT_EQ(form.Gaff.mark, BoxMark::Adjusted) << k.what;
    EXPECT_LE(d->GaffLength * std::sin(d->GaffAngle), 0.95 * d->ClewX) << k.what;
    ExpectBoxesShowTheRecord(*d, form, k.what);
  }
}

// A box keeps the yellow of an earlier correction while its value stays within the limits: the
// cloth width put back after too many panels, a position confirmed beyond 65. The depth boxes have
// no other mark, so a depth the rules accept shows normal again.
TEST_F(DimensionRules, ActivationKeepsTheMarksOfEarlierCorrections) {
  d->ClothWidth = 500;
  form.ClothWidth.mark = BoxMark::Adjusted;
  form.LuffRondPos.text = "80";
  ConfirmRoundPos(c, Edge::Luff);
  form.RadialCentreChord.text = "95";
  ConfirmRadialCentre(c, RadialCentre::Chord);
  d->Depth(1) = 2;
  FillDimensionsDialog(*d, form);
  ActivationRules(c);
  EXPECT_EQ(form.SDepth(1).mark, BoxMark::Adjusted);

  FillDimensionsDialog(*d, form);
  ActivationRules(c);
  EXPECT_EQ(d->ClothWidth, 500);
  EXPECT_EQ(form.ClothWidth.text, " 500");
  EXPECT_EQ(form.ClothWidth.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->LuffRoundPos, 65);
  EXPECT_EQ(form.LuffRondPos.mark, BoxMark::Adjusted);
  EXPECT_EQ(d->RadialCentreChordPct, 90);
  EXPECT_EQ(form.RadialCentreChord.mark, BoxMark::Adjusted);
  EXPECT_EQ(form.RadialCentreHeight.mark, BoxMark::Normal);
  EXPECT_EQ(d->Depth(1), 5);
  EXPECT_EQ(form.SDepth(1).mark, BoxMark::Normal);
  EXPECT_EQ(form.SeamWidth.mark, BoxMark::Normal);
}

}  // namespace
}  // namespace korvane::forms
