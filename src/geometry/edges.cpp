// Corners of the flat sail and its four rounded edges.
//
// The edge routines find where a line meets the rounded edge by ten averaging steps rather than an
// exact intersection. The layouts, the patches and every file written from them depend on exactly
// these points, so the steps must not be "improved". What does not change from step to step (the
// tangents, sines and cosines, from the layout's memo where there is one) is taken once before the
// steps, and the routines for many points take the steps of all of them side by side, each point
// with the very operations it takes alone.
#include "geometry/edges.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/mould_memo.h"

namespace korvane::geometry {
namespace {

constexpr int kAveragingSteps = 10;
// Points whose averaging steps run side by side: each step of one point waits on its last, so
// the steps of many points together keep the processor busy.
constexpr std::size_t kBatch = 32;

double Clamp(double v, double lo, double hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// Offset of the round profile at edge parameter u (edge fraction less the round position).
double RoundOffset(double round, const RoundCoefficients& k, double u) {
  return round * (k.a * u * u * u + k.b * u * u + k.c);
}

}  // namespace

TriangleAngleSet TriangleAngles(double a, double b, double c) {
  if (a + b + c < 0.000001) return {kPi / 3, kPi / 3, kPi / 3};
  const double s = (a + b + c) / 2;
  // Flat (or impossible) triangles give the straight angle to the longest side.
  if (s * 0.0000001 > s - a) return {kPi, 0, 0};
  if (s * 0.0000001 > s - b) return {0, kPi, 0};
  if (s * 0.0000001 > s - c) return {0, 0, kPi};
  return {2 * std::atan(std::sqrt((s - b) * (s - c) / (s * (s - a)))),
          2 * std::atan(std::sqrt((s - a) * (s - c) / (s * (s - b)))),
          2 * std::atan(std::sqrt((s - a) * (s - b) / (s * (s - c))))};
}

double TriangleAngleB(double a, double b, double c) {
  if (a + b + c < 0.000001) return kPi / 3;
  const double s = (a + b + c) / 2;
  if (s * 0.0000001 > s - a) return 0;
  if (s * 0.0000001 > s - b) return kPi;
  if (s * 0.0000001 > s - c) return 0;
  return 2 * std::atan(std::sqrt((s - a) * (s - c) / (s * (s - b))));
}

double TriangleAngleC(double a, double b, double c) {
  if (a + b + c < 0.000001) return kPi / 3;
  const double s = (a + b + c) / 2;
  if (s * 0.0000001 > s - a) return 0;
  if (s * 0.0000001 > s - b) return 0;
  if (s * 0.0000001 > s - c) return kPi;
  return 2 * std::atan(std::sqrt((s - a) * (s - b) / (s * (s - c))));
}

bool ComputeCorners(SailDesign& d) {
  const TriangleAngleSet t = TriangleAngles(d.LuffLength, d.DiagLength, d.FootLength);
  const double tack = t.B;
  const double throat = t.C;

  d.ClewX = std::sin(tack) * d.FootLength;
  d.ClewY = std::cos(tack) * d.FootLength;
  d.ClewZ = 0;
  // A zero foot would make 0/0; a sail without foot has no slope.
  d.FootAngle = (d.ClewX == 0 && d.ClewY == 0) ? 0 : std::atan(d.ClewY / d.ClewX);

  bool replaced = false;
  if (d.GaffLength >= 6) {
    d.PeakX = std::sin(d.GaffAngle) * d.GaffLength;
    d.PeakY = std::cos(d.GaffAngle) * d.GaffLength + d.LuffLength;
  } else {
    // Three-sided sail: a 5 mm dummy gaff at the head, raised 9 mm so the head is not flat.
    d.GaffLength = 5;
    d.GaffRound = 0;
    d.PeakX = std::cos(throat) * 5;
    d.PeakY = std::sin(throat) * 9 + d.LuffLength;
    d.GaffAngle = kPi / 2 - throat - 0.03;
    replaced = true;
  }

  d.LeechAngle = std::atan((d.ClewX - d.PeakX) / (d.PeakY - d.ClewY + 0.00001));
  d.LeechLength =
      std::sqrt((d.PeakY - d.ClewY) * (d.PeakY - d.ClewY) + (d.ClewX - d.PeakX) * (d.ClewX - d.PeakX));
  d.PeakZ = d.GaffLength * std::sin(d.GaffAngle) * std::sin(d.Twist);
  return replaced;
}

RoundCoefficients EdgeRoundCoefficients(double& p) {
  if (p < 0.3) {
    p = 0.3;
  } else if (p > 0.7) {
    p = 0.7;
  }
  const double D = p * p * (1 - p) * (1 - p);
  return {1, (3 * p - 1 - 3 * p * p) / D, (1 - 2 * p) / D};
}

void LuffEdgePoints(const SailDesign& d, std::span<double> xs, std::span<double> ys, double dir) {
  double p = d.LuffRoundPos / 100.0;
  const RoundCoefficients k = EdgeRoundCoefficients(p);
  const double pos = d.LuffRoundPos / 100.0, tanDir = memo::Tan(dir);
  for (std::size_t first = 0; first < ys.size(); first += kBatch) {
    const std::size_t end = std::min(ys.size(), first + kBatch);
    // The points on the rounded part, gathered; the others end at the tack or the throat.
    std::array<std::size_t, kBatch> at;
    std::array<double, kBatch> y, s, r;
    std::size_t n = 0;
    for (std::size_t i = first; i < end; ++i) {
      if (ys[i] <= 0) {
        xs[i] = 0;
        ys[i] = 0;
      } else if (ys[i] >= d.LuffLength) {
        xs[i] = 0;
        ys[i] = d.LuffLength;
      } else {
        at[n] = i;
        y[n] = ys[i];
        s[n] = ys[i];
        r[n] = 0;
        ++n;
      }
    }
    for (int step = 0; step < kAveragingSteps; ++step) {
      for (std::size_t q = 0; q < n; ++q) {
        const double u = s[q] / d.LuffLength - pos;
        r[q] = RoundOffset(d.LuffRound, k, u);
        const double candidate = Clamp(y[q] - r[q] * tanDir, 0, d.LuffLength);
        s[q] = (s[q] + candidate) / 2;
      }
    }
    for (std::size_t q = 0; q < n; ++q) {
      xs[at[q]] = xs[at[q]] - r[q];
      ys[at[q]] = s[q];
    }
  }
}

void LuffEdgePoint(const SailDesign& d, double& x, double& y, double dir) {
  LuffEdgePoints(d, {&x, 1}, {&y, 1}, dir);
}

void FootEdgePoints(SailDesign& d, std::span<double> xs, std::span<double> ys, double dir) {
  // Lines nearly parallel to the foot, or sloping below it, are taken along the foot normal.
  const double tilt = dir > d.FootAngle + 0.05 ? dir - d.FootAngle - kPi / 2 : 0;
  for (std::size_t first = 0; first < xs.size(); first += kBatch) {
    const std::size_t end = std::min(xs.size(), first + kBatch);
    // The points on the rounded part, gathered; the others end at the tack or the clew.
    std::array<std::size_t, kBatch> at;
    std::array<double, kBatch> x, s, r, t;
    std::size_t n = 0;
    for (std::size_t i = first; i < end; ++i) {
      if (xs[i] <= 0) {
        xs[i] = 0;
        ys[i] = 0;
      } else if (xs[i] >= d.ClewX) {
        xs[i] = d.ClewX;
        ys[i] = d.ClewY;
      } else {
        at[n] = i;
        x[n] = xs[i];
        s[n] = xs[i];
        r[n] = 0;
        t[n] = 0;
        ++n;
      }
    }
    if (n == 0) continue;  // the round position is set only by a point on the round
    d.FootRoundPos = 50;
    double p = 0.5;
    const RoundCoefficients k = EdgeRoundCoefficients(p);
    const double pos = d.FootRoundPos / 100.0, tanTilt = memo::Tan(tilt);
    const double sinFoot = memo::Sin(d.FootAngle), cosFoot = memo::Cos(d.FootAngle);
    for (int step = 0; step < kAveragingSteps; ++step) {
      for (std::size_t q = 0; q < n; ++q) {
        const double u = s[q] / d.ClewX - pos;
        r[q] = RoundOffset(d.FootRound, k, u);
        t[q] = r[q] * tanTilt;
        const double candidate = Clamp(x[q] + cosFoot * t[q], 0, d.ClewX);
        s[q] = (s[q] + candidate) / 2;
      }
    }
    for (std::size_t q = 0; q < n; ++q) {
      const std::size_t i = at[q];
      const double xOut = x[q] + sinFoot * r[q] + cosFoot * t[q];
      const double yOut = ys[i] - cosFoot * r[q] + sinFoot * t[q];
      xs[i] = xOut;
      ys[i] = yOut;
    }
  }
}

void FootEdgePoint(SailDesign& d, double& x, double& y, double dir) {
  FootEdgePoints(d, {&x, 1}, {&y, 1}, dir);
}

void LeechEdgePoints(const SailDesign& d, std::span<double> xs, std::span<double> ys, double dir) {
  const double tilt = dir - d.LeechAngle;
  double p = d.LeechRoundPos / 100.0;
  const RoundCoefficients k = EdgeRoundCoefficients(p);
  const double pos = d.LeechRoundPos / 100.0, tanTilt = memo::Tan(tilt);
  const double sinLeech = memo::Sin(d.LeechAngle), cosLeech = memo::Cos(d.LeechAngle);
  for (std::size_t first = 0; first < ys.size(); first += kBatch) {
    const std::size_t end = std::min(ys.size(), first + kBatch);
    // The points on the rounded part, gathered; the others end at the clew or the peak.
    std::array<std::size_t, kBatch> at;
    std::array<double, kBatch> y, s, r, t;
    std::size_t n = 0;
    for (std::size_t i = first; i < end; ++i) {
      if (ys[i] <= d.ClewY) {
        xs[i] = d.ClewX;
        ys[i] = d.ClewY;
      } else if (ys[i] >= d.PeakY) {
        xs[i] = d.PeakX;
        ys[i] = d.PeakY;
      } else {
        at[n] = i;
        y[n] = ys[i];
        s[n] = ys[i];
        r[n] = 0;
        t[n] = 0;
        ++n;
      }
    }
    for (int step = 0; step < kAveragingSteps; ++step) {
      for (std::size_t q = 0; q < n; ++q) {
        const double u = (s[q] - d.ClewY) / (d.PeakY - d.ClewY) - pos;
        r[q] = RoundOffset(d.LeechRound, k, u);
        t[q] = r[q] * tanTilt;
        // The lower clamp is 0, not ClewY: the points rely on it.
        const double candidate = Clamp(y[q] + cosLeech * t[q], 0, d.PeakY);
        s[q] = (s[q] + candidate) / 2;
      }
    }
    for (std::size_t q = 0; q < n; ++q) {
      const std::size_t i = at[q];
      const double xOut = xs[i] + cosLeech * r[q] - sinLeech * t[q];
      const double yOut = y[q] + sinLeech * r[q] + cosLeech * t[q];
      xs[i] = xOut;
      ys[i] = yOut;
    }
  }
}

void LeechEdgePoint(const SailDesign& d, double& x, double& y, double dir) {
  LeechEdgePoints(d, {&x, 1}, {&y, 1}, dir);
}

void GaffEdgePoints(SailDesign& d, std::span<double> xs, std::span<double> ys, double dir) {
  const double tilt = -(d.GaffAngle + dir);
  for (std::size_t first = 0; first < xs.size(); first += kBatch) {
    const std::size_t end = std::min(xs.size(), first + kBatch);
    // The points on the rounded part, gathered; the others end at the throat or the peak.
    std::array<std::size_t, kBatch> at;
    std::array<double, kBatch> x, s, r, t;
    std::size_t n = 0;
    for (std::size_t i = first; i < end; ++i) {
      if (xs[i] <= 0) {
        xs[i] = 0;
        ys[i] = d.LuffLength;
      } else if (xs[i] >= d.PeakX) {
        xs[i] = d.PeakX;
        ys[i] = d.PeakY;
      } else {
        at[n] = i;
        x[n] = xs[i];
        s[n] = xs[i];
        r[n] = 0;
        t[n] = 0;
        ++n;
      }
    }
    if (n == 0) continue;  // the round position is set only by a point on the round
    d.GaffRoundPos = 50;
    double p = 0.5;
    const RoundCoefficients k = EdgeRoundCoefficients(p);
    const double pos = d.GaffRoundPos / 100.0, tanTilt = memo::Tan(tilt);
    const double sinGaff = memo::Sin(d.GaffAngle), cosGaff = memo::Cos(d.GaffAngle);
    const double tanGaff = memo::Tan(d.GaffAngle);
    for (int step = 0; step < kAveragingSteps; ++step) {
      for (std::size_t q = 0; q < n; ++q) {
        const double u = s[q] / d.PeakX - pos;
        r[q] = RoundOffset(d.GaffRound, k, u);
        t[q] = r[q] * tanTilt;
        const double candidate = Clamp(x[q] + sinGaff * t[q], 0, d.PeakX);
        s[q] = (s[q] + candidate) / 2;
      }
    }
    for (std::size_t q = 0; q < n; ++q) {
      // y first: it is taken from the straight gaff at the given x.
      ys[at[q]] = d.LuffLength + x[q] / tanGaff + sinGaff * r[q] + cosGaff * t[q];
      xs[at[q]] = x[q] - cosGaff * r[q] + sinGaff * t[q];
    }
  }
}

void GaffEdgePoint(SailDesign& d, double& x, double& y, double dir) {
  GaffEdgePoints(d, {&x, 1}, {&y, 1}, dir);
}

}  // namespace korvane::geometry
