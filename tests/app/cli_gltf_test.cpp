// The glTF scene korvane-cli writes, opened by the tools people use: the Khronos glTF validator
// (npm package gltf-validator, installed into the build tree when the build is configured) finds
// nothing to say about it, and assimp reads one mesh per panel and the lines' mesh. For the default
// sail (four-sided, with a gaff) in each cut, a three-sided sail and a longer gaff.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "app/cli_test_support.h"

namespace korvane::cli_testing {
namespace {

namespace fs = std::filesystem;
using output::testing::CommandResult;
using output::testing::Quoted;
using output::testing::RunCommand;

struct SceneCase {
  const char* name;
  const char* args;   // after the design file, when there is one
  DesignLines lines;  // the default design's lines changed; none: the new sail itself
};

const SceneCase kScenes[] = {
    {"CrossCut", "--cut crosscut", {}},
    {"TwistFoot", "--cut twistfoot", {}},
    {"Vertical", "--cut vertical", {}},
    {"ThreeSided", "--cut crosscut", {{11, " 0"}}},
    {"LongGaff", "--cut vertical", {{11, " 3400"}}},
};

void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.name;
}

bool OnPath(const std::string& tool, const ScratchDir& dir) {
  return RunCommand("command -v " + tool, dir).status == 0;
}

class GltfScene : public ::testing::TestWithParam<SceneCase> {
 protected:
  // Writes the case's sail; the scene's path, and the number of panels from the JSON.
  void Write() {
    const SceneCase& c = GetParam();
    std::string args = std::string(c.args) + " --json --out out";
    if (!c.lines.empty()) {
      ASSERT_NO_FATAL_FAILURE(DefaultDesignWith(dir, c.lines, "Sail.kv3"));
      args = "Sail.kv3 " + args;
    }
    const CommandResult r = Cli(dir, args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\"PanelCount\": (\\d+)"))) << r.out;
    panels = std::stoi(m[1]);
    ASSERT_GT(panels, 0);
    // Named after the sail (the new sail's name in either case), listed among the files.
    glb = dir / "out/Newsail.glb";
    EXPECT_TRUE(std::regex_search(r.out, std::regex("\"out/Newsail\\.WRL\",\\s*\"out/Newsail\\.glb\"")))
        << r.out;
    ASSERT_TRUE(fs::is_regular_file(glb));
  }

  ScratchDir dir;
  std::string glb;
  int panels = 0;
};

TEST_P(GltfScene, TheKhronosValidatorFindsNothing) {
  if (!OnPath("node", dir)) GTEST_SKIP() << "Node.js is not installed";
  const std::string validator = KORVANE_GLTF_VALIDATOR;
  if (!fs::exists(fs::path(validator) / "node_modules/gltf-validator/package.json")) {
    if (!OnPath("npm", dir)) GTEST_SKIP() << "npm is not installed, so neither is the glTF validator";
    FAIL() << "the glTF validator is not installed in " << validator
           << ": npm failed when the build was configured (see its warning)";
  }
  ASSERT_NO_FATAL_FAILURE(Write());
  const CommandResult r = RunCommand("node " + Quoted(KORVANE_GOLDEN "/../tools/gltf_validate.js") + " " +
                                         Quoted(validator) + " " + Quoted(glb),
                                     dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // No error, no warning, and not even an info or a hint.
  EXPECT_EQ(r.out, "errors 0 warnings 0 infos 0 hints 0\n");
  EXPECT_EQ(r.err, "");
}

TEST_P(GltfScene, AssimpReadsAMeshPerPanelAndTheLines) {
  if (!OnPath("assimp", dir)) GTEST_SKIP() << "assimp (Debian assimp-utils) is not installed";
  ASSERT_NO_FATAL_FAILURE(Write());
  const CommandResult r = RunCommand("assimp info " + Quoted(glb), dir);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\nMeshes: +(\\d+)\n"))) << r.out;
  EXPECT_EQ(std::stoi(m[1]), panels + 1);
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\nPrimitive Types: +(\\S+)\n"))) << r.out;
  EXPECT_EQ(m[1], "linestriangles");
  // Upright and in metres: the sail stands some 4 to 8 m above the tack, forward along -Z.
  ASSERT_TRUE(
      std::regex_search(r.out, m, std::regex("\nMaximum point +\\(([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\\)")))
      << r.out;
  EXPECT_GT(std::stod(m[2]), 4.0);
  EXPECT_LT(std::stod(m[2]), 8.0);
  EXPECT_LT(std::stod(m[3]), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Sails, GltfScene, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& param) { return param.param.name; });

}  // namespace
}  // namespace korvane::cli_testing
