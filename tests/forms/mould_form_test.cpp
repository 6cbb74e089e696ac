// The mould dialog's form: the bars and labels when it is first shown, the leech bars held in
// order, the depth boxes and their confirmation, leaving the dialog, the load command, and the
// three previews checked against the mould functions they draw.
#include "forms/mould_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "geometry/mould.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_file_dialogs.h"
#include "platform/headless/recording_notifier.h"
#include "view/mould_previews.h"

namespace korvane::forms {
using namespace view;
namespace {

using Op = RecordingCanvas::Op;
using Call = RecordingCanvas::Call;

const std::string kFixtures = KORVANE_FIXTURES;

class MouldFormTest : public ::testing::Test {
 protected:
  MouldFormTest() : d(std::make_unique<SailDesign>()) { NewSailDefaults(*d); }

  std::unique_ptr<SailDesign> d;
  MouldForm form;
  RecordingCanvas middle{kSectionPictureWidth, kSectionPictureHeight};
  RecordingCanvas top{kSectionPictureWidth, kSectionPictureHeight};
  RecordingCanvas depth{kDepthPictureWidth, kDepthPictureHeight};
  MouldContext c{*d, form, {&middle, &top, &depth}};
};

TEST_F(MouldFormTest, FirstShowingAfterStartPullsTheTopLeechBarUpToTheMiddleOne) {
  MouldActivate(c);
  EXPECT_EQ(form.LuffFactorBar(1).position, 30);
  EXPECT_EQ(form.LuffFactorBar(2).position, 60);
  EXPECT_EQ(form.LeechFactorBar(1).position, 30);
  EXPECT_EQ(form.LeechFactorBar(2).position, 30);  // from its initial 20, by the middle bar's change
  EXPECT_EQ(form.DepthPosBar.position, 4);
  EXPECT_EQ(d->LeechShape(2), 0.06);
  EXPECT_EQ(form.LuffFactorText(1), "3.0");
  EXPECT_EQ(form.LuffFactorText(2), "6.0");
  EXPECT_EQ(form.LeechFactorText(1), "3.0");
  EXPECT_EQ(form.LeechFactorText(2), "3.0");
  EXPECT_EQ(form.DepthPosText, "4");
  EXPECT_EQ(form.Depth(0).text, " 3");
  EXPECT_EQ(form.Depth(1).text, " 10");
  EXPECT_EQ(form.Depth(2).text, " 5");

  // A new sail, then the dialog again: the middle bar stays, the top one goes from 30 to 40.
  NewSailDefaults(*d);
  MouldActivate(c);
  EXPECT_EQ(form.LeechFactorBar(2).position, 40);
  EXPECT_EQ(d->LeechShape(2), 0.08);
  EXPECT_EQ(form.LeechFactorText(2), "4.0");
}

TEST_F(MouldFormTest, TheLeechBarsStayInOrderAndEveryBarStaysWithinItsEnds) {
  MouldActivate(c);
  SetBarPosition(c, MouldBar::LeechMiddle, 55);  // the middle above the top one
  EXPECT_EQ(form.LeechFactorBar(2).position, 55);
  EXPECT_EQ(d->LeechShape(1), 0.11);
  EXPECT_EQ(d->LeechShape(2), 0.11);
  SetBarPosition(c, MouldBar::LeechTop, 40);  // the top below the middle one is held at it
  EXPECT_EQ(form.LeechFactorBar(2).position, 55);
  EXPECT_EQ(d->LeechShape(2), 0.11);

  const struct {
    MouldBar bar;
    int asked, stands;
  } cases[] = {{MouldBar::LuffMiddle, 2, 5}, {MouldBar::LuffTop, 99, 80}, {MouldBar::LeechMiddle, 0, 10},
               {MouldBar::LeechTop, 90, 80}, {MouldBar::DepthPos, 1, 2},  {MouldBar::DepthPos, 12, 8}};
  for (const auto& k : cases) {
    SetBarPosition(c, k.bar, k.asked);
    EXPECT_EQ(Bar(form, k.bar).position, k.stands);
  }
  EXPECT_EQ(d->LuffShape(1), 0.5);
  EXPECT_EQ(d->LuffShape(2), 8);
  EXPECT_EQ(d->LeechShape(1), 0.02);
  EXPECT_EQ(d->LeechShape(2), 0.16);
  EXPECT_EQ(d->DepthPos, 8);
  EXPECT_EQ(form.DepthPosText, "8");
  EXPECT_EQ(form.LuffFactorText(2), "8.0");
  EXPECT_EQ(form.LeechFactorText(1), "1.0");
}

TEST_F(MouldFormTest, PlaceDataHoldsFieldsFromAFileWithinTheBarsAndLeavingStoresThem) {
  d->LuffShape(1) = 0.04;
  d->LuffShape(2) = 9.5;
  d->LeechShape(1) = 0.5;
  d->LeechShape(2) = 0.001;
  d->DepthPos = 9;
  d->LuffShape(0) = 7;  // no control: never changed here
  d->LeechShape(0) = 7;
  MouldActivate(c);
  EXPECT_EQ(form.LuffFactorBar(1).position, 5);
  EXPECT_EQ(form.LuffFactorBar(2).position, 80);
  EXPECT_EQ(form.LeechFactorBar(1).position, 80);
  EXPECT_EQ(form.LeechFactorBar(2).position, 80);
  EXPECT_EQ(form.DepthPosBar.position, 8);
  TakeData(c);
  EXPECT_EQ(d->LuffShape(1), 0.5);
  EXPECT_EQ(d->LuffShape(2), 8);
  EXPECT_EQ(d->LeechShape(1), 0.16);
  EXPECT_EQ(d->LeechShape(2), 0.16);
  EXPECT_EQ(d->DepthPos, 8);
  EXPECT_EQ(d->LuffShape(0), 7);
  EXPECT_EQ(d->LeechShape(0), 7);
}

TEST_F(MouldFormTest, ConfirmingADepthBox) {
  const struct {
    int box;
    const char* typed;
    double stored;
    const char* shown;
    BoxMark mark;
    double depth0, depth2;  // the other depths in the record after DepthRules
  } cases[] = {
      {1, "25", 20, " 20", BoxMark::TooShort, 3, 7},  // cut to 20 and marked red
      {1, "12,5", 12, " 12", BoxMark::Normal, 3, 5},  // the decimal comma read as a point
      {1, "20", 20, " 20", BoxMark::Normal, 3, 7},    // DepthRules raises the top depth
      {1, "-8", 8, " 8", BoxMark::Normal, 3, 5},
      {1, "3", 5, " 5", BoxMark::Normal, 3, 5},  // the middle depth is at least 5
      {0, "9", 7, " 7", BoxMark::Normal, 7, 5},  // the foot at most 0.7 of the middle
      {2, "x", 4, " 4", BoxMark::Normal, 3, 4},  // no number: 0, raised by DepthRules
      {2, "1e400", 10, " 10", BoxMark::TooShort, 3, 10},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    NewSailDefaults(*d);
    MouldActivate(c);
    form.Depth(k.box).text = k.typed;
    ConfirmMouldDepth(c, k.box);
    EXPECT_EQ(d->Depth(k.box), k.stored);
    EXPECT_EQ(form.Depth(k.box).text, k.shown);
    EXPECT_EQ(form.Depth(k.box).mark, k.mark);
    EXPECT_EQ(d->Depth(0), k.depth0);
    EXPECT_EQ(d->Depth(2), k.depth2);
  }
}

TEST_F(MouldFormTest, TheOtherBoxesKeepTheirTextsUntilTheDialogIsShownAgain) {
  MouldActivate(c);
  form.Depth(1).text = "20";
  ConfirmMouldDepth(c, 1);
  EXPECT_EQ(d->Depth(2), 7);
  EXPECT_EQ(form.Depth(2).text, " 5");
  // The previews already show the raised top depth.
  const std::string top80 = form.Depth80Text(2);
  EXPECT_EQ(top80, FormatPattern(SectionDepthPercent(*d, 2, 0.8), "0.0"));
  // Leaving reads 5 back from that box; DepthRules raises it to 7 again.
  TakeData(c);
  EXPECT_EQ(d->Depth(1), 20);
  EXPECT_EQ(d->Depth(2), 7);
  MouldActivate(c);
  EXPECT_EQ(form.Depth(2).text, " 7");
}

TEST_F(MouldFormTest, LoadingAMouldChangesOnlyTheMouldAndShowsIt) {
  RecordingFileDialogs dialogs;
  RecordingNotifier notifier;
  MouldActivate(c);
  d->SailName = "Keep";
  d->LuffLength = 1234;

  dialogs.Choose(kFixtures, "Genoa.txt");
  EXPECT_FALSE(LoadMouldCommand(c, dialogs, notifier));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, " Selected type of file cannot be imported");
  EXPECT_EQ(notifier.messages[0].title, "Korvane 2000  Demo : SailForm File Open procedure");
  dialogs.Choose(kFixtures, "layout_b_2000.kv4");
  EXPECT_FALSE(LoadMouldCommand(c, dialogs, notifier));
  EXPECT_EQ(notifier.messages.size(), 2u);
  dialogs.Cancel();
  EXPECT_FALSE(LoadMouldCommand(c, dialogs, notifier));
  EXPECT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(d->Depth(1), 10);

