// The cross-cut and twist-foot layouts: seams at right angles to the leech, laid from the foot to
// the head, every panel developed and fitted to the cloth width over up to ten passes.
#include <cmath>

#include "geometry/edges.h"
#include "geometry/layout_steps.h"
#include "geometry/layouts.h"
#include "geometry/mould.h"
#include "geometry/mould_memo.h"
#include "geometry/plane_geometry.h"

namespace korvane::geometry {
namespace {

class CrossCutPass {
 public:
  CrossCutPass(SailDesign& d, bool twistFoot)
      : d_(d),
        twistFoot_(twistFoot),
        cw_(d.ClothWidth),
        sw_(d.SeamWidth),
        sinLA_(std::sin(d.LeechAngle)),
        cosLA_(std::cos(d.LeechAngle)),
        tanLA_(std::tan(d.LeechAngle)) {}

  // Builds the grid from the foot up. Returns the seam index that overflowed the grid, or 0.
  int BuildLines(double firstWidth);
  void PutOnEdges();

 private:
  void Set(int i, int j, double x, double y) {
    d_.SurfX(i, j) = x;
    d_.SurfY(i, j) = y;
    d_.SurfZ(i, j) = 0;
  }
  void Copy(int i, int j, int from_i, int from_j) {
    d_.SurfX(i, j) = d_.SurfX(from_i, from_j);
    d_.SurfY(i, j) = d_.SurfY(from_i, from_j);
    d_.SurfZ(i, j) = d_.SurfZ(from_i, from_j);
  }
  double FootY(double x) const { return d_.ClewY * x / d_.ClewX; }
  // Abscissa where a seam of luff intercept b meets the straight foot.
  double FootCrossing(double b) const { return d_.ClewX * b / NonZero(d_.ClewY - tanLA_ * d_.ClewX); }
  // Leech end one width w up the straight leech from the leech end of line i - 1.
  void StepUpLeech(int i, double w) {
    Set(i, 35, d_.SurfX(i - 1, 35) - w * sinLA_, d_.SurfY(i - 1, 35) + w * cosLA_);
  }
  void FirstLines(double w);
  void StartOfLine(int i, double b);
  void EndPartDownLeech(int i) {
    for (int m = 1; m <= 5; ++m) {
      Set(i, 35 + m, d_.SurfX(i, 35) - (d_.SurfX(i, 35) - d_.SurfX(i - 1, 35)) * m / 6,
          d_.SurfY(i, 35) - (d_.SurfY(i, 35) - d_.SurfY(i - 1, 35)) * m / 6);
    }
  }
  void TopLine(int top);

