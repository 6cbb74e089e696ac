// The cloth plan: the panels' cutting outlines nested on the roll, on the default sail in each cut
// and on sails of about 70 panels in each cut. Target: well below a second for 70 panels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_sails.h"
#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/cloth_plan.h"
#include "geometry/layouts.h"

using namespace korvane::forms;

namespace {

using namespace korvane;

using bench::EnterSail;
using bench::QuietNotifier;

void BM_PlanCloth(benchmark::State& state) {
  const int cut = static_cast<int>(state.range(0));
  auto d = std::make_unique<SailDesign>();
  DimensionsForm form;
  QuietNotifier notifier;
  EnterSail(*d, form, notifier, cut, static_cast<int>(state.range(1)));
  forms::ComputeSail(*d, form, notifier);
  geometry::ClothPlan plan;
  for (auto _ : state) {
    plan = geometry::PlanCloth(*d);
    benchmark::DoNotOptimize(plan.rollLength);
  }
  if (notifier.messages != 0) state.SkipWithError("the layout failed");
  state.counters["panels"] = d->PanelCount;
  state.counters["roll_mm"] = plan.rollLength;
  state.counters["yield"] = plan.yield;
}
BENCHMARK(BM_PlanCloth)
    ->ArgsProduct({{0, 1, 2}, {0, 70}})
    ->ArgNames({"cut", "panels"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
