// The default sail and the design record's array ranges.
#include <gtest/gtest.h>

#include <memory>

#include "model/sail_design.h"

namespace korvane {
namespace {

// Checks that NewSailDefaults writes the starting sail into a record without clearing the rest of
// it, and that the record's arrays stop the program on an index outside their range. Values set
// before the call survive it, so loading the defaults into a used record does not give a blank
// one.
TEST(NewSailDefaults, SetsTheDefaultsAndNothingElse) {
  auto d = std::make_unique<SailDesign>();
  d->Language = 1;
  d->CutIndex = 2;
  d->PanelCount = 7;
  d->SurfX(3, -1) = 1;
  NewSailDefaults(*d);
  EXPECT_EQ(d->SailName, "Newsail");
  EXPECT_EQ(d->CutType, "TWISTFOOTCUT");
  EXPECT_EQ(d->GaffLength, 2600);
  EXPECT_EQ(d->LeechRound, -100);
  EXPECT_EQ(d->Depth(1), 10);
  EXPECT_EQ(d->LeechShape(2), 0.08);
  EXPECT_EQ(d->PatchWidthPct(3), 12);
  // Not touched: view state, cut index, derived values, arrays.
  EXPECT_EQ(d->Language, 1);
  EXPECT_EQ(d->CutIndex, 2);
  EXPECT_EQ(d->PanelCount, 7);
  EXPECT_EQ(d->SurfX(3, -1), 1);
  EXPECT_EQ(d->LeechLength, 0);
  EXPECT_EQ(d->SailArea, 0);
  EXPECT_EQ(d->ClewX, 0);
  EXPECT_EQ(d->PeakY, 0);
}

TEST(DesignRecordArrays, KeepTheirLowerBoundsAndStopOutsideThem) {
  auto d = std::make_unique<SailDesign>();
  d->SurfX(91, -1) = 5;
  d->SurfX(0, 42) = 6;
  EXPECT_EQ(d->SurfX(91, -1), 5);
  EXPECT_EQ(d->SurfX(0, 42), 6);
  // EXPECT_DEATH runs the statement in a child process and looks for "outside" in its error
  // output, so this record stays unchanged.
  EXPECT_DEATH(d->SurfY(0, -1) = 1, "outside");
  EXPECT_DEATH(d->LowerLineX(91, 0) = 1, "outside");
  EXPECT_DEATH(d->PanelTaper(92) = 1, "outside");
  EXPECT_DEATH(d->PatchX(2, 0, 0) = 1, "outside");
}

}  // namespace
}  // namespace korvane
