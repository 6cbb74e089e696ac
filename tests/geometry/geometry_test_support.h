// What the geometry tests share: the default sail with its corners computed, and a sail laid out
// as the dimensions dialog leaves it.
#pragma once

#include <functional>
#include <memory>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "forms/dimensions_form.h"
#include "geometry/edges.h"
#include "model/sail_design.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::geometry::testing {

inline std::unique_ptr<SailDesign> DefaultSail() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  ComputeCorners(*d);
  return d;
}

struct Sail {
  std::unique_ptr<SailDesign> record = std::make_unique<SailDesign>();
  SailDesign& d = *record;
  forms::DimensionsForm form;
  RecordingNotifier notifier;
};

// The default sail as the dimensions dialog leaves it: filled, the boxes edited as a user would,
// the cut selected, the luff cascade run; then the dialog's leave action, whose messages and
// pointers alone the notifier holds.
inline std::unique_ptr<Sail> ComputedSail(int cut,
                                          const std::function<void(forms::DimensionsForm&)>& type = {}) {
  auto s = std::make_unique<Sail>();
  NewSailDefaults(s->d);
  forms::FillDimensionsDialog(s->d, s->form);
  if (type) type(s->form);
  forms::SelectCut(s->d, s->form, cut);
  forms::RuleContext c{s->d, s->form, s->notifier};
  forms::ConfirmLuff(c);
  s->notifier.pointers.clear();
  s->notifier.messages.clear();
  forms::ComputeSail(s->d, s->form, s->notifier);
  return s;
}

}  // namespace korvane::geometry::testing
