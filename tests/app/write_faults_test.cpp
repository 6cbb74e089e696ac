// Every writer against the faults a disk can give: a read-only file, a folder where the file should
// go, a folder that has disappeared, and a full disk (a file-size limit, and a small tmpfs where a
// private mount is possible). Each gives its message under its own title, and every file written
// before the fault, or there before the writer started, stays whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/run_folder.h"
#include "common/design_checks.h"
#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "forms/dimensions_form.h"
#include "forms/patches_form.h"
#include "model/design_file.h"
#include "model/sail_design.h"
#include "model/vb_numerics.h"
#include "output/dxf_writer.h"
#include "output/patch_files.h"
#include "output/plotter_writer.h"
#include "output/vrml_writer.h"
#include "output/writer_text.h"
#include "output/xy_writer.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "an earlier file\r\n";

// The default sail laid out (twist-foot cut, 8 panels) with its patches, as the writers get it.
struct Sail {
  Sail() {
    d->Language = 1;
    NewSailDefaults(*d);
    FillDimensionsDialog(*d, form);
    RuleContext c{*d, form, notifier};
    ConfirmLuff(c);
    forms::ComputeSail(*d, form, notifier);
    forms::FillPatchesForm(*d, patches);
    for (int k = 0; k <= 3; ++k) forms::ApplyPatchInput(*d, patches, k);
  }
  std::unique_ptr<SailDesign> d = std::make_unique<SailDesign>();
  DimensionsForm form;
  forms::PatchesForm patches;
  RecordingNotifier notifier;
};

// One writer: what it is given, the files it writes into the folder, its failure title, and how a
// complete file of it is recognised.
struct Writer {
  const char* name;
  std::function<output::WriteOutcome(Sail&, const fs::path& folder, Notifier&)> write;
  std::vector<std::string> files;
  std::string title;
  std::function<void(const SailDesign&, std::size_t index, const std::string& text, checks::Findings&)> check;
  bool panelStage = false;  // the panel DXF failure names the panel and the stage reached
};

std::vector<std::string> PanelFiles() {
  std::vector<std::string> f;
  for (int n = 1; n <= 8; ++n) f.push_back(output::PanelDxfFileName("sail", n));
  return f;
}
std::vector<std::string> PatchDxfFiles() {
  std::vector<std::string> f;
  for (int c = 0; c <= 3; ++c) {
    for (int l = 0; l <= 1; ++l) f.push_back(output::PatchDxfFileName(c, l));
  }
  return f;
}

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"design file",
       [](Sail& s, const fs::path& dir, Notifier& n) {
         const bool ok = eData2(*s.d, (dir / "sail.kv3").string(), n);
         return output::WriteOutcome{
             ok, ok ? std::vector<std::string>{(dir / "sail.kv3").string()} : std::vector<std::string>{}};
       },
       {"sail.kv3"},
       " : Writing eData2",
       [](const SailDesign& d, std::size_t, const std::string& t, checks::Findings& f) {
         checks::CheckDesignFile(d, t, f);
       }},
      {"panel DXF files",
       [](Sail& s, const fs::path& dir, Notifier& n) {
         return output::ePanelDXF(*s.d, (dir / "sail.dxf").string(), n);
       },
       PanelFiles(), " : SUB ePanelDXF",
       [](const SailDesign& d, std::size_t i, const std::string& t, checks::Findings& f) {
         checks::CheckPanelDxf(d, static_cast<int>(i), t, f);
       },
       true},
      {"XY file",
       [](Sail& s, const fs::path& dir, Notifier& n) {
         return output::ePanelXY(*s.d, (dir / "sail.xyz").string(), n);
       },
       {"sail.xyz"},
       " : SUB ePanelXY",
       [](const SailDesign& d, std::size_t, const std::string& t, checks::Findings& f) {
         checks::CheckXyFile(d, t, f);
       }},
      {"plotter file",
       [](Sail& s, const fs::path& dir, Notifier& n) {
         return output::eCarlson(*s.d, (dir / "sail.sp4").string(), n);
       },
       {"sail.sp4"},
       " : SUB eCarlson",
       [](const SailDesign& d, std::size_t, const std::string& t, checks::Findings& f) {
         checks::CheckCarlsonFile(d, t, f);
       }},
      {"VRML scene",
       [](Sail& s, const fs::path& dir, Notifier& n) {
         return output::VRML2(*s.d, (dir / "sail.WRL").string(), n);
       },
       {"sail.WRL"},
       " saving VRML2 file",
       [](const SailDesign& d, std::size_t, const std::string& t, checks::Findings& f) {
         checks::CheckVrmlFile(d, t, f);
       }},
      {"patch plotter file",
       [](Sail& s, const fs::path& dir, Notifier& n) {
         return forms::ExportPatches(*s.d, s.patches, 0, dir.string(), n);
       },
       {output::kPatchPlotterFileName},
       " patches for Carlson plotter",
       [](const SailDesign& d, std::size_t, const std::string& t, checks::Findings& f) {
         checks::CheckPatchPlotterFile(d, t, f);
       }},
      {"patch DXF files",
       [](Sail& s, const fs::path& dir, Notifier& n) {
         return forms::ExportPatches(*s.d, s.patches, 1, dir.string(), n);
       },
       PatchDxfFiles(), " - patches in DXF",
       [](const SailDesign&, std::size_t i, const std::string& t, checks::Findings& f) {
         checks::CheckPatchDxf(t, PatchDxfFiles()[i], f);
       }},
  };
  return writers;
}

