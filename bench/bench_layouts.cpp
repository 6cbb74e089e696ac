// ComputeSail (derivation and the layout with all its fitting passes) per cut, on the default sail
// and on the default sail cut from the narrowest cloth the rules accept (about 70 panels in the
// cross cuts). Target: below 5 ms for the default sail.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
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

void BM_ComputeSail(benchmark::State& state) {
  const int cut = static_cast<int>(state.range(0));
  const bool narrowCloth = state.range(1) != 0;
  auto d = std::make_unique<SailDesign>();
  DimensionsForm form;
  QuietNotifier notifier;
  NewSailDefaults(*d);
  FillDimensionsDialog(*d, form);
  if (narrowCloth) form.ClothWidth.text = " 116";
  SelectCut(*d, form, cut);
  RuleContext c{*d, form, notifier};
  ConfirmLuff(c);
  for (auto _ : state) {
    forms::ComputeSail(*d, form, notifier);
    benchmark::DoNotOptimize(d->PanelCount);
  }
  if (notifier.messages != 0) state.SkipWithError("the layout failed");
  state.counters["panels"] = d->PanelCount;
}
BENCHMARK(BM_ComputeSail)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"cut", "narrow"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
