// The cloth plan: the panels' cutting outlines nested on the roll, on the default sail in each cut
// and on sails of about 70 panels in each cut. Target: well below a second for 70 panels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/cloth_plan.h"
#include "geometry/layouts.h"

using namespace korvane::forms;

namespace {

using namespace korvane;

class QuietNotifier final : public Notifier {
 public:
  void MessageBox(const std::string&, const std::string&) override { ++messages; }
  void Beep() override {}
  void SetPointer(WindowId, Pointer) override {}
  int messages = 0;
};

// The sails, as bench_layouts lays them: 0 the default sail; 70 the cross cuts on 116 mm cloth
// (66 and 67 panels) and a sail with a long foot and a high clew on 95 mm in the vertical cut
// (69 panels).
struct BenchSail {
  const char *luff, *foot, *diag, *cloth;  // as typed; null keeps the default sail's
};
BenchSail SailFor(int cut, int panels) {
  if (panels == 0) return {nullptr, nullptr, nullptr, nullptr};
  if (cut == 2) return {" 4550", " 6000", " 2600", " 95"};
  return {nullptr, nullptr, nullptr, " 116"};
}

void BM_PlanCloth(benchmark::State& state) {
  const int cut = static_cast<int>(state.range(0));
  const BenchSail sail = SailFor(cut, static_cast<int>(state.range(1)));
  auto d = std::make_unique<SailDesign>();
  DimensionsForm form;
  QuietNotifier notifier;
  NewSailDefaults(*d);
  FillDimensionsDialog(*d, form);
  if (sail.luff) form.Luff.text = sail.luff;
  if (sail.foot) form.Foot.text = sail.foot;
  if (sail.diag) form.Diag.text = sail.diag;
  if (sail.cloth) form.ClothWidth.text = sail.cloth;
  SelectCut(*d, form, cut);
  RuleContext c{*d, form, notifier};
  ConfirmLuff(c);
  forms::ComputeSail(*d, form, notifier);
  d->PanelsDeveloped = true;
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
