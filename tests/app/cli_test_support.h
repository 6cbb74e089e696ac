// What the korvane-cli tests share: the program run in a scratch folder, and the default sail's
// design file as korvane-cli writes it, line by line, to be changed into the design a test needs.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "output/writer_test_support.h"

namespace korvane::cli_testing {

using output::testing::CommandResult;
using output::testing::ScratchDir;

// korvane-cli run in the scratch folder.
inline CommandResult Cli(const ScratchDir& dir, const std::string& args) {
  using output::testing::Quoted;
  return output::testing::RunCommand(
      "cd " + Quoted(dir.path().string()) + " && " + Quoted(KORVANE_CLI) + " " + args, dir);
}

// The design file korvane-cli writes for the default sail, line by line (written into base/ once
// per scratch folder).
inline std::vector<std::string> DefaultDesignLines(const ScratchDir& dir) {
  if (!std::filesystem::exists(dir.path() / "base/Newsail.kv3")) {
    EXPECT_EQ(Cli(dir, "--out base").status, 0);
  }
  return output::testing::CrLfLines(output::testing::ReadFile(dir / "base/Newsail.kv3"));
}

// Lines as a design file, each ended by CR LF, saved as file in the scratch folder.
inline void PutDesign(const ScratchDir& dir, const std::string& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  std::ofstream(dir / file, std::ios::binary) << text;
}

// The default sail's design file with lines replaced (numbered from 0), saved as file.
using DesignLines = std::vector<std::pair<std::size_t, std::string>>;
inline void DefaultDesignWith(const ScratchDir& dir, const DesignLines& lines, const std::string& file) {
  std::vector<std::string> design = DefaultDesignLines(dir);
  ASSERT_EQ(design.size(), 41u);
  for (const auto& [line, value] : lines) design[line] = value;
  PutDesign(dir, file, design);
}
inline void DefaultDesignWith(const ScratchDir& dir, std::size_t line, const std::string& value,
                              const std::string& file) {
  DefaultDesignWith(dir, DesignLines{{line, value}}, file);
}

}  // namespace korvane::cli_testing