  dialogs.Choose(kFixtures, "mould_source.kv3");
  EXPECT_TRUE(LoadMouldCommand(c, dialogs, notifier));
  EXPECT_EQ(notifier.messages.size(), 2u);
  ASSERT_EQ(dialogs.requests.size(), 4u);
  for (const auto& r : dialogs.requests) {
    EXPECT_EQ(r.kind, RecordingFileDialogs::Kind::Open);
    EXPECT_EQ(r.request.filter, "Korvane2000(.kv3)|*.kv3");
    EXPECT_EQ(r.request.initialName, "Keep.kv3");
  }
  // The file: depths 2, 12, 4.5; luff factors 0.5, 2.5, 5; leech factors 0.01, 0.07, 0.09; depth
  // position 38; twist 0.3.
  EXPECT_EQ(d->SailName, "Keep");
  EXPECT_EQ(d->LuffLength, 1234);
  EXPECT_EQ(d->Twist, 0.3);
  EXPECT_EQ(form.Depth(0).text, " 2");
  EXPECT_EQ(form.Depth(1).text, " 12");
  EXPECT_EQ(form.Depth(2).text, " 4.5");
  EXPECT_EQ(form.LuffFactorBar(1).position, 25);
  EXPECT_EQ(form.LuffFactorBar(2).position, 50);
  EXPECT_EQ(form.LeechFactorBar(1).position, 35);
  // The middle bar moving from 30 to 35 pulls the top one along before the top factor is placed,
  // which then finds its bar already at 35: the top factor becomes the middle one.
  EXPECT_EQ(form.LeechFactorBar(2).position, 35);
  EXPECT_EQ(d->LeechShape(2), 0.07);
  EXPECT_EQ(form.DepthPosBar.position, 8);  // 38 held at the bar's end
  EXPECT_EQ(d->DepthPos, 8);
  // The previews show the loaded depths, also where no bar moved.
  EXPECT_EQ(form.Depth20Text(1), FormatPattern(SectionDepthPercent(*d, 1, 0.2), "0.0"));

