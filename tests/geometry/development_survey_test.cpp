// Generated sails of every kind laid out in the three cuts, each developed panel measured against
// its own strip of the 3D grid: every side the development lays keeps its 3D length, the panel lies
// the right way up on its chord, its outline does not cross itself where the strip does not, and
// the developed area is the strip's area on the surface. A fixed seed and few designs, so that the
// sanitizer build runs it in seconds; KORVANE_SURVEY_DESIGNS=n lays out more (another seed with
// KORVANE_SURVEY_SEED=s) and prints the survey's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "geometry/panel_check.h"
#include "geometry/panel_development.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane::geometry {
namespace {

// mt19937_64 is the same sequence with every library; the doubles are made from it here, not by a
// library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : g_(seed) {}
  double Uniform(double a, double b) { return a + (b - a) * static_cast<double>(g_() >> 11) * 0x1.0p-53; }
  double LogUniform(double a, double b) { return std::exp(Uniform(std::log(a), std::log(b))); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

 private:
  std::mt19937_64 g_;
};

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  return std::strtoull(v, nullptr, 10);
}

// A sail as typed into the dimensions dialog (mm and degrees), with its mould.
struct SurveySail {
  double luff, foot, diag, gaff, gaffAngle, rake, twist;
  double luffRound, luffRoundPos, leechRound, leechRoundPos, footRound, gaffRound;
  double depth[3];
  double cloth, seam;
  double luffShape[3], leechShape[3], depthPos;
};

// Three- and four-sided sails with luffs of 1 to 18 m, cloth from a fiftieth of the diagonal (the
// narrowest the rules accept: 40 mm and below on the small sails) to nearly a third of it (metres
// on the large ones), rounds, depths and twists as sailmakers use them.
SurveySail RandomSail(Random& r) {
  SurveySail s{};
  s.luff = r.LogUniform(1000, 18000);
  s.foot = s.luff * r.LogUniform(0.2, 1.6);
  s.diag = std::hypot(s.luff, s.foot) * r.Uniform(0.85, 1.1);
  s.diag = std::clamp(s.diag, 1.05 * std::fabs(s.luff - s.foot), 0.95 * (s.luff + s.foot));
  const bool threeSided = r.Chance(0.4);
  s.gaff = threeSided ? 0 : s.foot * r.Uniform(0.2, 1.1);
  s.gaffAngle = r.Uniform(10, 75);
  s.rake = r.Uniform(-5, 15);
  s.twist = r.Uniform(0, 25);
  s.luffRound = s.luff * r.Uniform(0, 0.03);
  s.luffRoundPos = r.Uniform(35, 65);
  s.leechRound = s.luff * r.Uniform(-0.02, 0.06);
  s.leechRoundPos = r.Uniform(35, 65);
  s.footRound = s.foot * r.Uniform(0, 0.06);
  s.gaffRound = s.gaff * r.Uniform(0, 0.05);
  s.depth[0] = r.Uniform(0, 8);
  s.depth[1] = r.Uniform(4, 16);
  s.depth[2] = r.Uniform(0, 10);
  s.cloth = s.diag * r.LogUniform(1.0 / 50, 0.3);
  s.seam = s.cloth * r.LogUniform(0.01, 0.1);
  s.luffShape[0] = 0;
  s.leechShape[0] = 0;
  for (int i = 1; i <= 2; ++i) {
    s.luffShape[i] = r.Uniform(0.5, 8);
    s.leechShape[i] = r.Uniform(0.02, 0.16);
  }
  s.depthPos = std::floor(r.Uniform(2, 9));
  return s;
}

std::string Describe(const SurveySail& s) {
  char text[400];
  std::snprintf(text, sizeof text,
                "luff %.0f foot %.0f diag %.0f gaff %.0f angle %.0f rake %.0f twist %.0f rounds %.0f/%.0f "
                "%.0f/%.0f %.0f %.0f depths %.0f %.0f %.0f cloth %.0f seam %.0f shapes %g %g %g %g pos %g",
                s.luff, s.foot, s.diag, s.gaff, s.gaffAngle, s.rake, s.twist, s.luffRound, s.luffRoundPos,
                s.leechRound, s.leechRoundPos, s.footRound, s.gaffRound, s.depth[0], s.depth[1], s.depth[2],
                s.cloth, s.seam, s.luffShape[1], s.luffShape[2], s.leechShape[1], s.leechShape[2],
                s.depthPos);
  return text;
}

