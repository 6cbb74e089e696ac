// The mould and the development on the default sail: the depth of one plan point, and the
// development of every panel of a sail-like grid (seams parallel to the foot, luff to leech).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/edges.h"
#include "geometry/mould.h"
#include "geometry/panel_development.h"

namespace {

using korvane::SailDesign;
namespace geo = korvane::geometry;

std::unique_ptr<SailDesign> DefaultSail() {
  auto d = std::make_unique<SailDesign>();
  korvane::NewSailDefaults(*d);
  geo::ComputeCorners(*d);
  d->CutType = "CROSSCUT";
  return d;
}

struct PlanPoint {
  double x, y;
};

// Plan point at fraction u of the seam with luff intercept y0, from the straight luff to the straight leech.
PlanPoint SeamPoint(const SailDesign& d, double y0, double u) {
  const double tanFoot = std::tan(d.FootAngle), la = d.LeechAngle;
  const double along = (y0 + tanFoot * d.ClewX - d.ClewY) / (std::cos(la) + tanFoot * std::sin(la));
  const double ex = d.ClewX - along * std::sin(la), ey = d.ClewY + along * std::cos(la);
  return {u * ex, y0 + u * (ey - y0)};
}

// Lines 0 .. panels between the foot and the throat, laid out as the layouts lay theirs.
void BuildGrid(SailDesign& d, int panels) {
  const auto set = [&](int i, int j, double y0, double u) {
    const PlanPoint p = SeamPoint(d, y0, u);
    d.SurfX(i, j) = p.x;
    d.SurfY(i, j) = p.y;
    d.SurfZ(i, j) = geo::SurfaceDepth(d, p.x, p.y);
  };
  for (int i = 0; i <= panels; ++i) {
    const double y0 = d.LuffLength * i / panels, previous = d.LuffLength * (i - 1) / panels;
    for (int j = 5; j <= 35; ++j) set(i, j, y0, (j - 5) / 30.0);
    for (int j = 0; j <= 4; ++j) set(i, j, i == 0 ? y0 : previous + (y0 - previous) * (j + 1) / 6, 0);
    for (int m = 1; m <= 5; ++m) set(i, 35 + m, i == 0 ? y0 : y0 - (y0 - previous) * m / 6, 1);
  }
  d.PanelCount = static_cast<korvane::int16>(panels);
}

// One seam's worth of points across the sail, as a layout asks for them.
void BM_SurfaceDepth(benchmark::State& state) {
  auto d = DefaultSail();
  std::vector<PlanPoint> points;
  for (const double y0 : {-60.0, 900.0, 2500.0, 4200.0}) {
    for (int j = 6; j <= 34; ++j) points.push_back(SeamPoint(*d, y0, (j - 5) / 30.0));
  }
  for (auto _ : state) {
    for (const PlanPoint& p : points) benchmark::DoNotOptimize(geo::SurfaceDepth(*d, p.x, p.y));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(points.size()));
}
BENCHMARK(BM_SurfaceDepth)->Unit(benchmark::kMicrosecond);

// Every panel of the grid in ascending order, as a layout pass does.
void BM_DevelopPanels(benchmark::State& state) {
  auto d = DefaultSail();
  const int panels = static_cast<int>(state.range(0));
  BuildGrid(*d, panels);
  for (auto _ : state) {
    for (int k = 0; k < panels; ++k) {
      geo::DevelopPanel(*d, k);
    }
    benchmark::DoNotOptimize(d->UpperLineY(0, 20));
  }
  state.SetItemsProcessed(state.iterations() * panels);
}
BENCHMARK(BM_DevelopPanels)->Arg(7)->Arg(70)->Unit(benchmark::kMicrosecond);

}  // namespace
