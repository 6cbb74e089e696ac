// korvane-cli's files against what goes on around a run: links planted in the output folder, a run
// killed at any moment over the files of an earlier run, and runs of different designs into one
// folder at once. Whatever happens, every file in the folder is whole and from one run.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>

#include <chrono>
#include <climits>
#include <random>
#include <thread>

#include "app/run_folder.h"
#include "output/writer_test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace korvane::testing;
using output::testing::ScratchDir;

class CliFiles : public ::testing::Test {
 protected:
  fs::path Design(int clothWidth) { return DesignOfClothWidth(dir_.path(), clothWidth); }
  // The files of a design run alone into folder.
  RunFiles Alone(const fs::path& design, const fs::path& folder) {
    EXPECT_EQ(RunCli({design.string(), "--out", folder.string()}), 0) << design;
    return ReadRun(folder);
  }

  void ExpectConcurrentRunsKeepEachFileWhole(const std::vector<int>& widths, int rounds);

  ScratchDir dir_;
};

TEST_F(CliFiles, LinksPlantedInTheOutputFolderAreReplacedAndNothingOutsideIsWritten) {
  const RunFiles expected = Alone(Design(890), dir_.path() / "expected");
  const fs::path outside = dir_.path() / "outside", out = dir_.path() / "out";
  fs::create_directories(outside / "folder");
  fs::create_directories(out);
  for (const char* name : {"v", "dxf", "pdf", "locked"}) std::ofstream(outside / name) << "not yours";
  fs::permissions(outside / "locked", fs::perms::owner_read);
  const struct {
    const char* name;
    fs::path pointsAt;
  } links[] = {
      {"Newsail.kv3", "../outside/v"},                   // the design file
      {"Newsail_Panel01.DXF", outside / "dxf"},          // a panel file
      {"Newsail.WRL", outside / "locked"},               // a read-only file
      {"Newsail-data.pdf", "../outside/none"},           // a dangling link
      {"Newsail-panels.pdf", outside / "pdf"},           // a sheet over a file
      {"Newsail-drawing.pdf", outside / "folder"},       // a sheet over a folder
      {"Patches.sp4", "../outside/folder/created.sp4"},  // a patch file, dangling into a folder
  };
  for (const auto& l : links) fs::create_symlink(l.pointsAt, out / l.name);

  ASSERT_EQ(RunCli({(dir_.path() / "w890.kv3").string(), "--out", out.string()}), 0);
  for (const auto& l : links) {
    EXPECT_FALSE(fs::is_symlink(out / l.name)) << l.name;
    EXPECT_EQ(Reading(out / l.name), expected.at(l.name)) << l.name;
  }
  const FolderVerdict v = CheckFolder(out, {&expected});
  EXPECT_TRUE(v.faults.empty()) << v.Text();
  EXPECT_TRUE(v.temporaries.empty());
  std::vector<std::string> outsideNames;
  for (const auto& e : fs::directory_iterator(outside)) outsideNames.push_back(e.path().filename().string());
  std::sort(outsideNames.begin(), outsideNames.end());
  EXPECT_EQ(outsideNames, (std::vector<std::string>{"dxf", "folder", "locked", "pdf", "v"}));
  for (const char* name : {"v", "dxf", "pdf", "locked"})
    EXPECT_EQ(Bytes(outside / name), "not yours") << name;
  EXPECT_TRUE(fs::is_empty(outside / "folder"));
  fs::permissions(outside / "locked", fs::perms::owner_all);
}

// The events of a folder that mark the moments of a run: a file created beside its target, a file
// renamed into place.
class FolderEvents {
 public:
  explicit FolderEvents(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~FolderEvents() { ::close(fd_); }
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;

  // Waits until `count` events have come or the process has ended; the number of events seen.
  int WaitFor(int count, pid_t pid) {
    while (seen_ < count) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0) {
        Read();
        continue;
      }
      siginfo_t info{};
      // Ended (left unreaped for the caller): no more events will come.
      if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == pid) {
        Read();
        break;
      }
    }
    return seen_;
  }

 private:
  void Read() {
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        ++seen_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }
  int fd_;
  int seen_ = 0;
};