  dialogs.Choose(kFixtures, "no_such_mould.KV3");
  EXPECT_FALSE(LoadMouldCommand(c, dialogs, notifier));
  EXPECT_EQ(notifier.messages.back().title, "Korvane 2000  Demo : Reading mould data file");
}

// The section previews on the recording canvas, against the profile they draw.
TEST_F(MouldFormTest, TheSectionPreviewsMarkTheDepthsTheLabelsGive) {
  MouldActivate(c);
  const double S = kSectionPictureWidth - 200, x0 = 100, base = kSectionPictureHeight - 300;
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const RecordingCanvas& pic = i == 1 ? middle : top;
    const std::vector<Call> calls = pic.SinceLastClear();
    const std::vector<Call> lines = pic.Of(Op::Line, true);
    // The 10 % line at the chord's own scale, dotted.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].style, LineStyle::Dot);
    EXPECT_DOUBLE_EQ(lines[0].y1, base - 0.1 * S);
    EXPECT_DOUBLE_EQ(lines[0].x2, S - 500);
    // The red marks at 20 % and 80 % stand on the curve where the labels read it.
    int marks = 0;
    for (const Call& l : lines) {
      if (l.colour != kPreviewRed) continue;
      ++marks;
      EXPECT_EQ(l.style, LineStyle::Dash);
      const double x = (l.x1 - x0) / S;
      const std::string& label = std::abs(x - 0.2) < 1e-6 ? c.form.Depth20Text(i) : c.form.Depth80Text(i);
      EXPECT_NEAR((base - l.y1) / S * 100, std::stod(label), 0.05 + 1e-3);
      EXPECT_NEAR(l.y2, base + 50, 1e-3);
    }
    EXPECT_EQ(marks, 2);
    // The blue curve: 101 points from the luff end to the leech end, then the black chord back.
    std::vector<Call> curve;
    for (const Call& l : lines) {
      if (l.colour == kPreviewBlue && l.style == LineStyle::Solid) curve.push_back(l);
    }
    ASSERT_EQ(curve.size(), 101u);
    double highest = base;
    int highestJ = 0;
    for (int j = 0; j <= 100; ++j) {
      const double expected = base - S * SectionDepthPercent(*d, i, j / 100.0) / 100;
      EXPECT_NEAR(curve[j].y2, expected, 1e-3);
      if (curve[j].y2 < highest - 1e-9) {
        highest = curve[j].y2;
        highestJ = j;
      }
    }
    const Call& chord = lines[lines.size() - 2];
    EXPECT_EQ(chord.colour, kPreviewBlack);
    EXPECT_NEAR(chord.x2, x0, 1e-3);
    EXPECT_NEAR(chord.y2, base, 1e-3);
    // The blue dashed mark at the deepest point, and its text.
    const Call& deepest = lines.back();
    EXPECT_EQ(deepest.colour, kPreviewBlue);
    EXPECT_EQ(deepest.style, LineStyle::Dash);
    EXPECT_NEAR(deepest.x1, x0 + S * highestJ / 100.0, 1e-3);
    const std::vector<std::string> texts = pic.Texts(true);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "10%");
    EXPECT_EQ(texts[1], "0%");
    EXPECT_EQ(texts[2], " 20%");
    EXPECT_EQ(texts[3], " 80%");
    EXPECT_EQ(texts[4], " " + std::to_string(highestJ) + " %");
  }
  // The default mould: fuller at the luff in the middle section than at the top.
  EXPECT_GT(std::stod(form.Depth20Text(1)), std::stod(form.Depth80Text(1)));
}

