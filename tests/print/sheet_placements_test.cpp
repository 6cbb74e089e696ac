// Where every text of the sail drawing and of the panel sheets lands, for the default sail and for
// sails of about 70 panels in each cut (where labels crowd and most of them are moved to a free
// place): the same places as ever, to the tenth of a twip. A change that moves a label, such as a
// faster search for free places that answers one question differently, shows here as the first
// text that moved.
//
// When a change of the placement is intended, regenerate the lists on purpose and review the diff:
//     KORVANE_UPDATE_GOLDEN=1 build/test/tests/print_tests --gtest_filter='*SheetPlacements*'
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"
#include "platform/headless/recording_print_surface.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"

using namespace korvane::forms;

namespace korvane::print {
namespace {

// A sail as typed into the dimensions dialog; nullptr keeps the default value.
struct Typed {
  const char* name;
  int cut;
  const char* cloth;
  const char *luff = nullptr, *foot = nullptr, *diag = nullptr, *gaff = nullptr;
};

std::unique_ptr<SailDesign> Sail(const Typed& t) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = "NEWSAIL";
  d->Language = 1;
  d->ViewMode = 1;
  DimensionsForm form;
  RecordingNotifier notifier;
  FillDimensionsDialog(*d, form);
  if (t.luff != nullptr) form.Luff.text = t.luff;
  if (t.foot != nullptr) form.Foot.text = t.foot;
  if (t.diag != nullptr) form.Diag.text = t.diag;
  if (t.gaff != nullptr) form.Gaff.text = t.gaff;
  if (t.cloth != nullptr) form.ClothWidth.text = t.cloth;
  RuleContext rules{*d, form, notifier};
  ConfirmLuff(rules);
  SelectCut(*d, form, t.cut);
  forms::ComputeSail(*d, form, notifier);
  return d;
}

// One line a text: its page, its top-left corner and the text.
std::string Placements(const RecordingPrintSurface& p) {
  std::string out;
  char line[64];
  for (const auto& c : p.Of(RecordingPrintSurface::Op::Text)) {
    if (c.text.empty()) continue;
    std::snprintf(line, sizeof line, "%d %.1f %.1f ", c.page, c.x1, c.y1);
    out += line + c.text + "\n";
  }
  return out;
}

class SheetPlacements : public ::testing::TestWithParam<Typed> {};

TEST_P(SheetPlacements, AsEver) {
  const Typed& t = GetParam();
  auto d = Sail(t);
  RecordingPrintSurface drawing, panels;
  PrintSailDrawing(*d, drawing);
  PrintPanelSheets(*d, panels);
  output::testing::ExpectGolden("drawing:\n" + Placements(drawing) + "panels:\n" + Placements(panels),
                                std::string("sheets/") + t.name + ".txt");
}

INSTANTIATE_TEST_SUITE_P(
    Sails, SheetPlacements,
    ::testing::Values(Typed{"default_twistfoot", 1, nullptr}, Typed{"crosscut_66_panels", 0, " 116"},
                      Typed{"twistfoot_67_panels", 1, " 116"},
                      Typed{"vertical_gaff_66_panels", 2, " 122", " 5000", " 7000", " 6100", " 4000"}),
    [](const ::testing::TestParamInfo<Typed>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace korvane::print
