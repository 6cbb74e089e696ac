// The radial cut: three sections of gores fanning from the corners.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "geometry/panel_check.h"
#include "geometry/seam_lines.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane::geometry {
namespace {

struct Sail {
  std::unique_ptr<SailDesign> record = std::make_unique<SailDesign>();
  SailDesign& d = *record;
  DimensionsForm form;
  RecordingNotifier notifier;
};

std::unique_ptr<Sail> RadialSail(const std::function<void(DimensionsForm&)>& type = {}) {
  auto s = std::make_unique<Sail>();
  NewSailDefaults(s->d);
  FillDimensionsDialog(s->d, s->form);
  if (type) type(s->form);
  SelectCut(s->d, s->form, 0);
  RuleContext c{s->d, s->form, s->notifier};
  ConfirmLuff(c);
  ComputeSail(s->d, s->form, s->notifier);
  s->d.CutType = kRadialCutName;
  LayoutRadialCut(s->d);
  return s;
}

TEST(RadialDebug, Dump) {
  auto s = RadialSail();
  SailDesign& d = s->d;
  std::printf("panels %d gores %d %d %d\n", d.PanelCount, d.RadialGores(0), d.RadialGores(1), d.RadialGores(2));
  for (int i = 0; i <= LastSeamLine(d); ++i) {
    std::printf("line %d: 0 (%.0f,%.0f) 5 (%.0f,%.0f) 20 (%.0f,%.0f,%.0f) 35 (%.0f,%.0f) 40 (%.0f,%.0f)\n", i, d.SurfX(i,0), d.SurfY(i,0), d.SurfX(i,5), d.SurfY(i,5), d.SurfX(i,20), d.SurfY(i,20), d.SurfZ(i,20), d.SurfX(i,35), d.SurfY(i,35), d.SurfX(i,40), d.SurfY(i,40));
  }
  for (const PanelProblem& p : CheckPanels(d)) std::printf("problem %d %s %g\n", p.panel, ProblemKindName(p.kind).c_str(), p.amount);
  for (int k = 0; k < d.PanelCount; ++k) std::printf("panel %d width %.1f\n", k, PanelCuttingWidth(d, k));
}

}  // namespace
}  // namespace korvane::geometry
