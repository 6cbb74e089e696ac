// Corner patches: the outline points of both plies, on the rounded edges.
//
// Each corner's first-ply points are first placed on the straight edges and then moved onto the
// rounded edge with the edge routines, whose averaging steps the cutting files depend on. The
// directions given to them (among them FootAngle + 1.57079 rather than a true quarter turn) are the
// ones the patches have always been cut with.
#include "geometry/patches.h"

#include <cmath>

#include "geometry/edges.h"

namespace korvane::geometry {
namespace {

constexpr double kFootNormalTurn = 1.57079;
// A head or peak patch ending this close to the far end of the gaff is taken to that end.
constexpr double kGaffEndReach = 30;

struct Pt {
  double x = 0, y = 0;
};

Pt Mid(Pt a, Pt b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

using Ply = Pt[7];

void OntoLuff(const SailDesign& d, Pt& p, double dir) {
  LuffEdgePoint(d, p.x, p.y, dir);
}
void OntoFoot(SailDesign& d, Pt& p) {
  FootEdgePoint(d, p.x, p.y, d.FootAngle + kFootNormalTurn);
}
void OntoLeech(const SailDesign& d, Pt& p, double dir) {
  LeechEdgePoint(d, p.x, p.y, dir);
}
void OntoGaff(SailDesign& d, Pt& p) {
  GaffEdgePoint(d, p.x, p.y, -d.GaffAngle);
}

void ClewPly(SailDesign& d, Ply& p) {
  const double la = d.LeechAngle, s = std::sin(la), c = std::cos(la);
  const double h = d.PatchHeightPct(kClew) * d.LeechLength / 100;
  const double w = d.PatchWidthPct(kClew) * d.FootLength / 100;
  const double wf = d.PatchWidthPct(kClew) / 100.0;
  p[0] = {d.ClewX, d.ClewY};
  p[1] = {d.ClewX - (h / 2) * s, d.ClewY + (h / 2) * c};
  p[2] = {d.ClewX - h * s, d.ClewY + h * c};
  p[3] = {p[2].x - (w / 1.5) * c, p[2].y - (w / 1.5) * s};
  p[4] = {p[3].x - (w / 3) * std::cos(la + 0.7), p[3].y - (w / 3) * std::sin(la + 0.7)};
  p[5] = {(1 - wf) * d.ClewX, (1 - wf) * d.ClewY};
  p[6] = {(1 - wf / 2) * d.ClewX, (1 - wf / 2) * d.ClewY};
  OntoLeech(d, p[1], la);
  OntoLeech(d, p[2], la);
  OntoFoot(d, p[5]);
  OntoFoot(d, p[6]);
}

void TackPly(SailDesign& d, Ply& p) {
  const double la = d.LeechAngle;
  const double h = d.PatchHeightPct(kTack) * d.LuffLength / 100;
  const double w = d.PatchWidthPct(kTack) * d.FootLength / 100;
  const double wf = d.PatchWidthPct(kTack) / 100.0;
  p[0] = {0, 0};
  p[1] = {(wf / 2) * d.ClewX, (wf / 2) * d.ClewY};
  p[2] = {wf * d.ClewX, wf * d.ClewY};
  p[3] = {0.9 * p[2].x, p[2].y + h / 2};
  p[5] = {0, h};
  p[4] = {p[5].x + (w / 2) * std::cos(la), p[5].y + (w / 2) * std::sin(la)};
  p[6] = {0, h / 2};
  OntoFoot(d, p[1]);
  OntoFoot(d, p[2]);
  OntoLuff(d, p[5], 0);
  OntoLuff(d, p[6], 0);
}

// True when the patch takes the whole gaff.
bool HeadPly(SailDesign& d, Ply& p) {
  const double la = d.LeechAngle, sl = std::sin(la), cl = std::cos(la);
  const double luff = d.LuffLength;
  const Pt peak{d.PeakX, d.PeakY};
  const double h = d.PatchHeightPct(kHead) * luff / 100;
  p[0] = {0, luff};
  p[1] = {0, luff - h / 2};
  p[2] = {0, luff - h};
  OntoLuff(d, p[1], 0);
  OntoLuff(d, p[2], 0);

  if (d.ShortGaff) {
    // The gaff is too short for two patches: this one covers the whole head.
    p[3] = {d.PeakX + h * std::tan(la), d.PeakY - h};
    p[4] = Mid(peak, p[3]);
    p[5] = peak;
    p[6] = {d.PeakX / 2, (d.PeakY + luff) / 2};
    OntoLeech(d, p[3], la);
    OntoLeech(d, p[4], la);
    OntoGaff(d, p[6]);
    return false;
  }

  const double w = d.PatchWidthPct(kHead) * d.GaffLength / 100;
  const double s = d.PatchWidthPct(kHead) / 100.0;
  p[6] = {s / 2 * d.PeakX, luff + s / 2 * (d.PeakY - luff)};
  OntoGaff(d, p[6]);
  p[5] = {s * d.PeakX, luff + s * (d.PeakY - luff)};
  const bool wholeGaff = !(d.PeakX - p[5].x >= kGaffEndReach);
  if (!wholeGaff) {
    OntoGaff(d, p[5]);
  } else {
    d.PatchWidthPct(kHead) = 100;
    p[5] = peak;
  }
  p[3] = {w / 2, p[2].y + (w / 2) * sl};
  p[4] = {w, (p[5].y + p[2].y) / 2};

  // A patch wider than the sail at that height ends on the leech.
  Pt q{d.PeakX + (d.PeakY - p[4].y) * std::tan(la), p[4].y};
  OntoLeech(d, q, 0);
  if (p[4].x > q.x) {
    p[4] = q;
    p[3] = Mid(p[4], p[2]);
    p[5] = peak;
  } else if (d.PatchWidthPct(kHead) == 100) {
    p[4] = {d.PeakX + (h / 3) * sl, d.PeakY - (h / 3) * cl};
    OntoLeech(d, p[4], la);
  }
  return wholeGaff;
}

// True when the patch takes the whole gaff.
bool PeakPly(SailDesign& d, Ply& p) {
  const double la = d.LeechAngle, sl = std::sin(la), cl = std::cos(la);
  const double luff = d.LuffLength;
  const double h = d.PatchHeightPct(kPeak) * d.LeechLength / 100;
  const double w = d.PatchWidthPct(kPeak) * d.GaffLength / 100;
  const double s = d.PatchWidthPct(kPeak) / 100.0;
  p[0] = {d.PeakX, d.PeakY};
  p[1] = {(1 - s / 2) * d.PeakX, d.PeakY - s / 2 * (d.PeakY - luff)};
  p[2] = {(1 - s) * d.PeakX, d.PeakY - s * (d.PeakY - luff)};
  OntoGaff(d, p[1]);
  OntoGaff(d, p[2]);
  p[5] = {d.PeakX + h * sl, d.PeakY - h * cl};
  p[6] = {d.PeakX + (h / 2) * sl, d.PeakY - (h / 2) * cl};
  OntoLeech(d, p[5], la);
  OntoLeech(d, p[6], la);
  p[3] = {p[2].x + (h / 2) * sl, p[2].y - (h / 2) * cl};
  p[4] = {p[5].x - (w / 2) * cl, p[5].y - (w / 2) * sl};
  if (!(p[2].x < kGaffEndReach)) return false;
  // The patch reaches the throat: it takes the whole gaff.
  d.PatchWidthPct(kPeak) = 100;
  p[2] = {0, luff};
  p[3] = {0, luff - h / 3};
  OntoLuff(d, p[3], 0);
  return true;
}

void StorePly(SailDesign& d, int l, int c, const Ply& p) {
  for (int k = 0; k <= 6; ++k) {
    d.PatchX(l, c, k) = p[k].x;
    d.PatchY(l, c, k) = p[k].y;
    d.PatchZ(l, c, k) = 0;  // the patches are flat
  }
}

}  // namespace

bool ComputePatch(SailDesign& d, int c) {
  Ply p;
  bool wholeGaff = false;
  switch (c) {
    case kClew:
      ClewPly(d, p);
      break;
    case kTack:
      TackPly(d, p);
      break;
    case kHead:
      wholeGaff = HeadPly(d, p);
      break;
    case kPeak:
      if (d.ShortGaff) {
        // One patch covers the whole head: the peak patch is the head patch.
        for (int k = 0; k <= 6; ++k) p[k] = {d.PatchX(0, kHead, k), d.PatchY(0, kHead, k)};
      } else {
        wholeGaff = PeakPly(d, p);
      }
      break;
    default:
      return false;
  }
  StorePly(d, 0, c, p);

  Ply q;
  q[0] = p[0];
  q[1] = Mid(p[0], p[1]);
  q[2] = p[1];
  if (d.ShortGaff && c >= kHead) {
    q[3] = p[4];
    q[4] = Mid(p[4], p[5]);
    q[5] = p[5];
    q[6] = p[6];
  } else {
    q[3] = Mid(p[3], p[0]);
    q[4] = Mid(p[4], p[0]);
    q[5] = p[6];
    q[6] = Mid(p[6], p[0]);
  }
  StorePly(d, 1, c, q);
  return wholeGaff;
}

}  // namespace korvane::geometry
