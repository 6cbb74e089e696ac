// The panel sheets on the recording printer: header, scale bar, panel order, page breaks, labels.
#include "print/panel_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/vb_numerics.h"
#include "platform/headless/recording_print_surface.h"
#include "print/sail_drawing_print.h"
#include "print/sheet_checks.h"

namespace korvane::print {
namespace {

using Op = RecordingPrintSurface::Op;
using Call = RecordingPrintSurface::Call;

// Developed panel k: a straight lower edge of the given length at Y = 0; the guide line climbs
// the start part (points 0..5) from height `start` to `height`, runs along the top (5..35) and
// drops down the end part (35..40) to `end`; the cutting line lies 20 mm above the guide line.
void SetPanel(SailDesign& d, int k, double length, double height, double start = 0, double end = 0) {
  for (int j = 0; j <= 42; ++j) {
    const double f = std::clamp((j - 5) / 30.0, 0.0, 1.0);
    d.LowerLineX(k, j) = length * f;
    d.LowerLineY(k, j) = 0;
    double x = length * f, y = height;
    if (j < 5) y = start + (height - start) * j / 5.0;
    if (j > 35) y = height + (end - height) * std::min(j - 35, 5) / 5.0;
    d.GuideLineX(k, j) = x;
    d.GuideLineY(k, j) = y;
    d.UpperLineX(k, j) = x;
    d.UpperLineY(k, j) = y + 20;
  }
}

// The default sail's corners with n panels, each shorter than the one below it.
std::unique_ptr<SailDesign> Sail(int n, int language = 1) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = "NEWSAIL";
  d->Language = static_cast<int16>(language);
  d->ClewX = 3600;
  d->PeakX = 2000;
  d->PeakY = 6000;
  d->LeechLength = 6200;
  d->PanelCount = static_cast<int16>(n);
  for (int k = 0; k < n; ++k) SetPanel(*d, k, 3800 - 100.0 * k, 880, 0, 0);
  return d;
}

double Scale(const SailDesign& d, const PrintSurface& p) {
  return static_cast<float>(PageFit(d, p).s);
}

std::vector<Call> TextsOnPage(const RecordingPrintSurface& p, int page) {
  std::vector<Call> out;
  for (const Call& c : p.Of(Op::Text))
    if (c.page == page) out.push_back(c);
  return out;
}

// Panel numbers in the order printed, with the print y of each panel's lower edge (the first
// point of its outline) and its page.
struct PanelPrint {
  std::string number;
  double ybase;
  int page;
};
std::vector<PanelPrint> Panels(const RecordingPrintSurface& p) {
  std::vector<PanelPrint> out;
  const auto& calls = p.Calls();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Each outline starts with a point drawn at width 3.
    if (calls[i].op == Op::Point && calls[i].width == 3 && (i == 0 || calls[i - 1].width != 3))
      out.push_back({"", calls[i].y1, calls[i].page});
    if (calls[i].op == Op::Text && !out.empty() && out.back().number.empty() &&
        calls[i].text.find('=') == std::string::npos)
      out.back().number = calls[i].text;
  }
  return out;
}

const Call* FindText(const RecordingPrintSurface& p, const std::string& text) {
  for (const Call& c : p.Calls())
    if (c.op == Op::Text && c.text == text) return &c;
  return nullptr;
}

TEST(PanelSheets, HeaderInEachLanguage) {
  struct Case {
    int language;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {1,
       {"Korvane 2000  Demo", "NEWSAIL ", "For offset details, see file NEWSAIL.xyz ", "page  1",
        " 1000 mm"}},
      {0,
       {"Korvane 2000  Demo", "NEWSAIL ", "Pour cotes détaillées, voir fichier NEWSAIL.xyz ", "page  1",
        " 1000 mm"}},
      {2, {"Korvane 2000  Demo", "NEWSAIL ", "page  1", " 1000 mm"}},
  };
  for (const Case& c : cases) {
    auto d = Sail(0, c.language);
    RecordingPrintSurface p;
    PrintPanelSheets(*d, p);
    const auto texts = p.Of(Op::Text);
    ASSERT_EQ(texts.size(), c.texts.size()) << c.language;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, c.texts[i]) << c.language;
      const double x = i + 1 < texts.size() ? 0.5 * 11906 : static_cast<float>(0.1 * 11906);
      EXPECT_DOUBLE_EQ(texts[i].x1, x) << c.texts[i];
    }
    EXPECT_DOUBLE_EQ(texts[0].y1, 0.02 * 16838);
    for (std::size_t i = 1; i + 1 < texts.size(); ++i) EXPECT_DOUBLE_EQ(texts[i].y1, texts[i - 1].y2);
    EXPECT_DOUBLE_EQ(texts.back().y1, texts[texts.size() - 2].y2 + 200);
    // No panels: header and bar only, one page, the job ended.
    EXPECT_EQ(p.Count(Op::Line), 0);
    EXPECT_EQ(p.Count(Op::Box), 1);
    EXPECT_EQ(p.Pages(), 1);
    EXPECT_EQ(p.Calls().back().op, Op::EndDoc);
  }
}

