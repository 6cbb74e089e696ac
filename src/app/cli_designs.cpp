// korvane-cli's runs of several designs: child processes of the program itself, since a run keeps
// one design record and Qt's application object (for the sheets) is one per process.
#include "app/cli_designs.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "app/cli_job.h"
#include "app/cli_report.h"
#include "model/design_file.h"
#include "model/sail_design.h"
#include "model/vb_numerics.h"
#include "output/file_names.h"

extern char** environ;

namespace korvane::cli {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The runs going on, for the signal handler to pass an interruption on to.
std::unique_ptr<std::atomic<pid_t>[]> runningRuns;
std::size_t runningRunCount = 0;

void EndRunsAndEnd(int signal) {
  for (std::size_t k = 0; k < runningRunCount; ++k) {
    const pid_t pid = runningRuns[k].load();
    if (pid > 0) ::kill(pid, signal);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void PassInterruptionsOn(std::size_t runs) {
  runningRuns = std::make_unique<std::atomic<pid_t>[]>(runs);
  runningRunCount = runs;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &EndRunsAndEnd;
    ::sigfillset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

// A file in memory: a run's standard output or error, or the design it reads as standard input.
int MemoryFile(const char* name) {
  return ::memfd_create(name, MFD_CLOEXEC);
}

std::string ContentsOf(int fd) {
  std::string text;
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) < 0) return text;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return ::lseek(fd, 0, SEEK_SET) == 0;
}

std::size_t Processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<std::size_t>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// The options of a design's own run, passed on from the command line.
std::vector<std::string> RunArguments(const CliOptions& options, const std::string& design,
                                      const fs::path& folder) {
  std::vector<std::string> args = {"korvane-cli", "--out", folder.string()};
  if (options.cutIndex) args.insert(args.end(), {"--cut", kCutOptionNames[*options.cutIndex]});
  if (options.json) args.push_back("--json");
  if (options.strict) args.push_back("--strict");
  if (options.quiet) args.push_back("--quiet");
  OutputKinds skipped;
  skipped.bits &= ~options.kinds.bits;
  if (skipped.bits != 0) args.insert(args.end(), {"--skip", skipped.Names()});
  args.insert(args.end(), {"--", design});
  return args;
}

// One design's run. Its standard streams are files in memory while it runs, read and closed once
// it has ended, so that no more files are open than runs going on.
struct Run {
  std::string design, folder;
  int out = -1, err = -1, in = -1;
  pid_t pid = -1;
  bool done = false;
  int status = kExitWriteFailed;
  std::string output, messages;  // its standard output and error, once done
  std::string failure;           // said on its behalf: it could not be started, or its input read
  void Close() {
    for (int* fd : {&out, &err, &in}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }
};

// Starts the run, its standard input the text of standard input's design when it has one. When
// it cannot be started, it is done, and says why.
void Start(Run& run, const CliOptions& options, const fs::path& folder, const StandardInputDesign* input) {
  run.out = MemoryFile("stdout");
  run.err = MemoryFile("stderr");
  if (run.out < 0 || run.err < 0) {
    run.done = true;
    run.failure = "korvane-cli: cannot start the run: " + std::generic_category().message(errno) + "\n";
    run.Close();
    return;
  }
  if (input != nullptr) {
    run.in = MemoryFile("design");
    if (run.in < 0 || !WriteAll(run.in, input->text)) {
      run.done = true;
      run.failure =
          "korvane-cli: cannot hold standard input for its run: " + std::generic_category().message(errno) +
          "\n";
      run.Close();
      return;
    }
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (run.in >= 0) {
    posix_spawn_file_actions_adddup2(&files, run.in, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&files, run.out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files, run.err, STDERR_FILENO);
  std::vector<std::string> args = RunArguments(options, run.design, folder);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int error = ::posix_spawn(&run.pid, "/proc/self/exe", &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) {
    run.pid = -1;
    run.done = true;
    run.failure = "korvane-cli: cannot start the run: " + std::generic_category().message(error) + "\n";
    run.Close();
  }
}

std::string Shown(const std::string& design) {
  return design == kStandardInputDesign ? std::string(kStandardInputName) : design;
}

}  // namespace

std::vector<std::string> DesignFolders(const std::vector<std::string>& designs,
                                       const std::string& sailNameOfInput) {
  std::vector<std::string> folders;
  std::set<std::string> taken;
  for (const std::string& design : designs) {
    const std::string title = fs::path(design).filename().string();
    const bool input = design == kStandardInputDesign;
    std::string base = input ? sailNameOfInput : output::DesignFileBase(title);
    if (base.empty() && !input) base = title;
    base = output::MakeFileBase(base, {}).name;  // "Newsail" when nothing of it can name a folder
    std::string folder = base;
    for (int n = 2; taken.count(LowerCase(folder)) != 0; ++n) folder = base + "-" + std::to_string(n);
    taken.insert(LowerCase(folder));
    folders.push_back(folder);
  }
  return folders;
}

int RunDesigns(const CliOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<Run> runs(options.designs.size());
  std::optional<StandardInputDesign> input;
  std::string sailNameOfInput;
  for (const std::string& design : options.designs) {
    if (design != kStandardInputDesign) continue;
    // Read once, here, and given to the design's run as its standard input.
    input = ReadStandardInputDesign();
    auto scratch = std::make_unique<SailDesign>();
    NewSailDefaults(*scratch);
    scratch->SailName.clear();
    struct Silent final : Notifier {
      void MessageBox(const std::string&, const std::string&) override {}
      void Beep() override {}
      void SetPointer(WindowId, Pointer) override {}
    } silent;
    ReadDesignText(*scratch, *input, silent, nullptr);
    sailNameOfInput = scratch->SailName;
  }
  const std::vector<std::string> folders = DesignFolders(options.designs, sailNameOfInput);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    Run& run = runs[k];
    run.design = options.designs[k];
    run.folder = folders[k];
    // A text beyond the limit is refused by the run itself; an input that could not be read is
    // refused here, with the reader's message.
    if (run.design == kStandardInputDesign && !input->failure.empty() &&
        input->text.size() <= kDesignFileByteLimit) {
      run.done = true;
      run.status = kExitUsage;
      run.failure = std::string(kProgramTitle) + kReadDesignTitle + ": " + input->failure + "\n";
    }
  }

  PassInterruptionsOn(runs.size());
  const std::size_t parallel = std::min(Processors(), runs.size());
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0, shown = 0;
  int status = kExitOk;
  Json array = Json::array();
  // The runs done, in the order given, as far as every run before has been shown.
  const auto showDone = [&] {
    for (; shown < runs.size() && runs[shown].done; ++shown) {
      Run& run = runs[shown];
      const fs::path folder = fs::path(options.outDir) / run.folder;
      const std::string messages = run.messages + run.failure;
      if (!messages.empty())
        err << "korvane-cli: " << Shown(run.design) << ", into " << folder.string() << ":\n" << messages;
      const std::string& text = run.output;
      if (options.json) {
        Json object = Json::parse(text, nullptr, false);
        if (!object.is_object()) {
          // No object of its own: the design could not be read, or its folder not be made.
          object = Json{{"SchemaVersion", kJsonSchemaVersion},
                        {"Status", "error"},
                        {"Design", JsonText(run.design)},  // as given: "-" for standard input
                        {"ExitStatus", run.status},
                        {"Files", Json::array()}};
        }
        array.push_back(std::move(object));
      } else if (!text.empty()) {
        out << (shown == 0 ? "" : "\n") << text;
      }
      out.flush();
      err.flush();
      status = WorseStatus(status, run.status);
      run.output.clear();
      run.messages.clear();
    }
  };
  while (shown < runs.size()) {
    while (running.size() < parallel && next < runs.size()) {
      Run& run = runs[next];
      if (!run.done) {
        Start(run, options, fs::path(options.outDir) / run.folder,
              run.design == kStandardInputDesign ? &*input : nullptr);
        if (run.pid > 0) {
          running[run.pid] = next;
          runningRuns[next].store(run.pid);
        }
      }
      ++next;
    }
    showDone();
    if (running.empty()) continue;
    int raw = 0;
    const pid_t pid = ::waitpid(-1, &raw, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      for (auto& [lost, k] : running) {  // cannot be waited for (never so): their outcome unknown
        runs[k].done = true;
        runs[k].failure = "korvane-cli: the run was lost: " + std::generic_category().message(errno) + "\n";
        runs[k].Close();
      }
      running.clear();
      continue;
    }
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    Run& run = runs[it->second];
    runningRuns[it->second].store(0);
    running.erase(it);
    run.done = true;
    // A run ended by a signal has written nothing whole it has not put in place: as a failed write.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : kExitWriteFailed;
    run.output = ContentsOf(run.out);
    run.messages = ContentsOf(run.err);
    run.Close();
  }
  if (options.json) out << JsonDump(array);
  return status;
}

}  // namespace korvane::cli
