// A design computed as the dimensions dialog computes it when shown and left, for the tests that
// draw, print or write a real layout.
#pragma once

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "forms/dimensions_form.h"
#include "geometry/layouts.h"
#include "model/sail_design.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane {

// Shows the design in the dialog, runs its activation's rules, selects the cut and lays the sail out;
// the dialog's messages go to a notifier nobody reads.
inline void ComputeAsTheDialogDoes(SailDesign& d, int cut) {
  DimensionsForm form;
  RecordingNotifier notifier;
  d.ViewMode = 1;
  FillDimensionsDialog(d, form);
  RuleContext rules{d, form, notifier};
  ActivationRules(rules);
  SelectCut(d, form, cut);
  forms::ComputeSail(d, form, notifier);
}

}  // namespace korvane