TEST(PanelSheets, ScaleBarOfAMetreOrOfTwentyCentimetres) {
  for (bool small : {false, true}) {
    auto d = Sail(1);
    if (small) {  // a small sail prints at a scale where a metre does not fit in 0.8 of the page
      d->ClewX = 600;
      d->PeakX = 300;
      d->PeakY = 800;
      d->LeechLength = 854;
      d->ClothWidth = 100;
      d->LuffRound = 0;
      d->FootRound = 0;
      SetPanel(*d, 0, 600, 90);
    }
    RecordingPrintSurface p;
    PrintPanelSheets(*d, p);
    const double s = Scale(*d, p);
    const double x0 = p.TextWidth(" 00") + 200;
    ASSERT_EQ(small, 1000 * s + x0 >= 0.8 * 11906);
    const Call* label = FindText(p, small ? " 200 mm" : " 1000 mm");
    ASSERT_NE(label, nullptr);
    const Call box = p.Of(Op::Box).at(0);
    EXPECT_DOUBLE_EQ(box.x1, label->x1);
    EXPECT_NEAR(box.x2 - box.x1, (small ? 200 : 1000) * s, 1e-3);
    EXPECT_DOUBLE_EQ(box.y1, label->y2 + 50);
    EXPECT_DOUBLE_EQ(box.y2, label->y2 + 150);
    // The first panel's lower edge: 400 below the bar, then one band down.
    const auto panels = Panels(p);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_NEAR(panels[0].ybase, box.y2 + 400 + d->ClothWidth * s + 8 * 240 + 300, 0.01);
  }
}

TEST(PanelSheets, HeadPanelFirstAndPageBreaksBeforeThePageBottom) {
  auto d = Sail(12);
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  const double s = Scale(*d, p);
  const double band = d->ClothWidth * s + 8 * 240 + 300;
  const double limit = 0.9 * 16838 + 240;
  const auto panels = Panels(p);
  ASSERT_EQ(panels.size(), 12u);
  ASSERT_GT(p.Pages(), 2);
  EXPECT_EQ(p.Count(Op::NewPage), p.Pages() - 1);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    EXPECT_EQ(panels[i].number, std::to_string(12 - i) + " ");
    EXPECT_LE(panels[i].ybase, limit) << i;
    if (i == 0) continue;
    if (panels[i].page == panels[i - 1].page) {
      EXPECT_NEAR(panels[i].ybase, panels[i - 1].ybase + band, 0.01) << i;
    } else {
      // It would have fallen below the limit on the page before, and starts the next page
      // under its sail name and page number.
      EXPECT_EQ(panels[i].page, panels[i - 1].page + 1);
      EXPECT_GT(panels[i - 1].ybase + band, limit) << i;
      const auto texts = TextsOnPage(p, panels[i].page);
      ASSERT_GE(texts.size(), 2u);
      EXPECT_EQ(texts[0].text, "NEWSAIL");
      EXPECT_DOUBLE_EQ(texts[0].x1, 0.5 * 11906);
      EXPECT_DOUBLE_EQ(texts[0].y1, 0.02 * 16838);
      EXPECT_EQ(texts[1].text, "page  " + std::to_string(panels[i].page));
      EXPECT_NEAR(panels[i].ybase, texts[1].y2 + d->ClothWidth * s + 5 * 240 + 300, 0.01);
      EXPECT_EQ(FindText(p, " 1000 mm")->page, 1);
    }
  }
}

