// The whole korvane-cli job on the default sail, per cut: dialog cascade, layout, and every file
// (design, panel DXF, XY, plotter, VRML) put on disk. Target: below 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/cli_job.h"
#include "platform/headless/recording_notifier.h"

namespace {

namespace fs = std::filesystem;

// Files go to memory-backed storage where there is one, so the disk's speed is not measured.
fs::path BenchFolder() {
  const fs::path shm = "/dev/shm";
  const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
  return base / ("korvane_cli_bench_" + std::to_string(static_cast<long long>(::getpid())));
}

void BM_CliJob(benchmark::State& state) {
  korvane::cli::CliOptions options;
  options.cutIndex = static_cast<int>(state.range(0));
  options.outDir = BenchFolder().string();
  for (auto _ : state) {
    auto d = std::make_unique<korvane::SailDesign>();
    korvane::RecordingNotifier notifier;
    std::ostringstream out, err;
    const int status = korvane::cli::RunCliJob(*d, options, notifier, out, err);
    if (status != 0) state.SkipWithError("the job failed");
    benchmark::DoNotOptimize(out.str().size());
  }
  fs::remove_all(options.outDir);
}
BENCHMARK(BM_CliJob)->Arg(0)->Arg(1)->Arg(2)->ArgName("cut")->Unit(benchmark::kMillisecond);

}  // namespace