// A run killed at random moments over a folder holding a complete earlier run of another layout: every
// file left is the earlier one or the new one, whole; a handled signal leaves no temporary file
// and ends the program as the signal does.
TEST_F(CliFiles, ARunKilledAtAnyMomentLeavesEveryFileWholeAndOfOneRun) {
  const fs::path earlierDesign = Design(940), newDesign = Design(760);  // 8 panels, then 10
  const RunFiles earlier = Alone(earlierDesign, dir_.path() / "earlier");
  const RunFiles fresh = Alone(newDesign, dir_.path() / "fresh");
  const fs::path out = dir_.path() / "out";
  const std::vector<std::string> args = {newDesign.string(), "--out", out.string()};
  auto restoreEarlier = [&] {
    fs::remove_all(out);
    fs::copy(dir_.path() / "earlier", out);
  };

  // How many events a whole run makes over the earlier files, and how long it takes.
  restoreEarlier();
  int events = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    FolderEvents watch(out);
    const pid_t pid = StartCli(args);
    events = watch.WaitFor(INT_MAX, pid);
    ASSERT_EQ(WaitFor(pid), 0);
  }
  const auto runTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_GE(events, static_cast<int>(fresh.size()));

  // Half the moments come after a number of file events (and a little more), the others at a time
  // into the run, in the computing and drawing between the files too.
  std::mt19937 random(20260114);
  const int signals[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP};
  int interrupted = 0, killedWithTemporary = 0;
  for (int trial = 0; trial < 32; ++trial) {
    const int signal = signals[(trial / 2) % 4];
    const bool byEvents = trial % 2 == 0;
    const int moment = std::uniform_int_distribution<int>(0, events)(random);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<long long>(
        0, byEvents ? 1000 : static_cast<long long>(runTime.count()))(random));
    restoreEarlier();
    int status = 0;
    {
      FolderEvents watch(out);
      const pid_t pid = StartCli(args);
      ASSERT_GT(pid, 0);
      if (byEvents) watch.WaitFor(moment, pid);
      std::this_thread::sleep_for(delay);
      ::kill(pid, signal);
      status = WaitFor(pid);
    }
    const std::string what =
        "trial " + std::to_string(trial) + ": signal " + std::to_string(signal) + " after " +
        (byEvents ? std::to_string(moment) + " of " + std::to_string(events) + " events and " : "") +
        std::to_string(delay.count()) + " us";
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal) << what;
      ++interrupted;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": status " << status;
    }
    const FolderVerdict v = CheckFolder(out, {&earlier, &fresh});
    EXPECT_TRUE(v.faults.empty()) << what << "\n" << v.Text();
    if (signal == SIGKILL) {
      killedWithTemporary += v.temporaries.empty() ? 0 : 1;
    } else {
      EXPECT_TRUE(v.temporaries.empty()) << what << ": " << v.temporaries.front();
    }
  }
  EXPECT_GT(interrupted, 16);  // most trials end in the middle of the run
  RecordProperty("interrupted", interrupted);
  RecordProperty("killed_with_temporary", killedWithTemporary);
}

// Runs of different designs (of the cloth widths given), started together into one folder, a few
// times over: every run ends well, and every file is whole and from one of them.
void CliFiles::ExpectConcurrentRunsKeepEachFileWhole(const std::vector<int>& widths, int rounds) {
  std::vector<fs::path> designs;
  std::vector<RunFiles> alone;
  for (int w : widths) {
    designs.push_back(Design(w));
    alone.push_back(Alone(designs.back(), dir_.path() / ("alone" + std::to_string(w))));
  }
  std::vector<const RunFiles*> runs;
  for (std::size_t a = 0; a < alone.size(); ++a) {
    runs.push_back(&alone[a]);
    // Each design's sheets differ from every other's, so that "from one run" means something.
    for (std::size_t b = 0; b < a; ++b) {
      for (const char* sheet : {"Newsail-data.pdf", "Newsail-panels.pdf", "Newsail.xyz"})
        EXPECT_NE(alone[a].at(sheet), alone[b].at(sheet)) << sheet << ": " << widths[a] << ", " << widths[b];
    }
  }
  const fs::path shared = dir_.path() / "shared";
  for (int round = 0; round < rounds; ++round) {
    fs::remove_all(shared);
    std::vector<pid_t> pids;
    for (const fs::path& design : designs)
      pids.push_back(StartCli({design.string(), "--out", shared.string()}));
    for (pid_t pid : pids) {
      const int status = WaitFor(pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const FolderVerdict v = CheckFolder(shared, runs);
    EXPECT_TRUE(v.faults.empty()) << "round " << round << "\n" << v.Text();
    EXPECT_TRUE(v.temporaries.empty()) << "round " << round;
  }
}

TEST_F(CliFiles, TwoConcurrentRunsOfDifferentDesignsLeaveEachFileWholeAndOfOneRun) {
  ExpectConcurrentRunsKeepEachFileWhole({890, 680}, 6);
}

TEST_F(CliFiles, EightConcurrentRunsOfDifferentDesignsLeaveEachFileWholeAndOfOneRun) {
  ExpectConcurrentRunsKeepEachFileWhole({890, 680, 850, 990, 800, 760, 720, 940}, 2);
}

}  // namespace
}  // namespace korvane
