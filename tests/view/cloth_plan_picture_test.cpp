// The cloth-plan picture: the roll folded into bands of whole metres that fit the area, and every
// panel drawn once where the plan lays it, checked by unfolding what the canvas received.
#include "view/cloth_plan_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/recording_canvas.h"

namespace korvane::view {
namespace {

using Op = RecordingCanvas::Op;
using Call = RecordingCanvas::Call;
using Outline = std::vector<PlanePoint>;

double Perimeter(const Outline& o) {
  double sum = 0;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const PlanePoint a = o[i], b = o[(i + 1) % o.size()];
    sum += std::hypot(b.x - a.x, b.y - a.y);
  }
  return sum;
}

template <class P>
double Area(const std::vector<P>& o) {
  double twice = 0;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const P a = o[i], b = o[(i + 1) % o.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

bool Inside(const Outline& o, PlanePoint p) {
  bool in = false;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    if ((o[i].y > p.y) != (o[j].y > p.y) &&
        p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
      in = !in;
  }
  return in;
}

double DistanceToOutline(const Outline& o, PlanePoint p) {
  double best = 1e300;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const PlanePoint a = o[i], b = o[(i + 1) % o.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return best;
}

// Four panels on a roll of 1000 mm, given straight in roll coordinates: one as developed, one
// turned, two side by side across the roll, the upper one over the cloth's far edge.
struct HandPlan {
  geometry::ClothPlan plan;
  std::vector<Outline> outlines;
};

HandPlan MakePlan() {
  HandPlan h;
  h.plan.clothWidth = 1000;
  h.plan.rollLength = 7300;
  auto add = [&h](int panel, bool turned, Outline o) {
    geometry::PlacedPanel p;
    p.panel = panel;
    p.turned = turned;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const PlanePoint& q : o) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
    p.start = minX;
    p.length = maxX - minX;
    p.width = maxY - minY;
    p.area = Area(o);
    p.fits = minY >= 0 && maxY <= h.plan.clothWidth;
    h.plan.panels.push_back(p);
    h.plan.panelArea += p.area;
    h.outlines.push_back(std::move(o));
  };
  add(0, false, {{10, 0}, {2400, 0}, {2400, 900}, {10, 880}});
  add(1, true, {{2410, 0}, {4600, 0}, {2410, 950}});
  add(2, false, {{4610, 0}, {6500, 0}, {6500, 480}, {4610, 480}});
  add(3, false, {{4610, 490}, {7300, 490}, {7300, 1030}, {4610, 1030}});
  h.plan.lowerBound = h.plan.panelArea / h.plan.clothWidth;
  h.plan.yield = h.plan.panelArea / (h.plan.rollLength * h.plan.clothWidth);
  return h;
}

// A point of the picture back on the roll, in the band whose rows hold it.
struct Unfolded {
  int band;
  PlanePoint p;
};
PlanePoint UnfoldIn(const RollFolding& f, double clothWidth, double x, double y, int band) {
  return {(x - f.left) / f.scale + band * f.bandLength, clothWidth - (y - f.top - band * f.pitch) / f.scale};
}
// The band is the one whose rows from half the room above its far edge down to half the room
// under its near edge hold y: an outline over the cloth's far edge is still in its band.
Unfolded Unfold(const RollFolding& f, double clothWidth, double x, double y) {
  const double room = f.pitch - clothWidth * f.scale;
  const int band = static_cast<int>(std::floor((y - f.top + room / 2) / f.pitch));
  return {band, UnfoldIn(f, clothWidth, x, y, band)};
}

Colour OutlineColour(const geometry::PlacedPanel& p) {
  return !p.fits ? kUnfitPanelColour : p.turned ? kTurnedPanelColour : kPlanPanelColour;
}
Colour FillColour(const geometry::PlacedPanel& p) {
  return !p.fits ? kUnfitPanelFill : p.turned ? kTurnedPanelFill : kPlanPanelFill;
}

TEST(ClothPlanPicture, EveryPanelIsDrawnOnceWhereThePlanLaysItWithinTheRoll) {
  const HandPlan h = MakePlan();
  const double w = h.plan.clothWidth;
  // A wide area (few long bands), a tall narrow one (many short bands), and one too low for the
  // roll at a readable size (the roll runs below it).
  const struct { double width, height; } areas[] = {{14000, 6000}, {5000, 14000}, {4000, 1500}};
  for (const auto& area : areas) {
    SCOPED_TRACE(testing::Message() << area.width << " x " << area.height);
    RecordingCanvas c(area.width, area.height);
    const RollFolding f = PlanFolding(h.plan, 1, c, area.width, area.height);
    ASSERT_GT(f.bands, 1);
    // A fold runs through at least one panel, so the clipping at the folds is exercised.
    bool crossed = false;
    for (const geometry::PlacedPanel& p : h.plan.panels)
      crossed |= BandOf(f, p.start) != BandOf(f, p.start + p.length);
    ASSERT_TRUE(crossed);
    c.ResetLog();
    DrawClothPlan(h.plan, h.outlines, f, 1, c);

    // Outlines: by colour, the drawn length is the panels' perimeter (each panel once, nothing cut
    // off at a fold), and every drawn piece lies on its panel's outline within its band.
    std::map<Colour, double> drawn, expected;
    for (const geometry::PlacedPanel& p : h.plan.panels)
      expected[OutlineColour(p)] += Perimeter(h.outlines[&p - &h.plan.panels[0]]);
    for (const Call& k : c.Of(Op::Line)) {
      // The outlines; the direction arrows are drawn in the panels' colours with the thin pen.
      if (!expected.count(k.colour) || k.width == 1) continue;
      EXPECT_EQ(k.width, kPanelLineWidth);
      drawn[k.colour] += std::hypot(k.x2 - k.x1, k.y2 - k.y1) / f.scale;
      const Unfolded mid = Unfold(f, w, (k.x1 + k.x2) / 2, (k.y1 + k.y2) / 2);
      ASSERT_GE(mid.band, 0);
      ASSERT_LT(mid.band, f.bands);
      for (const auto& [x, y] : {std::pair{k.x1, k.y1}, std::pair{k.x2, k.y2}}) {
        const PlanePoint p = UnfoldIn(f, w, x, y, mid.band);  // an end may lie on the band's edge
        EXPECT_GE(p.x, mid.band * f.bandLength - 1e-6);
        EXPECT_LE(p.x, (mid.band + 1) * f.bandLength + 1e-6);
        double nearest = 1e300;
        for (std::size_t i = 0; i < h.outlines.size(); ++i)
          if (OutlineColour(h.plan.panels[i]) == k.colour)
            nearest = std::min(nearest, DistanceToOutline(h.outlines[i], p));
        EXPECT_LT(nearest, 1e-6);
        if (k.colour != kUnfitPanelColour) {
          EXPECT_GE(p.y, -1e-6);
          EXPECT_LE(p.y, w + 1e-6);
        }
      }
    }
    for (const auto& [colour, length] : expected) EXPECT_NEAR(drawn[colour], length, 1e-6 * length) << colour;

    // Fills: by colour, the panels' area.
    std::map<Colour, double> filled, areas_;
    for (const geometry::PlacedPanel& p : h.plan.panels) areas_[FillColour(p)] += p.area;
    for (const Call& k : c.Of(Op::Polygon)) filled[k.colour] += Area(k.points) / (f.scale * f.scale);
    for (const auto& [colour, a] : areas_) EXPECT_NEAR(filled[colour], a, 1e-6 * a) << colour;

    // Each number once, inside its panel on the roll.
    const std::vector<std::string> texts = c.Texts();
    for (const geometry::PlacedPanel& p : h.plan.panels) {
      const std::string number = std::to_string(p.panel + 1);
      EXPECT_EQ(std::count(texts.begin(), texts.end(), number), 1) << number;
      for (const Call& k : c.Of(Op::Print)) {
        if (k.text != number) continue;
        const Unfolded at = Unfold(f, w, k.x1 + c.TextWidth(number) / 2, k.y1 + c.TextHeight(number) / 2);
        EXPECT_TRUE(Inside(h.outlines[&p - &h.plan.panels[0]], at.p)) << number;
      }
    }

    // The roll's two edges along its whole length, its end written, the legend with the panel kinds.
    double edges = 0;
    for (const Call& k : c.Of(Op::Line))
      if (k.colour == kRollColour && k.y1 == k.y2) edges += std::fabs(k.x2 - k.x1) / f.scale;
    EXPECT_NEAR(edges, 2 * h.plan.rollLength, 1e-6);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "7.30 m"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0 m"), 1);
    for (const char* legend :
         {"panel as developed", "panel turned by 180\xC2\xB0", "wider than the cloth", "cloth left over"})
      EXPECT_EQ(std::count(texts.begin(), texts.end(), legend), 1) << legend;
    EXPECT_EQ(c.Calls().back().op, Op::Refresh);
  }
}

TEST(ClothPlanPicture, ThePickedPanelIsDrawnHeavier) {
  const HandPlan h = MakePlan();
  RecordingCanvas c(14000, 6000);
  DrawClothPlan(h.plan, h.outlines, 1, c, 2);
  for (const Call& k : c.Of(Op::Line)) {
    if (k.colour == kPlanPanelColour && k.width > 1) {
      // Panels 1 and 3 share the colour; only panel 3 (index 2) lies beyond 4.6 m.
      const RollFolding f = PlanFolding(h.plan, 1, c, 14000, 6000);
      const double x = Unfold(f, 1000, (k.x1 + k.x2) / 2, (k.y1 + k.y2) / 2).p.x;
      EXPECT_EQ(k.width, x > 4605 ? kPickedLineWidth : kPanelLineWidth) << x;
    }
  }
}

// The folding on its own: whole metres, the whole roll, and no other folding into whole metres
// that shows the whole roll larger; a roll that would be drawn too small runs below the area.
TEST(ClothPlanPicture, TheFoldingFitsTheRollLargestOrRunsBelowAtAReadableSize) {
  const double th = 200, tw = 700;
  const struct {
    double length, cloth, width, height;
    bool runsBelow;
  } cases[] = {
      {22380, 890, 10000, 8000, false}, {23110, 890, 4500, 9000, false},  {500, 890, 10000, 8000, false},
      {7000, 1400, 20000, 3000, false}, {151590, 125, 10000, 8000, true}, {300000, 890, 8000, 6000, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.length << " on " << k.cloth << " in " << k.width << " x "
                                    << k.height);
    const RollFolding f = FoldRoll(k.length, k.cloth, k.width, k.height, th, tw);
    ASSERT_GT(f.bands, 0);
    EXPECT_EQ(std::fmod(f.bandLength, 1000), 0);
    EXPECT_GE(f.bands * f.bandLength, k.length);
    EXPECT_LT((f.bands - 1) * f.bandLength, k.length);
    EXPECT_LE(f.left + f.bandLength * f.scale, k.width - f.left + 1e-6);  // the margins kept both sides
    EXPECT_GE(f.scale * k.cloth, kLeastBandLines * th - 1e-6);            // the numbers fit in a band
    const double room = f.pitch - k.cloth * f.scale;                      // under each band
    EXPECT_GT(room, th);
    EXPECT_EQ(FoldedHeight(f) > k.height + 1e-6, k.runsBelow);
    if (k.runsBelow) continue;
    for (int metres = 1; metres <= std::ceil(k.length / 1000); ++metres) {
      const double b = metres * 1000.0;
      const double n = std::ceil(k.length / b - 1e-9);
      const double other =
          std::min((k.width - 2 * f.left) / b, (k.height - f.top - n * room) / (n * k.cloth));
      EXPECT_LE(other, f.scale * (1 + 1e-9)) << metres << " m bands";
    }
  }
  // No room at all: nothing to fold into.
  EXPECT_EQ(FoldRoll(22380, 890, 600, 8000, th, tw).bands, 0);
  EXPECT_EQ(FoldRoll(0, 890, 10000, 8000, th, tw).bands, 0);
  EXPECT_EQ(FoldRoll(NAN, 890, 10000, 8000, th, tw).bands, 0);
  EXPECT_EQ(FoldRoll(22380, 0, 10000, 8000, th, tw).bands, 0);
}

// Zoomed: bands of whole metres, each step shorter down to a metre, across the whole width; and
// back out to the whole roll.
TEST(ClothPlanPicture, ZoomingShortensTheBandsAcrossTheWholeWidth) {
  const double th = 200, tw = 700, length = 22380, cloth = 890, width = 10000, height = 8000;
  const RollFolding whole = FoldRoll(length, cloth, width, height, th, tw);
  ASSERT_GT(whole.bandLength, 3000);
  std::vector<double> shorter;
  for (double b = whole.bandLength; b > 1000;) {
    const double next = ShorterBand(b);
    ASSERT_LT(next, b);
    ASSERT_EQ(std::fmod(next, 1000), 0);
    shorter.push_back(next);
    const RollFolding f = FoldRoll(length, cloth, width, height, th, tw, 1, next);
    EXPECT_EQ(f.bandLength, next);
    EXPECT_NEAR(f.left + next * f.scale, width - f.left, 1e-6);  // across the whole width
    EXPECT_GT(f.scale, whole.scale);
    EXPECT_GE(f.bands * next, length);
    EXPECT_LT((f.bands - 1) * next, length);
    b = next;
  }
  EXPECT_EQ(shorter.back(), 1000);
  EXPECT_EQ(ShorterBand(1000), 1000);
  // Out again through longer bands to the whole roll (0).
  double b = 1000;
  int steps = 0;
  while (b != 0 && steps < 50) {
    const double next = LongerBand(b, whole.bandLength);
    if (next != 0) {
      EXPECT_GT(next, b);
    }
    b = next;
    ++steps;
  }
  EXPECT_EQ(b, 0);
  // A band as long as the whole roll's, or longer, is the whole roll.
  const RollFolding same = FoldRoll(length, cloth, width, height, th, tw, 1, whole.bandLength + 5000);
  EXPECT_EQ(same.bandLength, whole.bandLength);
  EXPECT_EQ(same.scale, whole.scale);
}

TEST(ClothPlanPicture, NoPanelsShowsTheMessageInsteadOfTheRoll) {
  const struct {
    int16 language;
    const char* text;
  } cases[] = {
      {1, "No panels are developed: there is no cloth plan."},
      {0,
       "Aucune laize n'est d\xC3\xA9velopp\xC3\xA9"
       "e : pas de plan de coupe."},
  };
  for (const auto& k : cases) {
    RecordingCanvas c(9000, 6000);
    geometry::ClothPlan empty;
    empty.clothWidth = 890;
    DrawClothPlan(empty, {}, k.language, c);
    EXPECT_EQ(c.Texts(), std::vector<std::string>{k.text});
    EXPECT_EQ(c.Count(Op::Line), 0);
    EXPECT_EQ(c.Count(Op::Polygon), 0);
    EXPECT_EQ(c.Calls().back().op, Op::Refresh);
  }
}

}  // namespace
}  // namespace korvane::view