  SailDesign& d_;
  const bool twistFoot_;
  const double cw_, sw_;
  const double sinLA_, cosLA_, tanLA_;
  // X of the gaff end of the latest line that started on the gaff. Whether it starts at 0 once per
  // layout or on every pass matters, and it does on every pass, with the pass's own grid, so that
  // it only ever describes lines of the grid being built. The fit passes move the seams, and can
  // take the last one off the gaff; the top line of such a pass runs along the gaff from GaffX,
  // which is then 0, the throat. Kept from an earlier pass it would start that stretch at the end of
  // a seam no longer there, and the top panel would leave out the gaff between the throat and it.
  double gaffX_ = 0;
};

void CrossCutPass::FirstLines(double w) {
  SailDesign& d = d_;
  for (int j = 35; j <= 40; ++j) Set(0, j, d.ClewX, d.ClewY);
  EndFlag(d, 0) = 0;

  Set(1, 35, d.ClewX - w * sinLA_, d.ClewY + w * cosLA_);
  double b = d.SurfY(1, 35) - tanLA_ * d.SurfX(1, 35);
  if (cosLA_ * b > w) {
    // The first panel would be wider than w at the tack: tilt the first seam so that the tack
    // lies w - 1 from it, keeping its leech end at least 1.5 seams above the clew.
    const double t = b - (w - 1) / cosLA_;
    b -= t;
    if (1.5 * sw_ + d.ClewY + t < d.SurfY(1, 35)) {
      d.SurfY(1, 35) -= t;
    } else {
      d.SurfY(1, 35) = 1.5 * sw_ + d.ClewY;
    }
    d.SurfX(1, 35) = d.ClewX - (d.SurfY(1, 35) - d.ClewY) * tanLA_;
    const double theta = std::atan((d.SurfY(1, 35) - b) / NonZero(d.SurfX(1, 35) + 0.01));
    b = (w - 1) / std::cos(theta);
  }
  if (twistFoot_ && b < cw_ / 5) b = cw_ / 5;

  if (b <= 0) {
    // The first seam ends on the foot; line 0 starts 2 % of the way from there to the clew.
    EndFlag(d, 1) = 0;
    const double x15 = FootCrossing(b);
    Set(1, 5, x15, FootY(x15));
    const double x05 = x15 + 0.02 * (d.ClewX - x15);
    Set(0, 5, x05, FootY(x05));
    for (int j = 1; j <= 29; ++j) {
      const double x = x05 + (d.ClewX - x05) * j / 30;
      Set(0, 5 + j, x, FootY(x));
    }
    for (int j = 0; j <= 4; ++j) {
      Copy(1, j, 1, 5);
      Copy(0, j, 0, 5);
    }
  } else {
    // The first seam ends on the luff; line 0 is the straight foot from the tack to the clew.
    EndFlag(d, 1) = 1;
    Set(1, 5, 0, b);
    for (int j = 0; j <= 4; ++j) Set(1, j, 0, (j + 1) * b / 6);
    for (int j = 0; j <= 5; ++j) Set(0, j, 0, 0);
    for (int j = 1; j <= 29; ++j) Set(0, 5 + j, j * d.ClewX / 30, j * d.ClewY / 30);
  }
  EndPartDownLeech(1);
}

void CrossCutPass::StartOfLine(int i, double b) {
  SailDesign& d = d_;
  const double luff = d.LuffLength;
  if (b <= 0) {
    EndFlag(d, i) = 0;
    const double x5 = FootCrossing(b);
    Set(i, 5, x5, FootY(x5));
    const double prev = d.SurfX(i - 1, 5);
    for (int j = 0; j <= 4; ++j) {
      const double x = prev + (x5 - prev) * (j + 1) / 6;
      Set(i, j, x, FootY(x));
    }
  } else if (b > luff) {
    EndFlag(d, i) = 2;
    gaffX_ = (b - luff) * d.PeakX / NonZero(d.PeakY - luff - d.PeakX * tanLA_);
    Set(i, 5, gaffX_, tanLA_ * gaffX_ + b);
    const double prevY = d.SurfY(i - 1, 5);
    if (EndFlag(d, i - 1) >= 2) {
      const double tanGA = NonZero(std::tan(d.GaffAngle));
      for (int j = 0; j <= 4; ++j) {
        const double y = prevY + (d.SurfY(i, 5) - prevY) * (j + 1) / 6;
        Set(i, j, (y - luff) * tanGA, y);
      }
    } else {
      // The start part runs up the luff, round the throat and along the gaff.
      for (int j = 0; j <= 1; ++j) Set(i, j, 0, prevY + (luff - prevY) * (j + 1) / 3);
      Set(i, 2, 0, luff);
      for (int j = 3; j <= 4; ++j) Set(i, j, (j - 2) * gaffX_ / 3, 0);  // Y set on the gaff
    }
  } else {
    EndFlag(d, i) = 1;
    Set(i, 5, 0, b);
    if (EndFlag(d, i - 1) != 0) {
      const double prevY = d.SurfY(i - 1, 5);
      for (int j = 0; j <= 4; ++j) Set(i, j, 0, prevY + (b - prevY) * (j + 1) / 6);
    } else {
      // The start part runs along the foot, round the tack and up the luff.
      const double prevX = d.SurfX(i - 1, 5);
      for (int j = 0; j <= 1; ++j) {
        const double x = prevX - (j + 1) * prevX / 3;
        Set(i, j, x, FootY(x));
      }
      Set(i, 2, 0, 0);
      for (int j = 3; j <= 4; ++j) Set(i, j, 0, (j - 2) * b / 3);
    }
  }
}

int CrossCutPass::BuildLines(double firstWidth) {
  SailDesign& d = d_;
  FirstLines(firstWidth);
  int i = 1;
  do {
    ++i;
    StepUpLeech(i, cw_ - d.PanelTaper(i - 1));
    if (d.SurfY(i, 35) > d.PeakY) StepUpLeech(i, cw_ - sw_);
    double b = d.SurfY(i, 35) - tanLA_ * d.SurfX(i, 35);
    // Minimum width at the leech; b keeps the intercept of the uncorrected step.
    if (1.5 * sw_ * cosLA_ + d.SurfY(i - 1, 35) > d.SurfY(i, 35)) StepUpLeech(i, 1.5 * sw_);
    if (twistFoot_ && b < d.LuffLength && cw_ / 4 + d.SurfY(i - 1, 5) > b) b = cw_ / 4 + d.SurfY(i - 1, 5);
    StartOfLine(i, b);
    EndPartDownLeech(i);
    if (i > 70) return i;
  } while (cosLA_ * (cw_ + sw_) + d.SurfY(i, 35) < d.PeakY);
  TopLine(i + 1);
  return 0;
}

void CrossCutPass::TopLine(int top) {
  SailDesign& d = d_;
  const double luff = d.LuffLength;
  EndFlag(d, top) = 2;
  d.SurfX(top, 35) = d.PeakX;
  d.SurfY(top, 35) = d.PeakY;
  d.SurfZ(top, 35) = d.PeakZ;
  for (int m = 1; m <= 5; ++m) {
    const double y = d.PeakY - (d.PeakY - d.SurfY(top - 1, 35)) * m / 6;
    Set(top, 35 + m, (d.PeakY - y) * tanLA_ + d.PeakX, y);
  }
  const double tanGA = NonZero(std::tan(d.GaffAngle));
  // Point 35 is put back on the gaff line here and onto the peak by the gaff routine later.
  if (EndFlag(d, top - 1) >= 2) {
    for (int j = 0; j <= 35; ++j) {
      const double x = gaffX_ + (d.PeakX - gaffX_) * (j + 1) / 36;
      d.SurfX(top, j) = x;
      d.SurfY(top, j) = x / tanGA + luff;
    }
  } else {
    const double prevY = d.SurfY(top - 1, 5);
    for (int j = 0; j <= 4; ++j) Set(top, j, 0, prevY + (luff - prevY) * (j + 1) / 6);
    Set(top, 5, 0, luff);
    for (int j = 6; j <= 35; ++j) {
      const double x = gaffX_ + (d.PeakX - gaffX_) * (j - 5) / 30;
      d.SurfX(top, j) = x;
      d.SurfY(top, j) = x / tanGA + luff;
    }
  }
  d.PanelCount = static_cast<int16>(top);
}

void CrossCutPass::PutOnEdges() {
  using layout_steps::EdgeBatch;
  SailDesign& d = d_;
  const double la = d.LeechAngle;
  const int top = d.PanelCount;
  // Each edge's points go on it together; a point is put on one edge at most, but for the top
  // line's leech end, which goes on the leech and then, in the top line, on the gaff.
  EdgeBatch leech(EdgeBatch::Edge::Leech, la);
  for (int i = 1; i <= top; ++i) {
    for (int j = 35; j <= 40; ++j) leech.Add(i, j);
  }
  leech.Place(d);

  EdgeBatch foot(EdgeBatch::Edge::Foot, la), luff(EdgeBatch::Edge::Luff, la), gaff(EdgeBatch::Edge::Gaff, la);
  for (int j = 0; j <= 35; ++j) foot.Add(0, j);
  for (int i = 1; i <= top - 1; ++i) {
    const double flag = EndFlag(d, i), before = EndFlag(d, i - 1);
    if (flag == 2) {
      if (before == 1) {
        for (int j : {0, 1}) luff.Add(i, j);
        for (int j : {3, 4, 5}) gaff.Add(i, j);
      } else {
        // After a gaff line every point is on the gaff; after a foot line the start part passed
        // the throat, which stays where it is.
        for (int j = 0; j <= 5; ++j) {
          if (j != 2 || before >= 2) gaff.Add(i, j);
        }
      }
    } else if (flag == 1) {
      if (before == 0 && i > 1) {
        for (int j : {0, 1}) foot.Add(i, j);
        for (int j : {3, 4, 5}) luff.Add(i, j);
      } else {
        for (int j = 0; j <= 5; ++j) luff.Add(i, j);
      }
    } else {
      for (int j = 0; j <= 5; ++j) foot.Add(i, j);
    }
  }
  foot.Place(d);
  luff.Place(d);
  gaff.Place(d);
  for (int i = 1; i <= top - 1; ++i) layout_steps::FillStraightSeam(d, i);

  if (EndFlag(d, top - 1) == 2) {
    EdgeBatch topGaff(EdgeBatch::Edge::Gaff, 0);
    for (int j = 0; j <= 35; ++j) topGaff.Add(top, j);
    topGaff.Place(d);
  } else {
    EdgeBatch topLuff(EdgeBatch::Edge::Luff, la), topGaff(EdgeBatch::Edge::Gaff, la - kPi / 2);
    for (int j = 0; j <= 4; ++j) topLuff.Add(top, j);
    for (int j = 6; j <= 35; ++j) topGaff.Add(top, j);
    topLuff.Place(d);
    topGaff.Place(d);
  }
}

}  // namespace

LayoutResult LayoutCrossCut(SailDesign& d, const PassStarted& passStarted) {
  using namespace layout_steps;
  const bool twistFoot = d.CutType == "TWISTFOOTCUT";
  const double cw = d.ClothWidth;
  const MouldMemo memo;  // the passes take the same angles and many of the same sections
  BuildTaperTable(d, d.LeechLength / cw);
  int16 pass = 0;
  for (;;) {
    if (passStarted) passStarted(pass);
    ++pass;
    ClearGridAndDevelopment(d);
    double w = cw - d.PanelTaper(0);
    if (w < 40) {
      w = 40;
      ++pass;
    }
    CrossCutPass layout(d, twistFoot);  // a new pass: GaffX back at 0 with the grid it builds
    if (const int overflow = layout.BuildLines(w); overflow != 0) return {overflow};
    layout.PutOnEdges();
    DevelopAllPanels(d);
    const double excess = FitCheck(d);
    // The top panel is the remainder up to the gaff; its width is no fit target, and a correction
    // left here would widen that panel if the next pass laid one more seam.
    d.PanelTaper(d.PanelCount - 1) = 0;
    if (!(excess > 0 && pass < 10)) return {};
  }
}

}  // namespace korvane::geometry