TEST_F(MouldFormTest, TheDepthPreviewFollowsTheDepthAtEachHeight) {
  MouldActivate(c);
  const double H = kDepthPictureHeight, base = H - 50, S = H - 250;
  std::vector<Call> curve;
  for (const Call& l : depth.Of(Op::Line, true)) {
    if (l.colour == kPreviewBlue) curve.push_back(l);
  }
  ASSERT_EQ(curve.size(), 40u);
  EXPECT_NEAR(curve[0].x1, 0, 1e-9);
  EXPECT_NEAR(curve[0].y1, base, 1e-3);
  for (int j = 0; j < 40; ++j) {
    EXPECT_NEAR(curve[j].x2, S * geometry::DepthAt(*d, j / 40.0), 1e-3);
    EXPECT_NEAR(curve[j].y2, base - S * j / 40.0, 1e-3);
  }
  // The greatest depth at the height the bar gives: DepthPos 4 is point 16 of 40.
  int deepest = 0;
  for (int j = 0; j < 40; ++j) {
    if (curve[j].x2 > curve[deepest].x2) deepest = j;
  }
  EXPECT_EQ(deepest, 16);
  SetBarPosition(c, MouldBar::DepthPos, 6);
  curve.clear();
  for (const Call& l : depth.Of(Op::Line, true)) {
    if (l.colour == kPreviewBlue) curve.push_back(l);
  }
  ASSERT_EQ(curve.size(), 40u);
  deepest = 0;
  for (int j = 0; j < 40; ++j) {
    if (curve[j].x2 > curve[deepest].x2) deepest = j;
  }
  EXPECT_EQ(deepest, 24);
}

TEST_F(MouldFormTest, AnUndrawableDepthNeverReachesTheCanvas) {
  d->Depth(1) = 1.7e308;
  d->Depth(2) = 1.7e308;
  MouldActivate(c);
  for (const RecordingCanvas* pic : {&middle, &top, &depth}) {
    for (const Call& call : pic->Calls()) {
      EXPECT_TRUE(std::isfinite(call.x1) && std::isfinite(call.y1) && std::isfinite(call.x2) &&
                  std::isfinite(call.y2));
    }
  }
}

}  // namespace
}  // namespace korvane::forms
