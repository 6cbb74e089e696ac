// Redrawing the drawing window's picture on the Qt canvas (the backing image of the window as
// loaded) for the default sail cut from the narrowest cloth the rules accept, about 70 panels:
// the activation's seam view, the developed panels, the redraw after a zoom with the panels
// shown, and what a confirmed box of the dimensions dialog costs: the sail laid out again and the
// drawing following it, with and without the lengths and panel numbers. Target: below 16 ms, one
// frame.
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

// A box confirmed in the dimensions dialog: the derivation and the layout from the boxes, then the
// drawing window refitted and redrawn in its seam view (DrawingWindow::FollowLayout).
void LiveRelayoutAndRedraw(benchmark::State& state, bool measures) {
  Sail s;
  s.view.ShowMeasures = measures;
  for (auto _ : state) {
    const LayoutOutcome outcome = ComputeSailQuietly(*s.d, s.form);
    if (outcome.failed) state.SkipWithError("the sail did not lay out");
    view::OnActivate(*s.d, s.canvas, s.view);
    s.canvas.Refresh();
    benchmark::DoNotOptimize(s.canvas.Image().constBits());
  }
  state.counters["panels"] = s.d->PanelCount;
}

void BM_LiveRelayoutAndRedraw(benchmark::State& state) {
  LiveRelayoutAndRedraw(state, false);
}
BENCHMARK(BM_LiveRelayoutAndRedraw)->Unit(benchmark::kMillisecond);

void BM_LiveRelayoutAndRedrawWithMeasures(benchmark::State& state) {
  LiveRelayoutAndRedraw(state, true);
}
BENCHMARK(BM_LiveRelayoutAndRedrawWithMeasures)->Unit(benchmark::kMillisecond);

// The flat drawing with the lengths and panel numbers of the 70 panels, as the View item shows it.
void BM_FlatDrawingWithMeasures(benchmark::State& state) {
  Sail s;
  s.view.ShowMeasures = true;
  for (auto _ : state) {
    view::Legende1(*s.d, s.canvas, s.view);
    benchmark::DoNotOptimize(s.canvas.Image().constBits());
  }
  state.counters["panels"] = s.d->PanelCount;
}
BENCHMARK(BM_FlatDrawingWithMeasures)->Unit(benchmark::kMillisecond);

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
