// The sails the benchmarks lay out, by their panel count: 0 the default sail, 35 and 70 about that
// many panels. The cross cuts narrow the default sail's cloth: to 220 mm, and to 116 mm, the
// narrowest the rules accept (66 and 67 panels). The vertical cut runs along the foot: the default
// sail on 116 mm cloth, and a sail with a long foot and a high clew on 95 mm (69 panels). The
// radial cut narrows the default sail's cloth to 350 mm and to 200 mm.
#pragma once

#include <string>

#include "forms/dimension_rules.h"
#include "platform/notifier.h"

namespace korvane::bench {

// Counts the message boxes: a benchmark whose layout said anything failed.
class QuietNotifier final : public Notifier {
 public:
  void MessageBox(const std::string&, const std::string&) override { ++messages; }
  void Beep() override {}
  void SetPointer(WindowId, Pointer) override {}
  int messages = 0;
};

// The sail of that cut and panel count in the dimensions dialog, as typed, the luff confirmed: what
// ComputeSail then lays out.
inline void EnterSail(SailDesign& d, forms::DimensionsForm& form, Notifier& notifier, int cut, int panels) {
  struct Typed {
    const char *luff, *foot, *diag, *cloth;  // null keeps the default sail's
  };
  Typed t{nullptr, nullptr, nullptr, nullptr};
  if (panels != 0) {
    if (cut == 3) {
      t.cloth = panels == 35 ? " 350" : " 200";
    } else if (cut == 2) {
      t = panels == 35 ? Typed{nullptr, nullptr, nullptr, " 116"} : Typed{" 4550", " 6000", " 2600", " 95"};
    } else {
      t.cloth = panels == 35 ? " 220" : " 116";
    }
  }
  NewSailDefaults(d);
  forms::FillDimensionsDialog(d, form);
  if (t.luff) form.Luff.text = t.luff;
  if (t.foot) form.Foot.text = t.foot;
  if (t.diag) form.Diag.text = t.diag;
  if (t.cloth) form.ClothWidth.text = t.cloth;
  forms::SelectCut(d, form, cut);
  forms::RuleContext c{d, form, notifier};
  forms::ConfirmLuff(c);
}

}  // namespace korvane::bench
