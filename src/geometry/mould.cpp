// The mould: depth of the sail out of its plane at any plan point (twist plus camber).
//
// A section runs parallel to the straight foot from a luff end (luff, gaff or the foot round near
// the tack) to a leech end (leech, or the foot round near the clew). The depth of a point is the
// twist of those two ends interpolated along the chord plus the camber of the section profile.
#include "geometry/mould.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/edges.h"
#include "geometry/mould_memo.h"

namespace korvane::geometry {
namespace {

double Clamp01(double v) {
  if (v < 0) return 0;
  if (v > 1) return 1;
  return v;
}

// Interpolated shape factor: linear from the foot to the height of greatest depth, then to the top.
double ShapeAt(const Array1<double, 0, 2>& shape, double m, double& h) {
  if (h < 0) {
    h = 0;
  } else if (h > 1) {
    h = 1;
  }
  if (h <= m) {
    // With the greatest depth at the foot itself (m = 0) only h = 0 reaches here: the foot factor.
    if (m <= 0) return shape(0);
    return shape(0) + h * (shape(1) - shape(0)) / m;
  }
  return shape(1) + (h - m) * (shape(2) - shape(1)) / (1 - m);
}

// Ten halvings between the two bounds for where the foot round lies |cos(FootAngle) y0| below the
// straight foot; `outer` is the bound at the corner (tack or clew), where the round is zero.
double FootRoundSearch(SailDesign& d, double outer, double inner, double y0) {
  d.FootRoundPos = 50;
  double p = 0.5;
  const RoundCoefficients k = EdgeRoundCoefficients(p);
  const double below = std::abs(memo::Cos(d.FootAngle) * y0);
  double mid = 0;
  for (int i = 0; i < 10; ++i) {
    mid = (outer + inner) / 2;
    const double u = mid / d.ClewX - d.FootRoundPos / 100.0;
    const double r = d.FootRound * (k.a * u * u * u + k.b * u * u + k.c);
    if (below > r) {
      outer = mid;
    } else {
      inner = mid;
    }
  }
  return mid;
}

}  // namespace

double DepthAt(const SailDesign& d, double h) {
  const double d0 = d.Depth(0), d1 = d.Depth(1), d2 = d.Depth(2);
  const double m = d.DepthPos / 10;
  double v;
  if (h > 0.99) {
    v = 0;
  } else if (h > m) {
    const double t = (h - m) / (1 - m);
    v = d1 + (d2 - d1) * t * t;
  } else if (h > 0) {
    const double s = h / m;
    v = d0 + (d1 - d0) * (2 * s - s * s);
  } else {
    v = (4 * h + 1) * d0;  // inside the foot round, below the foot line
  }
  if (v < d0 / 4) v = d0 / 4;
  return v / 100;
}

double LuffShapeAt(const SailDesign& d, double& h) {
  return ShapeAt(d.LuffShape, d.DepthPos / 10, h);
}

double LeechShapeAt(const SailDesign& d, double& h) {
  return ShapeAt(d.LeechShape, d.DepthPos / 10, h);
}

namespace {

// The profile for L >= 0 and 0 < x < 1, given power = (1 - x)^(L + 2).
double ProfileOfPower(double L, double K, double S, double x, double power) {
  const double a = 1 / ((L + 1) * (L + 2));
  const double b = K / 6 - a;
  return S * (a + b * x - power / ((L + 1) * (L + 2)) - K * x * x * x / 6);
}

}  // namespace

double SectionProfile(double L, double K, double S, double x) {
  if (x <= 0 || x >= 1) return 0;
  if (L >= 0) return ProfileOfPower(L, K, S, x, std::pow(1 - x, L + 2));
  // Only a design file holds a negative factor (the mould dialog keeps them from 0.5 up, the foot's
  // at 0). Down to -2 the profile is the same, written as
  //   (1 - x) (1 - (1 - x)^(L + 1)) / ((L + 1) (L + 2)) + K (x - x^3) / 6,
  // whose division by L + 1 is kept to its digits through expm1 and log1p: the closed form above
  // loses them all as L nears -1, where it divides 0 by 0 and the profile is the limit
  // -(1 - x) ln(1 - x) + K (x - x^3) / 6. At -2 the profile divides by zero for good, and below it
  // grows without bound towards the leech instead of closing there: those factors, as one that is
  // not a number, are taken as 0, the parabola.
  if (L > -2) {
    const double u = L + 1, t = std::log1p(-x);
    const double ratio = u * t == 0 ? -t : -std::expm1(u * t) / u;  // (1 - (1 - x)^u) / u
    return S * ((1 - x) * ratio / (L + 2) + K * (x - x * x * x) / 6);
  }
  return SectionProfile(0, K, S, x);
}

namespace {

// The abscissae the scale search samples: 0.2, then 0.01 added again and again, each sum rounded
// as the search has always rounded it, up to the first at or beyond 0.6.
struct SearchSteps {
  std::array<double, 48> x{};
  int count = 0;
};

const SearchSteps& ScaleSearchSteps() {
  static const SearchSteps steps = [] {
    SearchSteps s;
    double x = 0.2;
    s.x[s.count++] = x;
    while (!(x >= 0.6)) {
      x = x + 0.01;
      s.x[s.count++] = x;
    }
    return s;
  }();
  return steps;
}

// The search as it stands: from sample n on, the latest samples `previous` and `current`, until
// the profile falls from one sample to the next or the samples reach 0.6. Sample 0 is the
// starting value 0.0001, not the profile.
double FinishScaleSearch(double L, double K, int n, double previous, double current) {
  const SearchSteps& steps = ScaleSearchSteps();
  while (!(current < previous) && !(steps.x[n] >= 0.6)) {
    ++n;
    previous = current;
    current = SectionProfile(L, K, 1, steps.x[n]);
  }
  return 1 / previous;
}

// Where the profile without K has its top, at t = 1 - (L + 2)^(-1 / (L + 1)), with what a Newton
// step for K needs there, for L from 0 to 50 in steps of 1/8, to be interpolated: only an
// estimate of the top is wanted. The step is K (1 - 3 t^2) / 6 / (1 / ((L + 2) (1 - t)) + K t).
struct TopEstimate {
  double t, rise, bend;  // t, (1 - 3 t^2) / 6 and 1 / ((L + 2) (1 - t))
};

const std::array<TopEstimate, 401>& TopsWithoutK() {
  static const std::array<TopEstimate, 401> tops = [] {
    std::array<TopEstimate, 401> r{};
    for (std::size_t i = 0; i < r.size(); ++i) {
      const double L = i / 8.0, rest = std::pow(L + 2, -1 / (L + 1));
      r[i] = {1 - rest, (1 - 3 * (1 - rest) * (1 - rest)) / 6, 1 / ((L + 2) * rest)};
    }
    return r;
  }();
  return tops;
}

// The scale search skips the samples that cannot stop it. For 0 <= L and 0 <= K the profile is
// concave (its second derivative is -(1 - x)^L - K x) and 0 at x = 0: its slope falls all the
// way, and it lies above its chord from 0. So if the slope at a sample m, as computed, is clear of
// its error and, times the step, far larger than the error of a computed sample, the profile rises
// by more than that error from each sample to the next up to m, and none of the samples up to m
// compares below the one before it; nor does sample 1 fall below the starting value 0.0001 when
// sample m, scaled down along the chord to 0.21, is far above it. The search then passes all of
// them and goes on from m with the very sample it would have computed there. Sample m is the last
// before an estimate of the top: the top without K moved by one Newton step for K. Where the
// checks are not clear of the errors the search runs from its start.
double FastScaleSearch(double L, double K) {
  const SearchSteps& steps = ScaleSearchSteps();
  const std::array<TopEstimate, 401>& tops = TopsWithoutK();
  const double at = L * 8;
  const std::size_t i = std::min(static_cast<std::size_t>(at), tops.size() - 2);
  const double f = at - i;
  const double t = tops[i].t + (tops[i + 1].t - tops[i].t) * f;
  const double rise = tops[i].rise + (tops[i + 1].rise - tops[i].rise) * f;
  const double bend = tops[i].bend + (tops[i + 1].bend - tops[i].bend) * f;
  const double top = t + K * rise / (bend + K * t);
  // Sample m must lie before 0.6, where the search stops, and before the top.
  const double index = (top - 0.2) * 100;
  int m = index < steps.count - 2 ? static_cast<int>(index) : steps.count - 2;
  while (m >= 1 && !(steps.x[m] < top)) --m;
  if (m < 1) m = 1;
  const double x = steps.x[m];
  const double power = std::pow(1 - x, L + 2);
  const double value = ProfileOfPower(L, K, 1, x, power);  // the sample, as SectionProfile takes it
  if (m == 1) return FinishScaleSearch(L, K, 1, 0.0001, value);
  // Slope b + (1 - x)^(L + 1) / (L + 1) - K x^2 / 2. Bounds on the errors of the computed sample
  // and slope: the sizes of their terms added up, times a dozen roundings of at most 2^-53 each
  // (the power's relative error grows with L + 2, its size falls faster); 256 of them is ample.
  const double a = 1 / ((L + 1) * (L + 2));
  const double b = K / 6 - a;
  const double slope = b + power / (1 - x) / (L + 1) - K * x * x / 2;
  const double error = 256 * 0x1p-53 * (2 * a + std::abs(b) + K / 6);
  const double slopeError = 256 * 0x1p-53 * (std::abs(b) + 1 / (L + 1) + K / 2);
  // The steps between the samples are 0.01 to within 1e-15.
  if (0.0099 * (slope - slopeError) > 4 * error && 0.3 * (value - error) > 0.0001 + 2 * error) {
    return FinishScaleSearch(L, K, m, -HUGE_VAL, value);
  }
  return FinishScaleSearch(L, K, 1, 0.0001, SectionProfile(L, K, 1, steps.x[1]));
}

double ScaleSearch(double L, double K) {
  // A factor outside the ranges the skipping is made for searches from the start, sample by sample.
  if (L >= 0 && L <= 50 && K >= 0 && K <= 50) return FastScaleSearch(L, K);
  return FinishScaleSearch(L, K, 1, 0.0001, SectionProfile(L, K, 1, ScaleSearchSteps().x[1]));
}

}  // namespace

double ProfileScale(double L, double K) {
  // The scale depends on where the search stops: at the sample where it always has.
  return memo::Scale(L, K, ScaleSearch);
}

double LeechTwistDepth(const SailDesign& d, double x, double y) {
  const double f = (y - d.ClewY) / (d.PeakY - d.ClewY);
  if (f <= 0) return 0;
  if (f < 1) return x * std::sin(f * d.Twist);
  return d.GaffLength * memo::Sin(d.GaffAngle) * memo::Sin(d.Twist);
}

double GaffTwistDepth(const SailDesign& d, double x, double /*y*/) {
  // The throat has no twist, also when a gaff angle of 0 from a design file puts the peak there.
  if (x <= 0) return 0;
  const double f = Clamp01(x / d.PeakX);
  return d.GaffLength * memo::Sin(d.GaffAngle) * memo::Sin(d.Twist) * f;
}

double FootDepth(const SailDesign& d, double x) {
  const double depth = DepthAt(d, 0);
  double h = 0;
  const double L = LuffShapeAt(d, h);
  h = 0;
  const double K = LeechShapeAt(d, h);
  const double S = ProfileScale(L, K);
  const double u = Clamp01(x / d.ClewX);
  return depth * SectionProfile(L, K, S, u) * d.FootLength;
}

namespace {

// Where a chord end still has to go: onto the rounded luff, gaff or leech from e.x, e.y along the
// section (direction FootAngle); or nowhere, e being complete.
enum class EndStep { None, Luff, Gaff, Leech };

// A chord end up to its step onto a rounded edge.
EndStep StartLuffEnd(SailDesign& d, double x, double y, ChordEnd& e) {
  const double tanFoot = memo::Tan(d.FootAngle);
  const double y0 = y - tanFoot * x;
  e = {0, 0, 0, y0};
  if (y0 > 0 && y0 <= d.LuffLength) {
    e.x = 0;
    e.y = y0;
    return EndStep::Luff;
  }
  if (y0 > d.LuffLength) {
    // Crossing with the straight gaff line through the throat and the peak.
    e.x = (y0 - d.LuffLength) * d.PeakX / (d.PeakY - d.LuffLength - d.PeakX * tanFoot);
    e.y = tanFoot * e.x + y0;
    return EndStep::Gaff;
  }
  const double mid = FootRoundSearch(d, 0, x, y0);
  e.x = mid + tanFoot * y0;
  e.y = tanFoot * e.x + y0;
  e.z = FootDepth(d, mid);
  return EndStep::None;
}

// The same for the leech end. An end's twist is taken once it is on the rounded leech or gaff.
EndStep StartLeechEnd(SailDesign& d, double x, double y, ChordEnd& e) {
  const double tanFoot = memo::Tan(d.FootAngle);
  const double y0 = y - tanFoot * x;
  const double yc = (d.ClewX - x) * tanFoot + y;  // height of the section at the clew's abscissa
  const double la = d.LeechAngle;
  const double sinLA = memo::Sin(la), cosLA = memo::Cos(la);
  const double D = (yc - d.ClewY) * sinLA * memo::Tan(la - d.FootAngle) + (yc - d.ClewY) * cosLA;
  e = {0, 0, 0, D};
  if (D > 0) {
    e.x = d.ClewX - sinLA * D;
    e.y = cosLA * D + d.ClewY;
    return EndStep::Leech;
  }
  const double mid = FootRoundSearch(d, d.ClewX, x, y0);
  e.x = mid + tanFoot * y0;
  e.y = tanFoot * e.x + y0;
  e.z = FootDepth(d, mid);
  return EndStep::None;
}

// The depth at x, y from the two ends of its section.
double DepthFromEnds(const SailDesign& d, double x, double y, const ChordEnd& luff, const ChordEnd& leech) {
  const double y0 = luff.param;
  const double D = leech.param;

  double h;
  if (d.FootRound <= 0) {
    h = y0 / d.PeakY;
  } else {
    // Measured from the lowest point of the foot round.
    const double below = d.FootRound / memo::Cos(d.FootAngle);
    h = (below + y0) / (below + d.PeakY);
  }
  const double depth = DepthAt(d, h);

  double hLuff = y0 / d.PeakY;
  const double L = LuffShapeAt(d, hLuff);
  double hLeech = D / d.LeechLength;
  const double K = LeechShapeAt(d, hLeech);
  const double S = ProfileScale(L, K);

  const double chord =
      std::sqrt((leech.y - luff.y) * (leech.y - luff.y) + (leech.x - luff.x) * (leech.x - luff.x)) + 0.01;
  const double u = std::sqrt((y - luff.y) * (y - luff.y) + (x - luff.x) * (x - luff.x)) / chord;
  const double camber = depth * SectionProfile(L, K, S, u) * chord;
  return (leech.z - luff.z) * u + (luff.z + camber);
}

}  // namespace

ChordEnd ChordLuffEnd(SailDesign& d, double x, double y) {
  ChordEnd e;
  const EndStep step = StartLuffEnd(d, x, y, e);
  if (step == EndStep::Luff) {
    LuffEdgePoint(d, e.x, e.y, d.FootAngle);
  } else if (step == EndStep::Gaff) {
    GaffEdgePoint(d, e.x, e.y, d.FootAngle);
    e.z = GaffTwistDepth(d, e.x, e.y);
  }
  return e;
}

ChordEnd ChordLeechEnd(SailDesign& d, double x, double y) {
  ChordEnd e;
  if (StartLeechEnd(d, x, y, e) == EndStep::Leech) {
    LeechEdgePoint(d, e.x, e.y, d.FootAngle);
    e.z = LeechTwistDepth(d, e.x, e.y);
  }
  return e;
}

double SurfaceDepth(SailDesign& d, double x, double y) {
  const ChordEnd luff = ChordLuffEnd(d, x, y);
  const ChordEnd leech = ChordLeechEnd(d, x, y);
  return DepthFromEnds(d, x, y, luff, leech);
}

void SurfaceDepths(SailDesign& d, std::span<const double> x, std::span<const double> y, std::span<double> z) {
  constexpr std::size_t kBatch = 64;
  // The chord ends still to be put on each rounded edge, gathered for their steps together.
  struct Pending {
    std::array<ChordEnd*, kBatch> end;
    std::array<double, kBatch> x, y;
    std::size_t n = 0;
    void Add(ChordEnd& e) {
      end[n] = &e;
      x[n] = e.x;
      y[n] = e.y;
      ++n;
    }
    // The ends back from the edge routine, with the depth of their edge.
    void Finish(const SailDesign& d, double (*depth)(const SailDesign&, double, double)) {
      for (std::size_t q = 0; q < n; ++q) {
        end[q]->x = x[q];
        end[q]->y = y[q];
        if (depth) end[q]->z = depth(d, x[q], y[q]);
      }
    }
  };
  for (std::size_t first = 0; first < x.size(); first += kBatch) {
    const std::size_t n = std::min(x.size() - first, kBatch);
    std::array<ChordEnd, kBatch> luff, leech;
    Pending onLuff, onGaff, onLeech;
    for (std::size_t i = 0; i < n; ++i) {
      const EndStep step = StartLuffEnd(d, x[first + i], y[first + i], luff[i]);
      if (step == EndStep::Luff) onLuff.Add(luff[i]);
      if (step == EndStep::Gaff) onGaff.Add(luff[i]);
      if (StartLeechEnd(d, x[first + i], y[first + i], leech[i]) == EndStep::Leech) onLeech.Add(leech[i]);
    }
    LuffEdgePoints(d, {onLuff.x.data(), onLuff.n}, {onLuff.y.data(), onLuff.n}, d.FootAngle);
    GaffEdgePoints(d, {onGaff.x.data(), onGaff.n}, {onGaff.y.data(), onGaff.n}, d.FootAngle);
    LeechEdgePoints(d, {onLeech.x.data(), onLeech.n}, {onLeech.y.data(), onLeech.n}, d.FootAngle);
    onLuff.Finish(d, nullptr);
    onGaff.Finish(d, GaffTwistDepth);
    onLeech.Finish(d, LeechTwistDepth);
    for (std::size_t i = 0; i < n; ++i)
      z[first + i] = DepthFromEnds(d, x[first + i], y[first + i], luff[i], leech[i]);
  }
}

}  // namespace korvane::geometry
