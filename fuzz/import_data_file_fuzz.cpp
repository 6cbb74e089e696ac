// Fuzz target: any bytes as a ".kv4" file of the other generation through ImportDataFile.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "model/design_import.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto d = fuzz::FreshDesign();
  RecordingNotifier n;
  std::istringstream in(bytes);
  const bool ok = ImportDataFile(*d, in, n);

  fuzz::CheckReaderOutcome(ok, n);
  fuzz::CheckFiniteFields(*d);
  for (const std::string* s : {&d->SailName, &d->CutType, &d->VerticalName}) fuzz::CheckCleanText(*s);
  if (ok) {
    // The completion of what a ".kv4" file does not hold.
    fuzz::Check(d->LuffRake == 0 && d->Depth(0) == 0 && d->Depth(2) == 0.9 * d->Depth(1) &&
                    d->LuffShape(0) == 0 && d->LuffShape(2) == d->LuffShape(1) && d->LeechShape(0) == 0 &&
                    d->LeechShape(2) == d->LeechShape(1),
                "the import's completion is wrong");
    // An imported design is saved as a ".kv3" file, which must reopen as it was saved.
    fuzz::CheckDesignFileRoundTrip(*d);
  }
  return 0;
}
