// korvane-cli's signal handlers: remove what is being written, then end as the signal asks.
#include "app/cli_signals.h"

#include <signal.h>

#include "platform/file_commit.h"

namespace korvane::cli {
namespace {

void RemoveAndEnd(int signal) {
  RemoveFilesBeingWritten();
  // The handler was reset on entry (SA_RESETHAND); the signal, blocked until the handler returns,
  // then ends the program with its own status.
  ::raise(signal);
}

}  // namespace

void InstallSignalHandlers() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &RemoveAndEnd;
    action.sa_flags = SA_RESETHAND;
    ::sigfillset(&action.sa_mask);  // no second signal runs the handler while it removes
    ::sigaction(signal, &action, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace korvane::cli
