// Helpers of the PDF tests: the application object, the default sail, and poppler's readers.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "geometry/layouts.h"
#include "platform/headless/recording_notifier.h"

using namespace korvane::forms;

namespace korvane {

// The default sail as the dimensions dialog computes it when shown and left.
inline std::unique_ptr<SailDesign> DefaultSail(int language, int cut = 1) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->SailName = "NEWSAIL";
  d->Language = static_cast<int16>(language);
  DimensionsForm form;
  RecordingNotifier notifier;
  d->ViewMode = 1;
  FillDimensionsDialog(*d, form);
  RuleContext rules{*d, form, notifier};
  ConfirmLuff(rules);
  SelectCut(*d, form, cut);
  forms::ComputeSail(*d, form, notifier);
  return d;
}

// The folder of the test folders of this process: one per process, so that test programs of
// several builds can run at once.
inline std::filesystem::path TestFoldersRoot() {
  return std::filesystem::path(::testing::TempDir()) / ("korvane_print_qt_" + std::to_string(getpid()));
}

// A fresh folder of the running test.
inline std::filesystem::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  std::filesystem::path dir = TestFoldersRoot() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The sheets of a run that passed are not needed any more; a failed run keeps them to look at.
// Every test program that writes into test folders removes them so, whatever its application
// object.
class TestFoldersCleanup final : public ::testing::Environment {
 public:
  void TearDown() override {
    if (::testing::UnitTest::GetInstance()->Passed()) std::filesystem::remove_all(TestFoldersRoot());
  }
};
[[maybe_unused]] inline ::testing::Environment* const kTestFoldersCleanup =
    ::testing::AddGlobalTestEnvironment(new TestFoldersCleanup);

inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// The text of a PDF file with its layout kept, blanks collapsed to one.
inline std::string PdfText(const std::filesystem::path& pdf) {
  std::string raw = Shell("pdftotext -layout " + Quoted(pdf) + " - 2>&1");
  std::string out;
  for (char c : raw) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  return out;
}

inline int PdfPages(const std::filesystem::path& pdf) {
  const std::string info = Shell("pdfinfo " + Quoted(pdf) + " 2>&1");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// A file-size limit on this process while it lives, SIGXFSZ ignored so that a write past it fails
// (EFBIG) as a full disk would, instead of ending the test program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

// The names in a folder, sorted.
inline std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One application object for the whole test program, on the offscreen platform.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 3;
    static char name[] = "print_qt_tests", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

}  // namespace korvane
