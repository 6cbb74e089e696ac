// The desktop program's command line, run as a user starts it.
#include <gtest/gtest.h>

#include <fstream>

#include "output/writer_test_support.h"

namespace korvane {
namespace {

using output::testing::CommandResult;
using output::testing::Quoted;
using output::testing::RunCommand;
using output::testing::ScratchDir;

// A folder under a plain file can never be made; the message names it even with an argument after
// it (the desktop program leaves arguments it does not know to Qt).
TEST(KorvaneScreenshots, AFolderThatCannotBeWrittenIsNamed) {
  ScratchDir dir;
  const std::string file = dir / "plain";
  std::ofstream(file) << "x";
  const std::string folder = file + "/shots";
  const std::string command = Quoted(KORVANE_APP) + " --screenshots " + Quoted(folder) + " extra";
  const CommandResult r = RunCommand("QT_QPA_PLATFORM=offscreen " + command, dir);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("korvane: could not write the screenshots into " + folder + "\n"), std::string::npos)
      << r.err;
}

// --version answers before anything needs a display, and opens no window.
TEST(KorvaneVersion, IsTheProjectsAndNeedsNoDisplay) {
  ScratchDir dir;
  const CommandResult r = RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Quoted(KORVANE_APP) + " --version", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string("korvane ") + KORVANE_PROJECT_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace korvane
