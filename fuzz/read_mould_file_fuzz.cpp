// Fuzz target: any bytes through ReadMouldFile, which may change the eleven mould values only.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/design_import.h"

using namespace korvane;

namespace {

// The lines of the design file that do not hold the mould (lines 27 to 37 do).
std::vector<std::string> NonMouldLines(const SailDesign& d) {
  std::istringstream in(DesignFileText(d));
  std::vector<std::string> lines;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (number < 27 || number > 37) lines.push_back(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto d = fuzz::FreshDesign();
  const std::vector<std::string> before = NonMouldLines(*d);
  RecordingNotifier n;
  std::istringstream in(bytes);
  const bool ok = ReadMouldFile(*d, in, n);

  fuzz::CheckReaderOutcome(ok, n);
  fuzz::CheckFiniteFields(*d);
  fuzz::Check(NonMouldLines(*d) == before, "the mould load changed a field that is not of the mould");
  if (ok) fuzz::CheckDesignFileRoundTrip(*d);
  return 0;
}
