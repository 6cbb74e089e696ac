// The vertical-cut layout: seams parallel to the leech, laid from the leech forward along the foot,
// each ending on the luff or the gaff; the last panel runs up to the luff.
#include <array>
#include <cmath>

#include "geometry/edges.h"
#include "geometry/layout_steps.h"
#include "geometry/layouts.h"
#include "geometry/mould.h"
#include "geometry/mould_memo.h"
#include "geometry/plane_geometry.h"

namespace korvane::geometry {
namespace {

// Direction of the lines crossing the foot, and of those crossing the luff and the gaff.
constexpr double kQuarterTurn = 1.57079;
// The step taken where the tapered width would not move a line forward. A roach, or a hollow
// deeper than a cloth, keeps the panel at the leech too wide whatever its width; the fit passes
// narrow it to nothing and below, and stepped as it stands the lines would land on or behind the
// one before, back past the clew, the empty panels between them developing into points
// kilometres off the cloth. Any step forward, however short, is taken as the taper gives it: on a
// cloth narrower than this floor, or with a leech panel narrowed below it to fit, the floor would
// make panels wider than the cloth that the taper fits. The floor is the cross cut's for its first
// panel.
constexpr double kNarrowestStep = 40;

class VerticalCutPass {
 public:
  explicit VerticalCutPass(SailDesign& d) : d_(d), cw_(d.ClothWidth), sw_(d.SeamWidth) {}

  // Builds the grid from the leech forward. Returns the line index that overflowed the grid, or 0.
  int BuildLines();
  void PutOnEdges();

 private:
  void Set(int i, int j, double x, double y) {
    d_.SurfX(i, j) = x;
    d_.SurfY(i, j) = y;
    d_.SurfZ(i, j) = 0;
  }
  double FootY(double x) const { return d_.ClewY * x / d_.ClewX; }
  void LastLine(int last);

