// Fuzz target: any bytes as a ".kv3" design file through ReadDataFile.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "model/design_file.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto d = fuzz::FreshDesign();
  d->PatchHeightPct(0) = 17;  // not a field of the file: must keep its value
  RecordingNotifier n;
  std::istringstream in(bytes);
  const bool ok = ReadDataFile(*d, in, n);

  fuzz::CheckReaderOutcome(ok, n);
  fuzz::CheckFiniteFields(*d);
  for (const std::string* s : {&d->SailName, &d->CutType, &d->VerticalName, &d->CoupeName}) {
    fuzz::CheckCleanText(*s);
  }
  fuzz::Check(d->PatchHeightPct(0) == 17 && d->Language == 1, "the reader changed a field not in the file");
  if (ok) fuzz::CheckDesignFileRoundTrip(*d);
  return 0;
}