// The sail typed into the dialog's boxes, the cut chosen and the dialog left.
std::unique_ptr<SailDesign> LaidOut(const SurveySail& s, int cut) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  for (int i = 0; i <= 2; ++i) {
    d->LuffShape(i) = s.luffShape[i];
    d->LeechShape(i) = s.leechShape[i];
  }
  d->DepthPos = s.depthPos;
  DimensionsForm f;
  RecordingNotifier notifier;
  d->ViewMode = 1;
  FillDimensionsDialog(*d, f);
  const auto text = [](double v) { return NumberText(std::floor(v)); };
  f.Luff.text = text(s.luff);
  f.Foot.text = text(s.foot);
  f.Diag.text = text(s.diag);
  f.Gaff.text = text(s.gaff);
  f.GaffAngle.text = text(s.gaffAngle);
  f.LuffRake.text = text(s.rake);
  f.Twist.text = text(s.twist);
  f.LuffRond.text = text(s.luffRound);
  f.LuffRondPos.text = text(s.luffRoundPos);
  f.LeechRond.text = text(s.leechRound);
  f.LeechRondPos.text = text(s.leechRoundPos);
  f.FootRond.text = text(s.footRound);
  f.GaffRond.text = text(s.gaffRound);
  for (int i = 0; i <= 2; ++i) f.SDepth(i).text = text(s.depth[i]);
  f.ClothWidth.text = text(s.cloth);
  f.SeamWidth.text = text(s.seam);
  SelectCut(*d, f, cut);
  RuleContext rules{*d, f, notifier};
  ConfirmLuff(rules);
  ComputeSail(*d, f, notifier);
  return d;
}

struct Flat {
  double x, y;
};
struct Vec3 {
  double x, y, z;
};

