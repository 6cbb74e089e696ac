// Fuzz target: any bytes opened as a design file (or as a ".kv4" file when its header says so)
// and taken through the program as a user would go on: the dimensions dialog shown and left
// (rules, ComputeSail), the patches, every writer into memory with its file checked against the
// arrays, every drawing and every sheet. A file may hold values the dialogs never let through;
// none of them may crash the program or put a number that is not finite into the record, a
// drawing, a sheet or a file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "common/design_checks.h"
#include "forms/dimensions_form.h"
#include "forms/patches_form.h"
#include "model/sail_design.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto d = std::make_unique<SailDesign>();
  DimensionsForm form;
  RecordingNotifier notifier;
  // A header like the other generation's ("Korvane 4 VERSION 2000") is opened by its import.
  const bool kv4 = bytes.substr(0, bytes.find('\n')).find("4 VERSION") != std::string::npos;
  std::istringstream in(bytes);
  checks::OpenAndCompute(*d, form, notifier, in, kv4);

  checks::Findings f;
  checks::CheckRecord(*d, f);
  forms::PatchesForm patches;
  checks::EnterPatches(*d, patches, checks::DesignInput{});
  checks::CheckPatches(*d, f);
  checks::CheckWritersInMemory(*d, patches, f);
  checks::CheckDrawings(*d, 30, -40, f);
  checks::CheckSheets(*d, f);
  if (!f.Empty()) {
    std::fprintf(stderr, "%s", f.Text().c_str());
    std::abort();
  }
  return 0;
}
