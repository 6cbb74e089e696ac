// korvane-cli's output folders in the tests of failing, interrupted and concurrent runs: a run's
// files read as their users' programs read them (text files byte for byte, the PDF sheets through
// poppler), and the check that a folder holds nothing but whole files, each of them from one run.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace korvane::testing {

namespace fs = std::filesystem;

inline std::string Quote(const fs::path& p) {
  std::string q = "'";
  for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A shell command's standard output (and error, where the command sends it there) and status.
struct Captured {
  int status = -1;
  std::string out;
};
inline Captured Capture(const std::string& command) {
  Captured c;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return c;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) c.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return c;
}

inline std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a reader sees of a file: the bytes of a text file; of a PDF sheet, its page count and its
// text as pdfinfo and pdftotext give them (with anything they complain of), which a run gives the
// same every time although the bytes hold the time of writing.
inline std::string Reading(const fs::path& file) {
  if (file.extension() != ".pdf") return Bytes(file);
  const Captured info = Capture("pdfinfo " + Quote(file) + " 2>&1");
  const Captured text = Capture("pdftotext -layout " + Quote(file) + " - 2>&1");
  if (info.status != 0 || text.status != 0) return "an unreadable PDF: " + info.out + text.out;
  const std::size_t pages = info.out.find("Pages:");
  const std::string pageLine = pages == std::string::npos
                                   ? "no page count"
                                   : info.out.substr(pages, info.out.find('\n', pages) - pages);
  return pageLine + "\n" + text.out;
}

// A file the program writes beside its target before renaming it into place.
inline bool IsTemporary(const std::string& name) {
  return name.size() > 1 && name[0] == '.' && name.find(".tmp") != std::string::npos;
}

// The files of one run by name, as Reading gives them.
using RunFiles = std::map<std::string, std::string>;

inline RunFiles ReadRun(const fs::path& folder) {
  RunFiles files;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && !IsTemporary(name)) files[name] = Reading(e.path());
  }
  return files;
}

struct FolderVerdict {
  std::vector<std::string> faults;  // entries that are not a whole file of one of the runs
  std::vector<std::string> temporaries;
  std::string Text() const {
    std::string t;
    for (const std::string& f : faults) t += "  " + f + "\n";
    return t;
  }
};

// Every entry of folder (but those named in `ignored`) must be a regular file that reads the same
// as the file of that name of one of the runs; temporary files are listed apart.
inline FolderVerdict CheckFolder(const fs::path& folder, const std::vector<const RunFiles*>& runs,
                                 const std::vector<std::string>& ignored = {}) {
  FolderVerdict v;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (std::find(ignored.begin(), ignored.end(), name) != ignored.end()) continue;
    if (IsTemporary(name)) {
      v.temporaries.push_back(name);
      continue;
    }
    if (e.is_symlink() || !e.is_regular_file()) {
      v.faults.push_back(name + " is not a regular file");
      continue;
    }
    const std::string reading = Reading(e.path());
    bool known = false, named = false;
    for (const RunFiles* run : runs) {
      const auto it = run->find(name);
      named = named || it != run->end();
      known = known || (it != run->end() && it->second == reading);
    }
    if (!named) {
      v.faults.push_back(name + " is of no run");
    } else if (!known) {
      v.faults.push_back(name + " is torn or mixed (" + std::to_string(fs::file_size(e.path())) +
                         " bytes): " + reading.substr(0, 120));
    }
  }
  return v;
}

// korvane-cli started with args, its standard streams on /dev/null (or out and err when given),
// the signals it handles at their defaults whatever the test runner ignores. Its process number.
inline pid_t StartCli(const std::vector<std::string>& args, const std::string& out = "/dev/null",
                      const std::string& err = "/dev/null") {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) sigaddset(&defaults, s);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<std::string> all = {KORVANE_CLI};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, KORVANE_CLI, &files, &attr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  return pid;
}

// The wait status of a process started by StartCli, once it has ended.
inline int WaitFor(pid_t pid) {
  int status = -1;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

inline int RunCli(const std::vector<std::string>& args) {
  const int status = WaitFor(StartCli(args));
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The default design with another cloth width, under the default name, written into folder: a
// layout of its own panel count (11 panels at 680 mm down to 7 at 990 mm) whose files bear the
// names of every other's.
inline fs::path DesignOfClothWidth(const fs::path& folder, int clothWidth) {
  const fs::path defaults = folder / "default";
  if (!fs::exists(defaults / "Newsail.kv3")) RunCli({"--out", defaults.string()});
  const std::string base = Bytes(defaults / "Newsail.kv3");
  std::string text;
  std::size_t line = 0;
  for (std::size_t at = 0; at < base.size(); ++line) {
    const std::size_t end = base.find("\r\n", at);
    if (end == std::string::npos) break;
    text += (line == 38 ? " " + std::to_string(clothWidth) : base.substr(at, end - at)) + "\r\n";
    at = end + 2;
  }
  const fs::path file = folder / ("w" + std::to_string(clothWidth) + ".kv3");
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// The files a --json run lists, by file name.
inline std::vector<std::string> JsonFileNames(const std::string& json) {
  std::vector<std::string> names;
  const std::size_t files = json.find("\"Files\": [");
  if (files == std::string::npos) return names;
  const std::size_t end = json.find(']', files);
  for (std::size_t q = json.find('"', files + 9); q < end; q = json.find('"', q + 1)) {
    const std::size_t close = json.find('"', q + 1);
    names.push_back(fs::path(json.substr(q + 1, close - q - 1)).filename().string());
    q = close;
  }
  return names;
}

}  // namespace korvane::testing