TEST(PanelSheets, OutlineCuttingLineAndNumber) {
  auto d = Sail(1);
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  const double s = Scale(*d, p);
  const double x0 = p.TextWidth(" 00") + 200;
  const double ybase = Panels(p).at(0).ybase;
  auto P = [&](double x, double y) { return std::pair<double, double>(x0 + s * x, ybase - s * y); };
  // After the header's box: outline (point, 31 lines, point, 41 + 1 lines) at width 3, then the
  // cutting line (point, 41 lines) dotted at width 1.
  const auto& calls = p.Calls();
  auto first = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.op == Op::Box; }) + 1;
  std::vector<Call> draw(first, first + 1 + 31 + 1 + 42 + 1 + 41);
  EXPECT_EQ(draw[0].op, Op::Point);
  EXPECT_EQ(draw[32].op, Op::Point);
  EXPECT_EQ(draw[75].op, Op::Point);
  for (int i = 0; i < 75; ++i) EXPECT_EQ(draw[static_cast<std::size_t>(i)].width, 3);
  for (std::size_t i = 75; i < draw.size(); ++i) {
    EXPECT_EQ(draw[i].width, 1);
    EXPECT_EQ(draw[i].style, LineStyle::Dot);
  }
  EXPECT_NEAR(draw[31].x2, P(3800, 0).first, 0.01);       // end of the lower edge
  EXPECT_NEAR(draw[33].x2, P(0, 0).first, 0.01);          // guide point 0
  EXPECT_NEAR(draw[38].y2, P(0, 880).second, 0.01);       // guide point 5
  EXPECT_NEAR(draw[74].x2, P(3800, 0).first, 0.01);       // closing line to lower point 35
  EXPECT_NEAR(draw.back().y2, P(3800, 20).second, 0.01);  // cutting line point 40
  const Call* number = FindText(p, "1 ");
  ASSERT_NE(number, nullptr);
  EXPECT_NEAR(number->x2, x0 - 100, 0.01);
  EXPECT_NEAR(number->y1, ybase - s * 440, 0.01);
}

TEST(PanelSheets, LabelTexts) {
  auto d = Sail(2);
  SetPanel(*d, 0, 3800, 880, 300, 100);
  d->LowerLineX(0, 5) = -3;
  d->LowerLineX(0, 20) = 1234.4;
  d->GuideLineX(0, 30) = 3166.5;
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  for (const char* text : {"X=-3 ; Y=0 ", "X=1234 ; Y=0 ", "X=3800 ; Y=0 ", " X=3800 ; Y=880 ",
                           " X=3800 ; Y=412 ", " X=0 ; Y=880 ", " X=0 ; Y=532 "})
    EXPECT_NE(FindText(p, text), nullptr) << text;
  // 3166.5 rounds to a whole number either way; the label shows it without decimals.
  EXPECT_TRUE(FindText(p, " X=3166 ; Y=880 ") != nullptr || FindText(p, " X=3167 ; Y=880 ") != nullptr);
}

// Point 2 is labelled on every panel but the top one, and only where the start part rises
// between points 2 and 5; point 38 only where it lies more than 100 mm below point 35.
TEST(PanelSheets, LabelsAtPointsTwoAndThirtyEight) {
  struct Case {
    const char* what;
    int panel;
    double start, point38;
    bool label2, label38;
  };
  const Case cases[] = {
      {"lower panel, start part rising, end part dropping", 0, 0, 352, true, true},
      {"flat start part", 0, 880, 352, false, true},
      {"point 38 exactly 100 mm below point 35", 0, 0, 780, true, false},
      {"point 38 just over 100 mm below point 35", 0, 0, 779.9, true, true},
      {"top panel", 1, 0, 352, false, true},
      {"top panel, end part level", 1, 0, 880, false, false},
  };
  // Two panels whose start parts rise and end parts drop: five upper labels on the top panel
  // (38, 35, 25, 15, 5) and seven on the lower one (38, 35, 30, 20, 10, 5, 2).
  auto upperLabels = [](const RecordingPrintSurface& p) {
    int n = 0;
    for (const std::string& t : p.Texts()) n += t.rfind(" X=", 0) == 0;
    return n;
  };
  for (const Case& c : cases) {
    auto d = Sail(2);
    SetPanel(*d, c.panel, 3000, 880, c.start, 0);
    d->GuideLineY(c.panel, 38) = c.point38;
    RecordingPrintSurface p;
    PrintPanelSheets(*d, p);
    const int expected = 12 - 1 + c.label38 - (c.panel == 0) + c.label2;
    EXPECT_EQ(upperLabels(p), expected) << c.what;
    const std::string at38 = " X=3000 ; Y=" + FormatPattern(c.point38, "0 ");
    if (c.point38 != 880) {  // at 880 the text is also point 35's
      EXPECT_EQ(FindText(p, at38) != nullptr, c.label38) << c.what;
    }
  }
}

