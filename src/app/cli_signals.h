// korvane-cli and the signals that end it: a run interrupted (Ctrl-C, kill, a closed terminal)
// leaves no file of its own half written, and a file-size limit is a write failure like another.
#pragma once

namespace korvane::cli {

// SIGINT, SIGTERM and SIGHUP remove the files being written at that moment, then end the program
// as the signal would have (a signal ignored when the program started stays ignored). SIGXFSZ is
// ignored, so that a write past the file-size limit fails and is reported ("File too large")
// instead of ending the program without a word.
void InstallSignalHandlers();

}  // namespace korvane::cli
