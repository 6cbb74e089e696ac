// Helpers of the writer tests: a synthetic developed sail, a scratch folder and file reading.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/sail_design.h"

namespace korvane::output::testing {

namespace fs = std::filesystem;

// A design whose developed arrays and grid hold simple panels that look like sail panels: a lower
// line along X, a luff end rising to the guide line, the guide line, the cutting line 20 mm above
// it and a leech end falling back. Coordinates include negative values and values that round.
inline std::unique_ptr<SailDesign> SyntheticDesign(int panels) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->Language = 1;
  d->PanelCount = static_cast<int16>(panels);
  d->ClewX = 3539.4;
  d->PeakY = 6021.75;
  for (int i = 0; i < panels && i <= 90; ++i) {
    const double shift = i == 1 ? -3.456 : 0.0;
    auto lowerY = [&](int j) { return i == 0 ? 20 * std::sin(kPi * (j - 5) / 30.0) : 0.0; };
    for (int j = 0; j <= 40; ++j) {
      const int s = j < 5 ? 5 : (j > 35 ? 35 : j);
      d->LowerLineX(i, j) = shift + 100.125 * (s - 5);
      d->LowerLineY(i, j) = lowerY(s);
    }
    const double gx5 = shift + 25, gy5 = 600 + 7.5 * i;
    const double gx35 = shift + 25 + 96.5 * 30, gy35 = gy5 - 40;
    for (int j = 0; j <= 5; ++j) {
      d->GuideLineX(i, j) = shift + 5.0 * j;
      d->GuideLineY(i, j) = gy5 * j / 5.0;
    }
    for (int j = 5; j <= 35; ++j) {
      d->GuideLineX(i, j) = gx5 + (gx35 - gx5) * (j - 5) / 30.0;
      d->GuideLineY(i, j) = gy5 + (gy35 - gy5) * (j - 5) / 30.0 + 30 * std::sin(kPi * (j - 5) / 30.0);
    }
    for (int j = 36; j <= 40; ++j) {
      const double t = (j - 35) / 6.0;
      d->GuideLineX(i, j) = gx35 + t * (d->LowerLineX(i, 35) - gx35);
      d->GuideLineY(i, j) = gy35 + t * (d->LowerLineY(i, 35) - gy35);
    }
    for (int j = 0; j <= 40; ++j) {
      d->UpperLineX(i, j) = d->GuideLineX(i, j);
      d->UpperLineY(i, j) = d->GuideLineY(i, j) + (j >= 5 && j <= 35 ? 20 : 0);
    }
  }
  for (int k = 0; k <= panels && k <= 91; ++k) {
    EndFlag(*d, k) = k < 2 ? 0 : (k < panels ? 1 : 2);
    for (int j = 0; j <= 40; ++j) {
      d->SurfX(k, j) = 30.0 * j * (1 - k / 20.0) + 10 * k;
      d->SurfY(k, j) = 700.0 * k + 2 * j;
      d->SurfZ(k, j) = 50 * std::sin(kPi * j / 40.0) - 12.3456;
    }
  }
  return d;
}

// A folder of its own for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "korvane_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                       std::to_string(static_cast<long long>(::getpid()));
    for (char& c : name) c = c == '/' ? '_' : c;  // parameterised tests have "/" in their names
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // Read-only files inside must not stop the clean-up.
    for (auto& e : fs::recursive_directory_iterator(path_, ec)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text whose every line ends with CR LF; a failure names the first line that does
// not.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      ADD_FAILURE() << "text does not end with a line end: " << text.substr(start, 60);
      break;
    }
    if (lf == start || text[lf - 1] != '\r') {
      ADD_FAILURE() << "line " << lines.size() + 1 << " does not end with CR LF";
    }
    const std::size_t end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back(text.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

// Compares text with the golden file of that name, or rewrites the golden file when
// KORVANE_UPDATE_GOLDEN=1 is set (to be done on purpose, after checking the new output).
inline void ExpectGolden(const std::string& text, const std::string& name) {
  const std::string path = std::string(KORVANE_GOLDEN) + "/" + name;
  const char* update = std::getenv("KORVANE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  ASSERT_TRUE(fs::exists(path)) << path << " missing; run with KORVANE_UPDATE_GOLDEN=1 to create it";
  const std::string golden = ReadFile(path);
  if (golden == text) return;
  // Name the first differing line rather than dumping both files.
  std::istringstream a(golden), b(text);
  std::string la, lb;
  int n = 0;
  while (true) {
    ++n;
    const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    if (!ga || !gb || la != lb) {
      ADD_FAILURE() << name << " differs from the golden file at line " << n << ":\n  golden: " << la
                    << "\n  output: " << lb;
      return;
    }
  }
}

// Runs a command, returns its exit status and its standard output and error.
struct CommandResult {
  int status = -1;
  std::string out, err;
};
// The command goes through the shell; its output is collected in files of the scratch folder.
inline CommandResult RunCommand(const std::string& command, const ScratchDir& scratch) {
  const std::string out = scratch / ".cmd_out", err = scratch / ".cmd_err";
  const int raw = std::system(("( " + command + " ) >'" + out + "' 2>'" + err + "' </dev/null").c_str());
  CommandResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

// A text quoted for the shell.
inline std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace korvane::output::testing
