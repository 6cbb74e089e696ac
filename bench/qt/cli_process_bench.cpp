// The whole korvane-cli job as a user runs it: the process started, the default sail (or the
// default sail on a narrower cloth, for more panels) laid out and every file written, PDF sheets
// included, into a memory-backed folder; the process waited for. The growth table is the
// cloth-width series in cross cut: 890, 330, 220, 150 and 116 mm give 8, 22, 35, 51 and 66 panels.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/design_file.h"
#include "model/sail_design.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
  const fs::path shm = "/dev/shm";
  const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
  return base / ("korvane_cli_process_bench_" + std::to_string(static_cast<long long>(::getpid())));
}

// The default sail on the given cloth, as a design file in the bench folder.
std::string DesignOnCloth(int cloth) {
  auto d = std::make_unique<korvane::SailDesign>();
  korvane::NewSailDefaults(*d);
  d->ClothWidth = static_cast<korvane::int16>(cloth);
  const fs::path file = BenchFolder() / ("cloth" + std::to_string(cloth) + ".kv3");
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << korvane::DesignFileText(*d);
  return file.string();
}

int RunCli(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // KORVANE_BENCH_CLI names another korvane-cli to time the same jobs with (an earlier build).
  const char* other = std::getenv("KORVANE_BENCH_CLI");
  std::string program = other != nullptr && *other != '\0' ? other : KORVANE_CLI;
  argv.push_back(program.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const kCuts[] = {"crosscut", "twistfoot", "vertical"};

void BM_CliProcess(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int cut = static_cast<int>(state.range(0));
  const int cloth = static_cast<int>(state.range(1));
  const std::string design = DesignOnCloth(cloth);
  const std::string out = (BenchFolder() / "out").string();
  for (auto _ : state) {
    if (RunCli({design, "--cut", kCuts[cut], "--out", out}) != 0) state.SkipWithError("the job failed");
  }
  fs::remove_all(BenchFolder());
}
BENCHMARK(BM_CliProcess)
    ->ArgsProduct({{0, 1, 2}, {890}})
    ->Args({0, 330})
    ->Args({0, 220})
    ->Args({0, 150})
    ->Args({0, 116})
    ->Args({1, 116})
    ->ArgNames({"cut", "cloth"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