std::string Slurp(const fs::path& p) {
  return checks::Slurp(p);
}
void Put(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

// The message a failure must give: the access message for a refused path, the system's description
// otherwise; the panel DXF writer puts the panel number and the stage in front of the description.
std::string ExpectedMessage(const Writer& w, std::size_t failedIndex, const std::string& description) {
  if (description == kAccessErrorMessage || !w.panelStage) return description;
  return "Panel" + FormatPattern(static_cast<double>(failedIndex + 1), " 00 ") + "Closing\n" + description;
}

// What must hold after a writer met a fault at its file `failed`: it said so once under its own
// title, the files before it are complete, the file at the fault holds what it held before (or is
// absent), no later file and no temporary file was written.
void CheckAfterFault(const Writer& w, Sail& s, const fs::path& dir, const output::WriteOutcome& out,
                     const RecordingNotifier& n, std::size_t failed, const std::string& description,
                     const std::set<std::string>& before, const std::string& atFault, checks::Findings& f) {
  if (out.ok) f.Add(std::string(w.name) + ": reported success");
  if (n.messages.size() != 1) {
    f.Add(std::string(w.name) + ": " + std::to_string(n.messages.size()) + " messages");
  } else {
    if (n.messages[0].title != std::string(kProgramTitle) + w.title) {
      f.Add(std::string(w.name) + ": title \"" + n.messages[0].title + "\"");
    }
    if (n.messages[0].text != ExpectedMessage(w, failed, description)) {
      f.Add(std::string(w.name) + ": message \"" + n.messages[0].text + "\", expected \"" +
            ExpectedMessage(w, failed, description) + "\"");
    }
  }
  if (out.files.size() != failed)
    f.Add(std::string(w.name) + ": " + std::to_string(out.files.size()) + " files");
  std::set<std::string> expected = before;
  for (std::size_t i = 0; i < w.files.size(); ++i) {
    const fs::path p = dir / w.files[i];
    if (i < failed) {
      expected.insert(w.files[i]);
      w.check(*s.d, i, Slurp(p), f);
    } else if (i == failed && !atFault.empty()) {
      if (fs::is_regular_file(p) && Slurp(p) != atFault) f.Add(w.files[i] + " was changed");
    } else if (i > failed && fs::exists(p) && before.count(w.files[i]) == 0) {
      f.Add(w.files[i] + " was written after the fault");
    }
  }
  if (Entries(dir) != expected) {
    std::string names;
    for (const std::string& e : Entries(dir)) names += " " + e;
    f.Add(std::string(w.name) + ": the folder holds" + names);
  }
}

class WriteFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("korvane_write_faults_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Fresh(const std::string& name) {
    const fs::path p = root_ / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
  }
  fs::path root_;
};

// The file a fault is put on: the third of a writer of several files, so that two are written
// before it, else its only file.
std::size_t FaultIndex(const Writer& w) {
  return w.files.size() > 1 ? 2 : 0;
}

TEST_F(WriteFaults, AReadOnlyFileIsRefusedAndKeptAndTheFilesBeforeItAreWhole) {
  for (const Writer& w : Writers()) {
    Sail s;
    const fs::path dir = Fresh("read_only");
    const std::size_t k = FaultIndex(w);
    const fs::path locked = dir / w.files[k];
    Put(locked, kOld);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RecordingNotifier n;
    const output::WriteOutcome out = w.write(s, dir, n);
    checks::Findings f;
    CheckAfterFault(w, s, dir, out, n, k, kAccessErrorMessage, {w.files[k]}, kOld, f);
    EXPECT_TRUE(f.Empty()) << w.name << "\n" << f.Text();
    fs::permissions(locked, fs::perms::owner_all);
  }
}

