// korvane-cli: the desktop program's job without a window. See cli_options.h for the command line.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/cli_designs.h"
#include "app/cli_job.h"
#include "app/cli_options.h"
#include "app/cli_signals.h"
#include "app/cli_text.h"
#include "model/sail_design.h"
#include "platform/failure_text.h"
#include "platform/headless/recording_notifier.h"

namespace {

// A closed standard stream would give its number to the first file the run opens, and the summary
// or the messages would go into that file, or the design be read from it: it is held by /dev/null
// instead. False when it was closed.
bool HoldStandardStream(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return true;
  const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (null >= 0 && null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
  return false;
}

int Run(int argc, char** argv) {
  using namespace korvane;
  try {
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitStatus;
    if (parsed.options->designs.size() > 1) return cli::RunDesigns(*parsed.options, std::cout, std::cerr);
    auto design = std::make_unique<SailDesign>();  // the one design record of the run
    StreamNotifier notifier(std::cerr);
    return cli::RunCliJob(*design, *parsed.options, notifier, std::cout, std::cerr);
  } catch (...) {
    // Memory running out where no trap of the run is, say: reported, never an abort.
    std::cerr << "korvane-cli: " << CurrentFailureText() << "\n";
    return cli::kExitWriteFailed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvane;
  if (!HoldStandardStream(STDIN_FILENO)) cli::MarkStandardInputClosed();
  const bool stdoutOpen = HoldStandardStream(STDOUT_FILENO);
  HoldStandardStream(STDERR_FILENO);
  // Everything printed, whoever prints it, passes through the terminal text.
  cli::TerminalTextBuffer out(*std::cout.rdbuf()), err(*std::cerr.rdbuf());
  std::streambuf* const stdoutBuffer = std::cout.rdbuf(&out);
  std::streambuf* const stderrBuffer = std::cerr.rdbuf(&err);

  cli::InstallSignalHandlers();
  int status = Run(argc, argv);
  std::cout.flush();
  const bool written = out.Finish() && stdoutOpen;
  if (!written) {
    // A full disk or a closed output behind the summary or the JSON: the run's result was not
    // delivered, whatever else went well.
    const int error = !stdoutOpen ? EBADF : out.Error() != 0 ? out.Error() : EIO;
    std::cerr << "korvane-cli: cannot write the standard output: " << std::generic_category().message(error)
              << "\n";
    if (status != cli::kExitUsage) status = cli::kExitWriteFailed;
  }
  err.Finish();
  std::cout.rdbuf(stdoutBuffer);
  std::cerr.rdbuf(stderrBuffer);
  return status;
}
