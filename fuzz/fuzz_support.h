// What every fuzz target of the file readers checks beyond "no crash": the record holds only
// finite numbers, a reader reports a failure with exactly one message and restores the pointer,
// and a design it read is written and read back unchanged.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "model/design_file.h"
#include "model/sail_design.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::fuzz {

// A broken invariant is a crash for libFuzzer: say which one and abort.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "invariant broken: %s %s\n", what, detail.c_str());
  std::abort();
}
inline void Check(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) Fail(what, detail);
}

// A record in the state the program has when a file is opened: the new-sail defaults, English.
inline std::unique_ptr<SailDesign> FreshDesign() {
  auto d = std::make_unique<SailDesign>();
  d->Language = 1;
  NewSailDefaults(*d);
  return d;
}

// Every number a reader may write into the record is finite.
inline void CheckFiniteFields(const SailDesign& d) {
  const double values[] = {d.LuffLength,    d.LuffRake,      d.FootLength,   d.DiagLength,   d.GaffLength,
                           d.GaffAngle,     d.Twist,         d.LeechLength,  d.LeechAngle,   d.SailArea,
                           d.LuffRound,     d.LeechRound,    d.FootRound,    d.DepthPos,     d.Depth(0),
                           d.Depth(1),      d.Depth(2),      d.LuffShape(0), d.LuffShape(1), d.LuffShape(2),
                           d.LeechShape(0), d.LeechShape(1), d.LeechShape(2)};
  for (double v : values) Check(std::isfinite(v), "a field read from a file is not finite");
}

// Text fields come through ReadTextLine: no control character, no comma.
inline void CheckCleanText(const std::string& s) {
  for (char c : s) {
    Check(static_cast<unsigned char>(c) >= 32, "control character in a text field");
    Check(c != ',', "comma in a text field");
  }
}

// A reader's outcome: one message exactly when it failed, the pointer busy first and normal last.
inline void CheckReaderOutcome(bool ok, const RecordingNotifier& n) {
  Check(n.messages.size() == (ok ? 0u : 1u), "a reader's messages do not match its result");
  Check(!n.pointers.empty() && n.pointers.front().pointer == Pointer::Busy, "no busy pointer first");
  Check(n.pointers.back().pointer == Pointer::Default, "the normal pointer is not restored");
}

// The design file of the record, read back into a fresh record, gives the same file again: what
// was read can be saved, and the saved file reopens without a failure.
inline void CheckDesignFileRoundTrip(const SailDesign& d) {
  const std::string text = DesignFileText(d);
  auto back = FreshDesign();
  RecordingNotifier n;
  std::istringstream in(text);
  const bool ok = ReadDataFile(*back, in, n);
  Check(ok, "a saved design does not read back", n.messages.empty() ? std::string() : n.messages[0].text);
  const std::string again = DesignFileText(*back);
  Check(again == text, "a saved design reads back differently", "\n" + text + "---\n" + again);
}

}  // namespace korvane::fuzz