TEST_F(WriteFaults, AFolderInThePlaceOfAFileIsRefusedAndLeftAlone) {
  for (const Writer& w : Writers()) {
    Sail s;
    const fs::path dir = Fresh("folder");
    const std::size_t k = FaultIndex(w);
    fs::create_directories(dir / w.files[k] / "inside");
    RecordingNotifier n;
    const output::WriteOutcome out = w.write(s, dir, n);
    checks::Findings f;
    CheckAfterFault(w, s, dir, out, n, k, kAccessErrorMessage, {w.files[k]}, "", f);
    EXPECT_TRUE(fs::is_directory(dir / w.files[k] / "inside")) << w.name;
    EXPECT_TRUE(f.Empty()) << w.name << "\n" << f.Text();
  }
}

TEST_F(WriteFaults, AFolderThatHasDisappearedIsAnInvalidPathAndNothingIsWrittenElsewhere) {
  for (const Writer& w : Writers()) {
    Sail s;
    const fs::path dir = Fresh("gone");
    Put(root_ / "beside.txt", kOld);
    fs::remove_all(dir);  // chosen in the dialog, removed before the writer runs
    RecordingNotifier n;
    const output::WriteOutcome out = w.write(s, dir, n);
    EXPECT_FALSE(out.ok) << w.name;
    ASSERT_EQ(n.messages.size(), 1u) << w.name;
    EXPECT_EQ(n.messages[0].text, kAccessErrorMessage) << w.name;
    EXPECT_EQ(n.messages[0].title, std::string(kProgramTitle) + w.title) << w.name;
    EXPECT_FALSE(fs::exists(dir)) << w.name;
    EXPECT_EQ(Entries(root_), std::set<std::string>{"beside.txt"}) << w.name;
    EXPECT_EQ(Slurp(root_ / "beside.txt"), kOld);
  }
}

// ---- A full disk, in a child process so that the limit or the mount stays there ----

// Runs body in a child process and returns what it reported: empty when everything held, "skip: "
// and the reason when the facility is missing, the findings otherwise.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("fork: ") + std::strerror(errno);
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("exception: ") + e.what();
    }
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t w = ::write(fds[1], report.data() + done, report.size() - done);
      if (w <= 0) break;
      done += static_cast<std::size_t>(w);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buf[4096];
  for (ssize_t r; (r = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(r));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    report += "\nthe child process died (status " + std::to_string(status) + ")";
  }
  return report;
}

// Gives this process a mount namespace of its own, so that what it mounts is seen nowhere else
// and goes with it. Empty when done, else the reason.
std::string PrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("mounts cannot be made private: ") + std::strerror(errno);
  }
  return {};
}

// A tmpfs of the given size on dir. Empty when mounted, else the reason.
std::string MountTmpfs(const fs::path& dir, std::size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return std::string("no tmpfs: ") + std::strerror(errno);
  }
  return {};
}

