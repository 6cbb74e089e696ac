// korvane-cli: the desktop program's job without a window. See cli_options.h for the command line.
#include <iostream>
#include <memory>

#include "app/cli_job.h"
#include "app/cli_options.h"
#include "app/cli_signals.h"
#include "model/sail_design.h"
#include "platform/headless/recording_notifier.h"

int main(int argc, char** argv) {
  using namespace korvane;
  cli::InstallSignalHandlers();
  const cli::ParsedCommandLine parsed = cli::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitStatus;
  auto design = std::make_unique<SailDesign>();  // the one design record of the run
  StreamNotifier notifier(std::cerr);
  return cli::RunCliJob(*design, *parsed.options, notifier, std::cout, std::cerr);
}
