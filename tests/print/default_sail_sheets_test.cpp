// The three sheets of the default sail in each cut, laid out by the real rules and layouts, read
// as a sailmaker reads them: on the page, nothing on top of anything else.
#include <gtest/gtest.h>

#include <memory>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "platform/headless/recording_notifier.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
#include "print/sheet_checks.h"

using namespace korvane::forms;

namespace korvane::print {
namespace {

std::unique_ptr<SailDesign> DefaultSail(int cut) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = "NEWSAIL";
  d->Language = 1;
  DimensionsForm form;
  RecordingNotifier notifier;
  d->ViewMode = 1;
  FillDimensionsDialog(*d, form);
  RuleContext rules{*d, form, notifier};
  ConfirmLuff(rules);
  SelectCut(*d, form, cut);
  forms::ComputeSail(*d, form, notifier);
  return d;
}

class DefaultSailSheets : public ::testing::TestWithParam<int> {};

TEST_P(DefaultSailSheets, ReadCleanly) {
  auto d = DefaultSail(GetParam());
  ASSERT_GT(d->PanelCount, 1);
  {
    RecordingPrintSurface p;
    RecordingNotifier n;
    PrintDataSheet(*d, p, n);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "data sheet: " << problem;
  }
  {
    RecordingPrintSurface p;
    PrintSailDrawing(*d, p);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "drawing: " << problem;
  }
  {
    RecordingPrintSurface p;
    PrintPanelSheets(*d, p);
    for (const auto& problem : sheet_check::SheetProblems(p)) ADD_FAILURE() << "panels: " << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, DefaultSailSheets, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace korvane::print