// Fills the file system of dir up to the last `room` bytes.
void FillDisk(const fs::path& dir, std::size_t room) {
  const fs::path ballast = dir / "ballast";
  const int fd = ::open(ballast.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const std::string block(65536, 'x');
  off_t size = 0;
  for (ssize_t w; (w = ::write(fd, block.data(), block.size())) > 0;) size += w;
  if (room > 0) {
    const off_t kept = size > static_cast<off_t>(room) ? size - static_cast<off_t>(room) : 0;
    if (::ftruncate(fd, kept) != 0) size = 0;
  }
  ::close(fd);
}

std::string Report(const std::string& what, const checks::Findings& f) {
  return f.Empty() ? std::string() : what + ":\n" + f.Text();
}

std::string SkipReason(const std::string& report) {
  return report.rfind("skip: ", 0) == 0 ? report.substr(6) : std::string();
}

// A file-size limit smaller than any file: every writer fails at its first file with the system's
// description, and every file that was there before is still whole.
TEST_F(WriteFaults, AFileSizeLimitLeavesEveryEarlierFileWhole) {
  const std::string report = InChild([this] {
    std::string all;
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending us
    for (const Writer& w : Writers()) {
      Sail s;
      const fs::path dir = Fresh("limit");
      std::set<std::string> before;
      for (const std::string& file : w.files) {
        Put(dir / file, kOld);
        before.insert(file);
      }
      rlimit limit{100, 100};
      rlimit saved{};
      ::getrlimit(RLIMIT_FSIZE, &saved);
      limit.rlim_max = saved.rlim_max;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      RecordingNotifier n;
      const output::WriteOutcome out = w.write(s, dir, n);
      ::setrlimit(RLIMIT_FSIZE, &saved);
      checks::Findings f;
      CheckAfterFault(w, s, dir, out, n, 0, std::strerror(EFBIG), before, kOld, f);
      for (const std::string& file : w.files) {
        if (Slurp(dir / file) != kOld) f.Add(file + " is no longer the earlier file");
      }
      all += Report(w.name, f);
    }
    return all;
  });
  EXPECT_EQ(report, "");
}

// A small tmpfs, full but for `room`: the writers of one file fail at once and keep the earlier
// file; those of several write what fits, each file whole, and stop at the first that does not.
TEST_F(WriteFaults, AFullDiskKeepsTheEarlierFilesWholeAndNamesTheFailure) {
  const std::string report = InChild([this] {
    std::string all;
    const std::string skip = PrivateMounts();
    if (!skip.empty()) return "skip: " + skip;
    for (const Writer& w : Writers()) {
      const fs::path dir = Fresh("full");
      const std::string noTmpfs = MountTmpfs(dir, 256 * 1024);
      if (!noTmpfs.empty()) return "skip: " + noTmpfs;
      Sail s;
      const bool several = w.files.size() > 1;
      std::set<std::string> before;
      if (!several) {
        Put(dir / w.files[0], kOld);
        before.insert(w.files[0]);
      }
      // Room for one panel file, or for three patch files: the failure comes in the middle.
      FillDisk(dir, several ? (w.panelStage ? 20480 : 12288) : 0);
      before.insert("ballast");
      RecordingNotifier n;
      const output::WriteOutcome out = w.write(s, dir, n);
      checks::Findings f;
      const std::size_t failed = out.files.size();
      if (several && (failed == 0 || failed >= w.files.size())) {
        f.Add(std::to_string(failed) + " files fitted: the fault is not in the middle");
      }
      CheckAfterFault(w, s, dir, out, n, failed, std::strerror(ENOSPC), before, several ? "" : kOld, f);
      all += Report(w.name, f);
      ::umount2(dir.c_str(), MNT_DETACH);
    }
    return all;
  });
  const std::string skip = SkipReason(report);
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(report, "");
}

// korvane-cli on a full disk: status 1, the system's description on stderr, no temporary file.
TEST_F(WriteFaults, TheCommandLineProgramEndsWithStatusOneOnAFullDisk) {
  const fs::path out = Fresh("cli_out");
  const fs::path log = root_ / "cli.err";
  const std::string report = InChild([&] {
    std::string skip = PrivateMounts();
    if (skip.empty()) skip = MountTmpfs(out, 64 * 1024);
    if (!skip.empty()) return "skip: " + skip;
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + KORVANE_CLI + "' --out '" +
                                out.string() + "' >/dev/null 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    std::string r;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) r += "exit status " + std::to_string(status) + "\n";
    if (Slurp(log).find(std::strerror(ENOSPC)) == std::string::npos) r += "stderr: " + Slurp(log) + "\n";
    for (const std::string& e : Entries(out)) {
      if (e.find(".tmp") != std::string::npos) r += "temporary file left: " + e + "\n";
    }
    return r;
  });
  const std::string skip = SkipReason(report);
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(report, "");
}

// ---- korvane-cli over the complete files of an earlier run ----

// The earlier run (8 panels) and the new one (10 panels, so that files are added as well as
// replaced), each alone in a folder of its own.
struct TwoRuns {
  explicit TwoRuns(const fs::path& root) {
    const fs::path earlierDesign = testing::DesignOfClothWidth(root, 940);
    design = testing::DesignOfClothWidth(root, 760);
    earlierFolder = root / "earlier";
    EXPECT_EQ(testing::RunCli({earlierDesign.string(), "--out", earlierFolder.string()}), 0);
    EXPECT_EQ(testing::RunCli({design.string(), "--out", (root / "fresh").string()}), 0);
    earlier = testing::ReadRun(earlierFolder);
    fresh = testing::ReadRun(root / "fresh");
  }
  fs::path design, earlierFolder;
  testing::RunFiles earlier, fresh;
};

// The new run has ended with status 1 over the earlier files in out: every file in the folder is
// whole, the new one where the JSON lists it, the earlier one (or none) where it does not, and no
// temporary file is left. Empty when all that holds.
std::string CheckFailedRunOverEarlier(const TwoRuns& runs, const fs::path& out, int status,
                                      const std::string& json) {
  std::string r;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) r += "status " + std::to_string(status) + "\n";
  const testing::FolderVerdict v = testing::CheckFolder(out, {&runs.earlier, &runs.fresh}, {"ballast"});
  r += v.Text();
  for (const std::string& t : v.temporaries) r += "temporary file left: " + t + "\n";
  const std::vector<std::string> listed = testing::JsonFileNames(json);
  if (json.find("\"Files\": [") == std::string::npos) r += "no file list in " + json.substr(0, 200) + "\n";
  for (const auto& [name, reading] : runs.fresh) {
    const bool isListed = std::find(listed.begin(), listed.end(), name) != listed.end();
    const fs::path p = out / name;
    if (isListed && (!fs::exists(p) || testing::Reading(p) != reading))
      r += name + " is listed but not written\n";
    const auto before = runs.earlier.find(name);
    if (!isListed && fs::exists(p) &&
        (before == runs.earlier.end() || testing::Reading(p) != before->second)) {
      r += name + " is not listed but was written\n";
    }
  }
  return r;
}