TEST(PanelSheets, UpperLabelsOfTopAndLowerPanels) {
  auto d = Sail(2);
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  std::vector<std::string> upper[2];
  for (const Call& c : p.Of(Op::Text)) {
    if (c.text.rfind(" X=", 0) != 0) continue;
    // Panel 2 (the top one) is printed on top of panel 1.
    upper[Panels(p)[1].ybase - c.y1 < 880 * Scale(*d, p) + 1000 ? 0 : 1].push_back(c.text);
  }
  // Top panel: 38, 35, 25, 15, 5 (length 3700); lower panel: 38, 35, 30, 20, 10, 5, 2.
  EXPECT_EQ(upper[1], (std::vector<std::string>{" X=3700 ; Y=352 ", " X=3700 ; Y=880 ", " X=2467 ; Y=880 ",
                                                " X=1233 ; Y=880 ", " X=0 ; Y=880 "}));
  EXPECT_EQ(upper[0], (std::vector<std::string>{" X=3800 ; Y=352 ", " X=3800 ; Y=880 ", " X=3167 ; Y=880 ",
                                                " X=1900 ; Y=880 ", " X=633 ; Y=880 ", " X=0 ; Y=880 ",
                                                " X=0 ; Y=352 "}));
}

// Every label of a panel starts at the end of a leader drawn from its point: the lower labels
// below the lower edge, the upper ones above the seam line, and none of the texts of one panel
// overlaps another.
TEST(PanelSheets, LabelsKeepApart) {
  auto d = Sail(3);
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  const auto texts = p.Of(Op::Text);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Call &a = texts[i], &b = texts[j];
      if (a.page != b.page || a.text.empty() || b.text.empty()) continue;
      const bool apart = a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
      EXPECT_TRUE(apart) << "'" << a.text << "' and '" << b.text << "'";
    }
  }
}

// Where a label stands when nothing else lies there: its text's top-left corner relative to the
// point it is for (the point drawn just before its leader), in printer units. The recording font:
// characters 120 wide, blanks 60, lines 240 high.
TEST(PanelSheets, LabelsAtTheEndsOfTheirLeaders) {
  struct Case {
    const char* text;
    double start;  // the lower panel's start part rises from this height (-1: see below)
    double dx, dy;
  };
  const Case cases[] = {
      // Top panel (length 3700): below the lower edge, the middle one centred under its point.
      {"X=0 ; Y=0 ", 0, -50, 300},
      {"X=1850 ; Y=0 ", 0, -1380 / 2.0, 300},
      {"X=3700 ; Y=0 ", 0, -50, 200},
      // Point 38 to the right, its middle at the leader's end; point 35 above a bent leader.
      {" X=3700 ; Y=352 ", 0, 200, -50 - 120},
      {" X=3700 ; Y=880 ", 0, 150, -100 - 0.8 * 240},
      // Point 2 of the lower panel, inside it right of the start part: raised by half a line, or
      // by 0.7 of a line above a 50 higher leader where point 2 lies less than 200 above point 0.
      {" X=0 ; Y=352 ", 0, 300, -120},
      {" X=0 ; Y=100 ", -1, 300, -50 - 0.7 * 240},
  };
  for (const Case& c : cases) {
    auto d = Sail(2);
    SetPanel(*d, 0, 3800, 880, std::max(c.start, 0.0), 0);
    if (c.start < 0) {  // the start part rises 50 a point, then steeply to 880
      for (int j = 0; j <= 2; ++j) d->GuideLineY(0, j) = 50.0 * j;
      d->GuideLineY(0, 3) = 400;
      d->GuideLineY(0, 4) = 700;
    }
    RecordingPrintSurface p;
    PrintPanelSheets(*d, p);
    const auto& calls = p.Calls();
    auto text = std::find_if(calls.begin(), calls.end(),
                             [&](const Call& t) { return t.op == Op::Text && t.text == c.text; });
    ASSERT_NE(text, calls.end()) << c.text;
    auto point = std::find_if(std::make_reverse_iterator(text), calls.rend(),
                              [](const Call& t) { return t.op == Op::Point; });
    ASSERT_NE(point, calls.rend()) << c.text;
    EXPECT_NEAR(text->x1 - point->x1, c.dx, 0.01) << c.text;
    EXPECT_NEAR(text->y1 - point->y1, c.dy, 0.01) << c.text;
  }
  // Point 25 of the top panel has no room left of point 35's label: its label stacks just above
  // that one, 100 right of its point.
  auto d = Sail(2);
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  const Call* at35 = FindText(p, " X=3700 ; Y=880 ");
  const Call* at25 = FindText(p, " X=2467 ; Y=880 ");
  ASSERT_NE(at35, nullptr);
  ASSERT_NE(at25, nullptr);
  const double px25 = p.TextWidth(" 00") + 200 + Scale(*d, p) * 3700 * 20 / 30.0;
  EXPECT_NEAR(at25->x1, static_cast<float>(px25) + 100, 0.01);
  EXPECT_NEAR(at25->y1, at35->y1 - 50 - 0.8 * 240, 0.01);
}