  SailDesign& d_;
  const double cw_, sw_;
};

int VerticalCutPass::BuildLines() {
  SailDesign& d = d_;
  const double luff = d.LuffLength;
  const double footStep = std::cos(d.FootAngle) / NonZero(std::cos(d.LeechAngle - d.FootAngle));

  EndFlag(d, 0) = 2;
  for (int j = 0; j <= 5; ++j) Set(0, j, d.ClewX, d.ClewY);
  for (int j = 35; j <= 40; ++j) Set(0, j, d.PeakX, d.PeakY);

  int i = 0;
  double dx = 0;
  do {
    ++i;
    const double prevX = d.SurfX(i - 1, 5);
    dx = -(cw_ - d.PanelTaper(i - 1)) * footStep;
    if (!(prevX + dx < prevX)) dx = -kNarrowestStep * footStep;
    const double x5 = prevX + dx;
    Set(i, 5, x5, FootY(x5));
    for (int j = 0; j <= 4; ++j) {
      const double x = prevX + (x5 - prevX) * (j + 1) / 6;
      Set(i, j, x, FootY(x));
    }
    const VerticalLineEnding end = VerticalLineEnd(d, d.SurfX(i, 5), d.SurfY(i, 5));
    const double x35 = end.x, y35 = end.y;
    const int16 flag = end.flag;
    Set(i, 35, x35, y35);
    if (flag != 2) {
      EndFlag(d, i) = 1;
      const double prevY = d.SurfY(i - 1, 35);
      if (EndFlag(d, i - 1) == 1) {
        for (int m = 1; m <= 5; ++m) Set(i, 35 + m, 0, y35 + (prevY - y35) * m / 6);
      } else {
        // The previous line ended on the gaff: the end part turns at the throat (point 38).
        for (int m = 1; m <= 3; ++m) Set(i, 35 + m, 0, y35 + (luff - y35) * m / 3);
        for (int m = 1; m <= 2; ++m)
          Set(i, 38 + m, m * d.SurfX(i - 1, 35) / 3, luff + (prevY - luff) * m / 3);
      }
    } else {
      EndFlag(d, i) = 2;
      for (int m = 1; m <= 5; ++m) {
        Set(i, 35 + m, x35 + (d.SurfX(i - 1, 35) - x35) * m / 6, y35 + (d.SurfY(i - 1, 35) - y35) * m / 6);
      }
    }
    if (i > 70) return i;
  } while (d.SurfX(i, 5) + dx - sw_ > 0);
  LastLine(i + 1);
  return 0;
}

void VerticalCutPass::LastLine(int last) {
  using layout_steps::EdgeBatch;
  SailDesign& d = d_;
  const double luff = d.LuffLength;
  d.PanelCount = static_cast<int16>(last);
  EndFlag(d, last) = 1;
  Set(last, 5, 0, 0);
  EdgeBatch foot(EdgeBatch::Edge::Foot, d.LeechAngle + kQuarterTurn);
  EdgeBatch luffEdge(EdgeBatch::Edge::Luff, d.LeechAngle - kQuarterTurn);
  EdgeBatch gaff(EdgeBatch::Edge::Gaff, d.LeechAngle - kQuarterTurn);
  const double prevX = d.SurfX(last - 1, 5);
  for (int j = 0; j <= 4; ++j) {
    const double x = prevX - (j + 1) * prevX / 6;
    Set(last, j, x, FootY(x));
    foot.Add(last, j);
  }
  if (EndFlag(d, last - 1) == 2) {
    for (int m = 1; m <= 2; ++m) {
      Set(last, 38 + m, m * d.SurfX(last - 1, 35) / 3, luff + (d.SurfY(last - 1, 35) - luff) * m / 3);
      gaff.Add(last, 38 + m);
    }
    for (int m = 1; m <= 33; ++m) {  // m = 33 is the throat
      Set(last, 5 + m, 0, m * luff / 33);
      luffEdge.Add(last, 5 + m);
    }
  } else {
    const double top = d.SurfY(last - 1, 35);
    for (int m = 1; m <= 35; ++m) {
      Set(last, 5 + m, 0, m * top / 36);
      luffEdge.Add(last, 5 + m);
    }
  }
  foot.Place(d);
  gaff.Place(d);
  luffEdge.Place(d);
}

void VerticalCutPass::PutOnEdges() {
  using layout_steps::EdgeBatch;
  SailDesign& d = d_;
  const int last = d.PanelCount;
  // Line 0, the leech.
  for (int j = 0; j <= 5; ++j) d.SurfZ(0, j) = d.ClewZ;
  std::array<double, 29> x, y;
  for (int m = 1; m <= 29; ++m) {
    x[m - 1] = d.SurfX(0, 5) + (d.SurfX(0, 35) - d.SurfX(0, 5)) * m / 30;
    y[m - 1] = d.SurfY(0, 5) + (d.SurfY(0, 35) - d.SurfY(0, 5)) * m / 30;
  }
  LeechEdgePoints(d, x, y, d.LeechAngle);
  for (int m = 1; m <= 29; ++m) {
    d.SurfX(0, 5 + m) = x[m - 1];
    d.SurfY(0, 5 + m) = y[m - 1];
    d.SurfZ(0, 5 + m) = LeechTwistDepth(d, x[m - 1], y[m - 1]);
  }
  for (int j = 35; j <= 40; ++j) d.SurfZ(0, j) = d.PeakZ;

  // Each edge's points go on it together.
  EdgeBatch foot(EdgeBatch::Edge::Foot, d.LeechAngle + kQuarterTurn);
  EdgeBatch luffEdge(EdgeBatch::Edge::Luff, d.LeechAngle - kQuarterTurn);
  EdgeBatch gaff(EdgeBatch::Edge::Gaff, d.LeechAngle - kQuarterTurn);
  for (int i = 1; i <= last - 1; ++i) {
    for (int j = 0; j <= 5; ++j) foot.Add(i, j);
    if (EndFlag(d, i) == 2) {
      for (int j = 35; j <= 40; ++j) gaff.Add(i, j);
    } else if (EndFlag(d, i - 1) == 2) {
      for (int j = 35; j <= 37; ++j) luffEdge.Add(i, j);
      for (int j = 39; j <= 40; ++j) gaff.Add(i, j);
    } else {
      for (int j = 35; j <= 40; ++j) luffEdge.Add(i, j);
    }
  }
  foot.Place(d);
  luffEdge.Place(d);
  gaff.Place(d);
  for (int i = 1; i <= last - 1; ++i) layout_steps::FillStraightSeam(d, i);
}

}  // namespace

VerticalLineEnding VerticalLineEnd(const SailDesign& d, double x5, double y5) {
  const double la = d.LeechAngle, ga = d.GaffAngle, luff = d.LuffLength;
  double y0 = 9999999999.0;
  if (la != 0) {
    y0 = x5 / std::tan(la) + y5;
    if (y0 <= 0) return {0, 0, 0};
  }
  if (y0 <= luff) return {0, y0, 1};
  const double across = NonZero(std::sin(kPi - la - ga));
  double dist;
  if (la != 0 && std::isfinite(y0)) {
    dist = (y0 - luff) * std::sin(la) / across;
  } else {
    // A vertical leech: the same distance written without the luff crossing, which lies at
    // infinity; the line then meets the gaff straight above its foot point.
    dist = (x5 * std::cos(la) + (y5 - luff) * std::sin(la)) / across;
  }
  return {std::sin(ga) * dist, std::cos(ga) * dist + luff, 2};
}

LayoutResult LayoutVerticalCut(SailDesign& d, const PassStarted& passStarted) {
  using namespace layout_steps;
  const double cw = d.ClothWidth;
  const MouldMemo memo;  // the passes take the same angles and many of the same sections
  BuildTaperTable(d, std::cos(d.LeechAngle - d.FootAngle) * d.FootLength / cw);
  int16 pass = 0;
  for (;;) {
    if (passStarted) passStarted(pass);
    ++pass;
    ClearGridAndDevelopment(d);
    if (cw - d.PanelTaper(0) < 40) ++pass;
    VerticalCutPass layout(d);
    if (const int overflow = layout.BuildLines(); overflow != 0) return {overflow};
    layout.PutOnEdges();
    DevelopAllPanels(d);
    const double excess = FitCheck(d);
    d.PanelTaper(d.PanelCount - 1) = 0;  // the last panel is the remainder up to the luff
    if (!(excess > 0.01 && pass < 10)) return {};
  }
}

}  // namespace korvane::geometry