// A file-size limit that the larger files of the run pass: korvane-cli ignores SIGXFSZ, so each of
// them fails with its message (the sheets through "Printer problem") and the run goes on.
TEST_F(WriteFaults, TheCommandLineProgramUnderAFileSizeLimitKeepsTheEarlierFilesItCannotReplace) {
  const TwoRuns runs(root_);
  const fs::path out = root_ / "limited", json = root_ / "limited.json", err = root_ / "limited.err";
  fs::copy(runs.earlierFolder, out);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = 16384;  // below the XY, plotter and VRML files and the panel sheets
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const pid_t pid =
      testing::StartCli({runs.design.string(), "--json", "--out", out.string()}, json.string(), err.string());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  const int status = testing::WaitFor(pid);
  EXPECT_EQ(CheckFailedRunOverEarlier(runs, out, status, Slurp(json)), "");
  const std::string messages = Slurp(err);
  const std::string tooLarge = std::strerror(EFBIG);
  for (const std::string& m : {"SUB ePanelXY: " + tooLarge, "SUB eCarlson: " + tooLarge,
                               "saving VRML2 file: " + tooLarge, "Printer problem\n" + tooLarge}) {
    EXPECT_NE(messages.find(m), std::string::npos) << m << "\n" << messages;
  }
  // The smaller sheets are written.
  EXPECT_EQ(testing::Reading(out / "Newsail-data.pdf"), runs.fresh.at("Newsail-data.pdf"));
}

// A full disk, with no room at all and with room for a few files: each sheet that does not fit is
// said to ("Printer problem" and the system's description), never left empty nor listed.
TEST_F(WriteFaults, TheCommandLineProgramOnAFullDiskKeepsTheEarlierFilesItCannotReplace) {
  const TwoRuns runs(root_);
  for (const std::size_t room : {std::size_t{0}, std::size_t{48} * 1024}) {
    const fs::path out = Fresh("full_cli"), json = root_ / "full.json", err = root_ / "full.err";
    const std::string report = InChild([&] {
      std::string skip = PrivateMounts();
      if (skip.empty()) skip = MountTmpfs(out, 1024 * 1024);
      if (!skip.empty()) return "skip: " + skip;
      for (const auto& e : fs::directory_iterator(runs.earlierFolder))
        fs::copy(e.path(), out / e.path().filename());
      FillDisk(out, room);
      const pid_t pid = testing::StartCli({runs.design.string(), "--json", "--out", out.string()},
                                          json.string(), err.string());
      const int status = testing::WaitFor(pid);
      std::string r = CheckFailedRunOverEarlier(runs, out, status, Slurp(json));
      const std::string messages = Slurp(err);
      if (messages.find(std::strerror(ENOSPC)) == std::string::npos) r += "stderr: " + messages + "\n";
      if (room == 0 &&
          messages.find("Printer problem\n" + std::string(std::strerror(ENOSPC))) == std::string::npos) {
        r += "no sheet failed: " + messages + "\n";
      }
      return r;
    });
    const std::string skip = SkipReason(report);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(report, "") << "room " << room;
  }
}

}  // namespace
}  // namespace korvane
