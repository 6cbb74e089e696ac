// ComputeSail (derivation and the layout with all its fitting passes) per cut, on the default sail
// and on sails of about 35 and about 70 panels in each cut. Target: below 5 ms for 70 panels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_sails.h"
#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"

using namespace korvane::forms;

namespace {

using namespace korvane;

using bench::EnterSail;
using bench::QuietNotifier;

void BM_ComputeSail(benchmark::State& state) {
  const int cut = static_cast<int>(state.range(0));
  auto d = std::make_unique<SailDesign>();
  DimensionsForm form;
  QuietNotifier notifier;
  EnterSail(*d, form, notifier, cut, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    forms::ComputeSail(*d, form, notifier);
    benchmark::DoNotOptimize(d->PanelCount);
  }
  if (notifier.messages != 0) state.SkipWithError("the layout failed");
  state.counters["panels"] = d->PanelCount;
}
BENCHMARK(BM_ComputeSail)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 35, 70}})
    ->ArgNames({"cut", "panels"})
    ->Unit(benchmark::kMillisecond);

// A sail that runs out of lines in its cut, then the search for a cloth width that lays it out:
// up to some tens of trial layouts. Target: below 100 ms.
void BM_TooManyPanels(benchmark::State& state) {
  struct Typed {
    const char *luff, *foot, *diag, *gaff, *gaffAngle, *cloth;
  };
  const Typed sails[] = {
      {" 2000", " 2000", " 2600", " 20000", " 6", " 10"},    // cross cut, the peak 19 m up
      {" 3111", " 3419", " 5024", " 14066", " 12", " 153"},  // twist foot, a long gaff
      {" 3718", " 3128", " 2087", " 0", " 5", " 40"},        // vertical, the clew high up
  };
  const int cut = static_cast<int>(state.range(0));
  const Typed& t = sails[cut];
  auto entered = std::make_unique<SailDesign>();
  DimensionsForm entry;
  QuietNotifier notifier;
  NewSailDefaults(*entered);
  FillDimensionsDialog(*entered, entry);
  entry.Luff.text = t.luff;
  entry.Foot.text = t.foot;
  entry.Diag.text = t.diag;
  entry.Gaff.text = t.gaff;
  entry.GaffAngle.text = t.gaffAngle;
  entry.ClothWidth.text = t.cloth;
  SelectCut(*entered, entry, cut);
  RuleContext c{*entered, entry, notifier};
  ConfirmLuff(c);
  auto d = std::make_unique<SailDesign>();
  bool found = true;
  for (auto _ : state) {
    entered->CopyTo(*d);
    DimensionsForm form = entry;
    const LayoutOutcome outcome = forms::ComputeSail(*d, form, notifier);
    found = found && outcome.failed && outcome.suggestion.width.has_value();
    benchmark::DoNotOptimize(d->ClothWidth);
  }
  if (!found) state.SkipWithError("no width found, or the layout did not fail");
  state.counters["width"] = d->ClothWidth;
}
BENCHMARK(BM_TooManyPanels)->DenseRange(0, 2)->ArgName("cut")->Unit(benchmark::kMillisecond);

}  // namespace