Vec3 Grid(const SailDesign& d, int i, int j) {
  return {d.SurfX(i, j), d.SurfY(i, j), d.SurfZ(i, j)};
}
double Dist(Vec3 a, Vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
double Dist(Flat a, Flat b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
bool SamePlan(Vec3 a, Vec3 b) {
  return a.x == b.x && a.y == b.y;
}
double TriangleArea(Vec3 a, Vec3 b, Vec3 c) {
  const double ax = b.x - a.x, ay = b.y - a.y, az = b.z - a.z;
  const double bx = c.x - a.x, by = c.y - a.y, bz = c.z - a.z;
  return std::sqrt(std::pow(ay * bz - az * by, 2) + std::pow(az * bx - ax * bz, 2) +
                   std::pow(ax * by - ay * bx, 2)) /
         2;
}

// Whether segments ab and cd cross at a point inside both (touching and overlapping do not count).
bool Cross(Flat a, Flat b, Flat c, Flat d) {
  const auto side = [](Flat p, Flat q, Flat r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Pairs of segments of the closed outline that cross; a point repeated is one vertex.
int Crossings(std::vector<Flat> outline) {
  outline.erase(
      std::unique(outline.begin(), outline.end(), [](Flat a, Flat b) { return a.x == b.x && a.y == b.y; }),
      outline.end());
  const std::size_t n = outline.size();
  int crossings = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing segment
      if (Cross(outline[i], outline[i + 1], outline[j], outline[(j + 1) % n])) ++crossings;
    }
  }
  return crossings;
}

double Shoelace(const std::vector<Flat>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Flat a = outline[i], b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

double Perimeter(const std::vector<Flat>& outline) {
  double length = 0;
  for (std::size_t i = 0; i < outline.size(); ++i)
    length += Dist(outline[i], outline[(i + 1) % outline.size()]);
  return length;
}

// How far a developed length may differ from its 3D length, mm: a tenth of the tenth of a
// millimetre the cutting files are written in. The development keeps its sides to 1e-10 mm (1e-5 mm
// on strips without width), and a triangle laid on the wrong side of its rung misses by about the
// rung's length.
constexpr double kLengthKept = 0.01;

// Panel k and its strip of the grid, the outline taken as the development lays it: lower line
// 5..35, upper line 40..0 (start part 0..5, seam 5..35, end part 35..40).
struct PanelFigures {
  bool lengthsKept = true;            // every side the development lays, within kLengthKept
  bool upright = true;                // the chord the panel is turned onto runs forward along X
  int crossings = 0;                  // pairs of segments of the developed outline that cross
  bool backwards = false;             // X running back along the developed lower or upper line 5..35
  int planCrossings = 0;              // crossings of the same outline in plan, as the layout laid it
  bool planBackwards = false;         // a line of the strip running back along its own chord in plan
  double width = 0;                   // mean width of the strip on the surface: seam area over seam length
  double developed = 0, surface = 0;  // signed developed area and 3D area of the outline
  double seamDeveloped = 0, seamSurface = 0;  // the same for the seam part alone (rungs 6 to 35)
  double seamPerimeter = 0;                   // length of the developed seam outline
};

// Panel k developed once more (every panel below it already developed in this round, so that the
// record ends as the layout left it), read from the development's own arrays before its lower edge
// is straightened.
PanelFigures Measure(SailDesign& d, int k) {
  DevelopPanel(d, k);
  const auto P = [&](int j) { return Grid(d, k, j); };      // lower line
  const auto Q = [&](int j) { return Grid(d, k + 1, j); };  // upper line
  const auto L = [&](int j) { return Flat{d.WorkLowerX(j), d.WorkLowerY(j)}; };
  const auto U = [&](int j) { return Flat{d.WorkUpperX(j), d.WorkUpperY(j)}; };
  PanelFigures p;

  // The sides of every triangle the development lays: rungs, diagonals and steps of the seam, the
  // start part from rung 6 and the end part from rung 34. A point repeating the plan position of
  // the one it follows is copied, not laid, and has no sides of its own.
  const auto keep = [&](Flat a, Flat b, Vec3 pa, Vec3 pb) {
    if (!(std::fabs(Dist(a, b) - Dist(pa, pb)) <= kLengthKept)) p.lengthsKept = false;
  };
  keep(U(6), L(6), Q(6), P(6));
  for (int j = 6; j <= 34; ++j) {
    if (!SamePlan(Q(j + 1), Q(j))) {
      keep(U(j + 1), U(j), Q(j + 1), Q(j));
      keep(U(j + 1), L(j), Q(j + 1), P(j));
    }
    if (!SamePlan(P(j + 1), P(j))) {
      keep(L(j + 1), L(j), P(j + 1), P(j));
      keep(L(j + 1), U(j + 1), P(j + 1), Q(j + 1));
    }
  }
  for (int j = 0; j <= 5; ++j) {
    if (SamePlan(Q(j), Q(6))) continue;
    keep(U(j), L(6), Q(j), P(6));
    keep(U(j), U(6), Q(j), Q(6));
  }
  if (!SamePlan(P(5), P(6))) {
    keep(L(5), L(6), P(5), P(6));
    keep(L(5), U(6), P(5), Q(6));
  }
  for (int j = 36; j <= 40; ++j) {
    if (SamePlan(Q(j), Q(35))) continue;
    keep(U(j), L(34), Q(j), P(34));
    keep(U(j), U(34), Q(j), Q(34));
  }
  // Panel 0 is turned onto the chord of its upper line, the others onto that of their lower line.
  p.upright = k == 0 ? U(35).x >= U(5).x : L(35).x >= L(5).x;

  std::vector<Flat> outline, plan;
  for (int j = 5; j <= 35; ++j) {
    outline.push_back(L(j));
    plan.push_back({P(j).x, P(j).y});
  }
  for (int j = 40; j >= 0; --j) {
    outline.push_back(U(j));
    plan.push_back({Q(j).x, Q(j).y});
  }
  p.crossings = Crossings(outline);
  p.planCrossings = Crossings(plan);
  constexpr double kBack = 1e-6;  // mm; repeated points develop onto each other
  for (int j = 5; j < 35; ++j) {
    if (L(j + 1).x < L(j).x - kBack || U(j + 1).x < U(j).x - kBack) p.backwards = true;
  }
  for (const int i : {k, k + 1}) {
    const Vec3 a = Grid(d, i, 5), b = Grid(d, i, 35);
    const double cx = b.x - a.x, cy = b.y - a.y;
    for (int j = 5; j < 35; ++j) {
      const Vec3 s = Grid(d, i, j), e = Grid(d, i, j + 1);
      if ((e.x - s.x) * cx + (e.y - s.y) * cy < -kBack * std::hypot(cx, cy)) p.planBackwards = true;
    }
  }

  // The seam in the triangles the development lays; the short edges fanned from the rung each is
  // laid from, the start part from lower point 6 and the end part from lower point 34.
  std::vector<Flat> seam;
  for (int j = 6; j <= 35; ++j) seam.push_back(L(j));
  for (int j = 35; j >= 6; --j) seam.push_back(U(j));
  p.seamDeveloped = Shoelace(seam);
  p.seamPerimeter = Perimeter(seam);
  for (int j = 6; j <= 34; ++j)
    p.seamSurface += TriangleArea(P(j), Q(j), Q(j + 1)) + TriangleArea(P(j), Q(j + 1), P(j + 1));
  double seamLength = 0;
  for (int j = 6; j <= 34; ++j) seamLength += (Dist(P(j), P(j + 1)) + Dist(Q(j), Q(j + 1))) / 2;
  p.width = seamLength > 0 ? p.seamSurface / seamLength : 0;
  p.developed = Shoelace(outline);
  p.surface = p.seamSurface - TriangleArea(P(34), Q(35), P(35));
  for (int j = 0; j <= 5; ++j) p.surface += TriangleArea(P(6), Q(j + 1), Q(j));
  p.surface += TriangleArea(P(6), Q(0), P(5));
  for (int j = 35; j <= 39; ++j) p.surface += TriangleArea(P(34), Q(j), Q(j + 1));
  p.surface += TriangleArea(P(34), Q(40), P(35));
  return p;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

const char* const kCutNames[] = {"cross cut", "twist foot", "vertical cut"};

// What the survey counts, per cut.
struct Tally {
  int layouts = 0, tooManyPanels = 0, panels = 0;
  int folded = 0, foldedSails = 0;  // outline crossing itself or X running back along a line
  int foldedInPlan = 0;             // ... of which the strip already crosses or runs back in plan
  int foldedCollapsed = 0;          // ... or has no width (seams laid onto one line)
  int lengthsLost = 0, upsideDown = 0;
  std::vector<double> panelRatio, sailRatio, sailSizeRatio;  // developed over 3D area
  int problems[3] = {0, 0, 0};                               // the panel check's, by kind
  int sailsWithProblems = 0;
  int widestPointOver = 0;  // panels whose cutting line's widest point is over the cloth
};

void Print(const Tally& t, const char* cut) {
  std::printf(
      "%s: %d layouts (%d too many panels), %d panels\n"
      "  folded %d panels in %d sails: %d folded in plan already, %d without width, %d other\n"
      "  lengths lost in %d panels, upside down %d\n"
      "  developed/3D area per panel min %.4f median %.6f max %.4f\n"
      "  per sail min %.4f median %.6f max %.4f; outline areas taken as positive min %.4f max %.4f\n",
      cut, t.layouts, t.tooManyPanels, t.panels, t.folded, t.foldedSails, t.foldedInPlan, t.foldedCollapsed,
      t.folded - t.foldedInPlan - t.foldedCollapsed, t.lengthsLost, t.upsideDown, Quantile(t.panelRatio, 0),
      Quantile(t.panelRatio, 0.5), Quantile(t.panelRatio, 1), Quantile(t.sailRatio, 0),
      Quantile(t.sailRatio, 0.5), Quantile(t.sailRatio, 1), Quantile(t.sailSizeRatio, 0),
      Quantile(t.sailSizeRatio, 1));
  std::printf(
      "  panel check: %d sails with problems; width %d, crossing %d, area %d panels (the widest point of the "
      "cutting line over the cloth: %d panels)\n",
      t.sailsWithProblems, t.problems[0], t.problems[1], t.problems[2], t.widestPointOver);
}

TEST(DevelopmentSurvey, GeneratedSailsDevelopUnfoldedWithTheirSurfaceArea) {
  const std::uint64_t seed = EnvNumber("KORVANE_SURVEY_SEED", 1320);
  const bool figures = std::getenv("KORVANE_SURVEY_DESIGNS") != nullptr;
  const std::uint64_t count = EnvNumber("KORVANE_SURVEY_DESIGNS", 40);
  Random r(seed);
  Tally tally[3];
  int reported = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    const SurveySail sail = RandomSail(r);
    for (int cut = 0; cut <= 2; ++cut) {
      auto d = LaidOut(sail, cut);
      Tally& t = tally[cut];
      ++t.layouts;
      if (d->PanelCount == 0) {
        ++t.tooManyPanels;
        continue;
      }
      const std::vector<PanelProblem> problems = CheckPanels(*d);
      for (const PanelProblem& q : problems) ++t.problems[static_cast<int>(q.kind)];
      t.sailsWithProblems += problems.empty() ? 0 : 1;
      for (int k = 0; k < d->PanelCount; ++k)
        t.widestPointOver += PanelCuttingWidth(*d, k) > d->ClothWidth ? 1 : 0;
      double developed = 0, size = 0, surface = 0;
      int folded = 0;
      for (int k = 0; k < d->PanelCount; ++k) {
        const PanelFigures p = Measure(*d, k);
        ++t.panels;
        const bool fold = p.crossings > 0 || p.backwards;
        folded += fold ? 1 : 0;
        const bool inPlan = p.planCrossings > 0 || p.planBackwards;
        t.foldedInPlan += fold && inPlan ? 1 : 0;
        t.foldedCollapsed += fold && !inPlan && p.width <= 0.1 ? 1 : 0;
        t.lengthsLost += p.lengthsKept ? 0 : 1;
        t.upsideDown += p.upright ? 0 : 1;
        if (p.surface > 0) t.panelRatio.push_back(p.developed / p.surface);
        developed += p.developed;
        size += std::fabs(p.developed);
        surface += p.surface;

        std::string faults;
        if (!p.lengthsKept) faults += " lengths not kept;";
        if (!p.upright) faults += " upside down;";
        // The development may not fold a strip the layout laid sound. A strip already crossing
        // itself in plan, or without width (seams laid onto one line: narrower on average than
        // the 0.1 mm of the files), cannot come out clean, and is only counted.
        if (p.crossings > 0 && p.planCrossings == 0 && p.width > 0.1) faults += " outline crosses itself;";
        // The seam is laid in triangles of its own lengths, so it has their area to within a
        // line's width along its outline.
        if (!(std::fabs(p.seamDeveloped - p.seamSurface) <=
              1e-9 * p.seamSurface + kLengthKept * p.seamPerimeter))
          faults += " seam area " + std::to_string(p.seamDeveloped) + " against " +
                    std::to_string(p.seamSurface) + ";";
        if (!faults.empty() && reported++ < 8) {
          ADD_FAILURE() << "design " << n << " of seed " << seed << ", " << kCutNames[cut] << ", panel " << k
                        << " of " << d->PanelCount << ":" << faults << "\n  " << Describe(sail);
        }
      }
      t.folded += folded;
      t.foldedSails += folded > 0 ? 1 : 0;
      t.sailRatio.push_back(developed / surface);
      t.sailSizeRatio.push_back(size / surface);
      // The short edges are laid from one rung each, not in the seam's chain of triangles, so on a
      // twisted corner they cannot keep their distances to the rest of the panel too: on their own
      // a few per cent of a corner panel, a few tenths of a per cent of a sail (0.7 % at most over
      // thousands of generated sails). A folded panel takes the sail far beyond.
      EXPECT_NEAR(developed / surface, 1, 0.01)
          << "design " << n << " of seed " << seed << ", " << kCutNames[cut] << "\n  " << Describe(sail);
    }
  }
  if (figures) {
    for (int cut = 0; cut <= 2; ++cut) Print(tally[cut], kCutNames[cut]);
  }
}

}  // namespace
}  // namespace korvane::geometry