// A damaged design can develop a panel with points far beyond any page; the printer is never
// given a position that is not a finite number, and the other panels print as before.
TEST(PanelSheets, PointsFarBeyondThePageNeverReachThePrinterAsInfinities) {
  auto d = Sail(3);
  for (int j = 10; j <= 20; ++j) {
    d->UpperLineX(1, j) = 1e300;
    d->GuideLineY(1, j) = -1e300;
    d->LowerLineX(1, j) = 1e40;
  }
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  for (const Call& c : p.Calls()) {
    EXPECT_TRUE(std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2))
        << static_cast<int>(c.op) << " " << c.text;
  }
  EXPECT_EQ(Panels(p).size(), 3u);
  EXPECT_EQ(p.EndDocs(), 1);
}

TEST(PanelSheets, PanelCountBeyondTheArraysIsHeldToThem) {
  auto d = Sail(0);
  d->PanelCount = 300;
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  EXPECT_EQ(Panels(p).size(), 91u);
}

}  // namespace
}  // namespace korvane::print

namespace korvane::print {
namespace {

// A lower edge that falls steeply from the start of the panel would run through the label that
// hangs below its first point: the label moves down until clear, its leader drawn on to it.
TEST(PanelSheets, ALabelALineRunsThroughMovesDownItsLeader) {
  auto d = Sail(1);
  for (int j = 5; j <= 35; ++j) d->LowerLineY(0, j) = 1500.0 * (35 - j) / 30;
  for (int j = 0; j <= 42; ++j) {
    d->GuideLineY(0, j) += 1500;
    d->UpperLineY(0, j) += 1500;
  }
  RecordingPrintSurface p;
  PrintPanelSheets(*d, p);
  const auto& calls = p.Calls();
  auto label = std::find_if(calls.begin(), calls.end(),
                            [](const Call& c) { return c.op == Op::Text && c.text == "X=0 ; Y=1500 "; });
  ASSERT_NE(label, calls.end());
  const Call& leader = *(label - 1);  // the leader's last piece
  const Call& step = *(label - 2);    // the step (-50, 300) from the point
  ASSERT_EQ(step.op, Op::Line);
  EXPECT_DOUBLE_EQ(step.x2 - step.x1, -50);
  EXPECT_DOUBLE_EQ(step.y2 - step.y1, 300);
  ASSERT_EQ(leader.op, Op::Line);
  EXPECT_DOUBLE_EQ(leader.x1, step.x2);  // straight down from where the label was meant to be
  EXPECT_DOUBLE_EQ(leader.x2, step.x2);
  EXPECT_GT(leader.y2, leader.y1);
  EXPECT_DOUBLE_EQ(label->x1, leader.x2);
  EXPECT_DOUBLE_EQ(label->y1, leader.y2);
  for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace korvane::print
