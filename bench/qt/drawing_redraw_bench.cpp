// Redrawing the drawing window's picture on the Qt canvas (the backing image of the window as
// loaded) for the default sail cut from the narrowest cloth the rules accept, about 70 panels:
// the activation's seam view, the developed panels, and the redraw after a zoom with the panels
// shown. Target: below 16 ms, one frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <string>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "platform/qt/canvas_qt.h"
#include "view/drawing_view.h"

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

struct Sail {
  Sail() : d(std::make_unique<SailDesign>()), canvas(453, 427) {
    NewSailDefaults(*d);
    FillDimensionsDialog(*d, form);
    form.ClothWidth.text = " 116";
    RuleContext c{*d, form, notifier};
    ConfirmLuff(c);
    forms::ComputeSail(*d, form, notifier);
    d->ViewMode = 1;
    view::ApplyResizeScale(canvas);
  }
  std::unique_ptr<SailDesign> d;
  DimensionsForm form;
  QuietNotifier notifier;
  CanvasQt canvas;
  view::DrawingView view;
};

void BM_ActivationRedraw(benchmark::State& state) {
  Sail s;
  for (auto _ : state) {
    view::OnActivate(*s.d, s.canvas, s.view);
    benchmark::DoNotOptimize(s.canvas.Image().constBits());
  }
  state.counters["panels"] = s.d->PanelCount;
}
BENCHMARK(BM_ActivationRedraw)->Unit(benchmark::kMillisecond);

void BM_DevelopButton(benchmark::State& state) {
  Sail s;
  for (auto _ : state) {
    s.canvas.Clear();
    view::Developing(*s.d, s.canvas);
    benchmark::DoNotOptimize(s.canvas.Image().constBits());
  }
  state.counters["panels"] = s.d->PanelCount;
}
BENCHMARK(BM_DevelopButton)->Unit(benchmark::kMillisecond);

void BM_RedrawAfterZoomWithPanels(benchmark::State& state) {
  Sail s;
  s.d->PanelsDeveloped = true;
  for (auto _ : state) {
    view::CommonRedraw(*s.d, s.canvas, s.view);
    benchmark::DoNotOptimize(s.canvas.Image().constBits());
  }
  state.counters["panels"] = s.d->PanelCount;
}
BENCHMARK(BM_RedrawAfterZoomWithPanels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the captions
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
