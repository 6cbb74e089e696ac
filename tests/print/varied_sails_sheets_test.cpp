// The sheets of sails unlike the default one (tall and narrow, small, three-sided, narrow cloth)
// read cleanly too: every mark on the page, no text under a line or another text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "platform/headless/recording_notifier.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
#include "print/sheet_checks.h"

using namespace korvane::forms;

namespace korvane::print {
namespace {

// One sail to print: its four lengths, the cloth width and the cut number passed to SelectCut. The
// three-sided sails have a gaff of 0.
struct Variant {
  const char* name;
  double luff, foot, diag, gaff;
  int cloth;
  int cut;
};

class VariedSails : public ::testing::TestWithParam<Variant> {};

TEST_P(VariedSails, SheetsReadCleanly) {
  const Variant& v = GetParam();
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  // The dimensions go into the design before FillDimensionsDialog, so the form starts from them
  // and not from the defaults. ComputeSail comes last because it needs the confirmed luff and the
  // chosen cut.
  d->SailName = "VARIANT";
  d->Language = 1;
  d->LuffLength = v.luff;
  d->FootLength = v.foot;
  d->DiagLength = v.diag;
  d->GaffLength = v.gaff;
  d->ClothWidth = static_cast<int16>(v.cloth);
  DimensionsForm form;
  RecordingNotifier notifier;
  d->ViewMode = 1;
  FillDimensionsDialog(*d, form);
  RuleContext rules{*d, form, notifier};
  ConfirmLuff(rules);
  SelectCut(*d, form, v.cut);
  forms::ComputeSail(*d, form, notifier);
  // A sail of one panel gets no number on the drawing, so the text count checked below holds only
  // from two panels up.
  ASSERT_GT(d->PanelCount, 1);
  {
    RecordingPrintSurface p;
    PrintSailDrawing(*d, p);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "drawing: " << problem;
    // Every panel number stands in its own panel, or off the sail, never in another panel.
    const PagePlacement fit = PageFit(*d, p);
    // Page y grows downwards while the sail's y grows upwards, hence the minus before s in the y
    // terms below.
    const double ox = fit.originX, oy = fit.originY, s = fit.s;
    // The outline runs along seam n - 1 from point 0 to 40 and back along seam n, 82 points in
    // all. A point is inside when a ray from it towards greater x crosses that ring an odd number
    // of times.
    auto inside = [&](int n, double x, double y) {  // panel n between seam lines n - 1 and n
      std::vector<std::pair<double, double>> poly;
      for (int j = 0; j <= 40; ++j)
        poly.emplace_back(ox + s * d->SurfX(n - 1, j), oy - s * d->SurfY(n - 1, j));
      for (int j = 40; j >= 0; --j) poly.emplace_back(ox + s * d->SurfX(n, j), oy - s * d->SurfY(n, j));
      bool in = false;
      // k trails i and starts at the last point, so the closing edge is tested too. A level edge
      // fails the first comparison, which keeps the division from having a zero divisor.
      for (std::size_t i = 0, k = poly.size() - 1; i < poly.size(); k = i++) {
        if ((poly[i].second > y) != (poly[k].second > y) &&
            x < (poly[k].first - poly[i].first) * (y - poly[i].second) / (poly[k].second - poly[i].second) +
                    poly[i].first)
          in = !in;
      }
      return in;
    };
    const auto texts = p.Of(RecordingPrintSurface::Op::Text);
    // Title, sail name and bar label come first, so number 1 is texts[3]. Stopping here on a wrong
    // count keeps the indexing below within range.
    ASSERT_EQ(texts.size(), 3u + d->PanelCount);
    for (int n = 1; n <= d->PanelCount; ++n) {
      const auto& t = texts[static_cast<std::size_t>(2 + n)];
      ASSERT_EQ(t.text, std::to_string(n));
      const double cx = (t.x1 + t.x2) / 2, cy = (t.y1 + t.y2) / 2;
      // A number moved out of its own panel passes only if its centre lies in no other panel
      // either.
      if (inside(n, cx, cy)) continue;
      for (int other = 1; other <= d->PanelCount; ++other)
        EXPECT_FALSE(inside(other, cx, cy)) << "number " << n << " in panel " << other;
    }
  }
  {
    // A fresh surface keeps the drawing's marks out of the panel sheets' check.
    RecordingPrintSurface p;
    PrintPanelSheets(*d, p);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "panels: " << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Sails, VariedSails,
                         ::testing::Values(Variant{"tall_main_crosscut", 12000, 4000, 12600, 0, 900, 0},
                                           Variant{"tall_main_twistfoot", 12000, 4000, 12600, 0, 900, 1},
                                           Variant{"tall_main_vertical", 12000, 4000, 12600, 0, 900, 2},
                                           Variant{"dinghy_jib", 3000, 1500, 3200, 0, 700, 0},
                                           Variant{"wide_gaff_narrow_cloth", 4000, 5000, 6400, 3500, 500, 1},
                                           Variant{"small_gaff_vertical", 2500, 2000, 3200, 1500, 600, 2},
                                           Variant{"dinghy_jib_twistfoot", 3000, 1500, 3200, 0, 700, 1},
                                           Variant{"big_gaff_many_panels", 9000, 7000, 11000, 5000, 400, 0},
                                           Variant{"big_gaff_vertical", 9000, 7000, 11000, 5000, 600, 2}),
                         [](const ::testing::TestParamInfo<Variant>& param) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace korvane::print
