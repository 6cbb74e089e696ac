// The design file: one field per line in a fixed order, written and read through one list of the
// lines so the writer and the reader cannot drift apart.
#include "model/design_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <system_error>

#include "model/text_file.h"
#include "model/vb_numerics.h"

namespace korvane {
namespace {

// The 41 lines in order, then what only a radial design holds. D is SailDesign or const
// SailDesign; the visitor decides whether a line is written from the field or read into it.
template <typename D, typename Visitor>
void VisitDesignLines(D& d, Visitor& v) {
  v.Header();
  v.Text(d.SailName);
  v.Text(d.CutType);
  v.Text(d.VerticalName);
  v.Text(d.CoupeName);
  v.Int16Floor(d.PanelCount);
  v.Keyword("DIMENSIONS");
  v.Double(d.LuffLength);
  v.Double(d.LuffRake);
  v.Double(d.DiagLength);
  v.Double(d.FootLength);
  v.Double(d.GaffLength);
  v.Double(d.GaffAngle);
  v.Double(d.LeechLength);
  v.Double(d.LeechAngle);
  v.Double(d.SailArea);
  v.Keyword("EDGES");
  v.Double(d.LuffRound);
  v.Int16Round(d.LuffRoundPos);
  v.Double(d.LeechRound);
  v.Int16Round(d.LeechRoundPos);
  v.Double(d.FootRound);
  v.Int16Round(d.FootRoundPos);
  v.Int16Round(d.GaffRound);
  v.Int16Round(d.GaffRoundPos);
  v.Keyword("PROFIL");
  for (int i = 0; i <= 2; ++i) v.Double(d.Depth(i));
  for (int i = 0; i <= 2; ++i) v.Double(d.LuffShape(i));
  for (int i = 0; i <= 2; ++i) v.Double(d.LeechShape(i));
  v.Double(d.DepthPos);
  v.Double(d.Twist);
  v.Keyword("CLOTH");
  v.Int16Round(d.ClothWidth);
  v.Int16Round(d.SeamWidth);
  v.Keyword("EOF ");
  // Past the line a reader of 41 lines stops at, so the file of every other cut stays as it was
  // and an older reader takes a radial design for a cross cut, as it takes any cut it does not know.
  v.RadialCentre(d);
}

class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  void Header() { Line(std::string(kProgramTitle) + " VERSION_" + kVersionDate); }
  // Text fields are written as held, except that a line break inside one would split it over
  // two lines and shift every later field when the file is read back.
  void Text(const std::string& s) {
    std::string t = s;
    std::erase_if(t, [](char c) { return c == '\n' || c == '\r'; });
    Line(t);
  }
  void Keyword(const char* k) { Line(k); }
  void Double(double v) { Line(NumberText(v)); }
  void Int16Floor(int16 v) { Line(NumberText(v)); }
  void Int16Round(int16 v) { Line(NumberText(v)); }
  void RadialCentre(const SailDesign& d) {
    if (d.CutType != kRadialCutType) return;
    Line(NumberText(d.RadialCentreHeightPct));
    Line(NumberText(d.RadialCentreChordPct));
  }

 private:
  // The line end is spelled out, so a caller's own stream must be binary on Windows, where text
  // mode would add a second carriage return.
  void Line(const std::string& s) { out_ << s << "\r\n"; }
  std::ostream& out_;
};

class FieldReader {
 public:
  explicit FieldReader(DesignLineReader& r) : r_(r) {}
  void Header() { r_.Skip(); }
  void Text(std::string& s) { s = r_.Text(); }
  void Keyword(const char*) { r_.Skip(); }  // by position; the text is never compared
  void Double(double& v) { v = r_.Value(); }
  void Int16Floor(int16& v) { v = r_.Int16Floor(); }
  void Int16Round(int16& v) { v = r_.Int16Round(); }
  void RadialCentre(SailDesign& d) {
    const bool radial = d.CutType == kRadialCutType;
    d.RadialCentreHeightPct = radial ? CentrePct("the radial centre's height") : kRadialCentreDefaultPct;
    d.RadialCentreChordPct = radial ? CentrePct("the radial centre's chord") : kRadialCentreDefaultPct;
  }

 private:
  // A centre line: missing in a file written before the centre was kept, which is no fault; one
  // that holds no per cent in the range takes the default too, with a warning. A number beyond a
  // double is no overflow here, only a value out of range.
  int16 CentrePct(const char* what) {
    if (r_.AtEnd()) return kRadialCentreDefaultPct;
    const std::string text = r_.Text();
    const std::optional<double> v =
        HoldsLeadingNumber(text) ? CheckedLeadingNumberValue(text) : std::optional<double>();
    if (v) {
      const double pct = RoundHalfEven(*v);
      if (pct >= kRadialCentreLowestPct && pct <= kRadialCentreHighestPct) return static_cast<int16>(pct);
    }
    r_.Warn(std::string(what) + " is no per cent from " + std::to_string(kRadialCentreLowestPct) + " to " +
            std::to_string(kRadialCentreHighestPct) + ", read as " + std::to_string(kRadialCentreDefaultPct));
    return kRadialCentreDefaultPct;
  }

  DesignLineReader& r_;
};

std::string SystemMessage(int error) {
  return std::generic_category().message(error);
}

// Reports a failure the way every reader trap does: normal pointer first, then the message.
void ReportReadFailure(Notifier& n, const std::string& titleSuffix, const std::string& description) {
  n.SetPointer(WindowId::DimensionsDialog, Pointer::Default);
  n.MessageBox(description, std::string(kProgramTitle) + titleSuffix);
}

}  // namespace

// Every read goes through here, skipped lines and numbers included, so the line count, both size
// limits and the notes for Warnings cover the whole file. Running past the end is only noted; a
// stream error or an exceeded limit throws ReadFailure.
std::string DesignLineReader::Text() {
  ++line_;
  TextLine l = ReadBoundedTextLine(in_, kDesignLineByteLimit);
  if (in_.bad()) throw ReadFailure(SystemMessage(EIO));
  if (l.tooLong) {
    throw ReadFailure("Line too long: line " + std::to_string(line_) + " holds more than " +
                      std::to_string(kDesignLineByteLimit) + " characters");
  }
  bytes_ += l.bytes;
  // Counted while reading because a stream has no size to check beforehand, and a file may grow
  // after its size was taken. Exactly the limit still passes.
  if (bytes_ > kDesignFileByteLimit) {
    throw ReadFailure("File too large: more than " + std::to_string(kDesignFileByteLimit) +
                      " bytes up to line " + std::to_string(line_));
  }
  pastEnd_ = l.pastEnd;
  if (l.pastEnd && firstMissing_ == 0) firstMissing_ = line_;
  if (l.notText) notText_.Add(line_);
  // A member of a local is not moved by a plain return, so the move saves a copy.
  return std::move(l.text);
}

void DesignLineReader::Skip(int count) {
  for (int i = 0; i < count; ++i) Text();
}

bool DesignLineReader::AtEnd() {
  return in_.peek() == std::char_traits<char>::eof();
}

void DesignLineReader::Warn(const std::string& what) {
  own_.emplace_back(line_, "line " + std::to_string(line_) + ": " + what);
}

// Never returns, which is why the callers may dereference their optional straight after the call.
void DesignLineReader::Overflow() const {
  throw ReadFailure("Overflow: line " + std::to_string(line_) +
                    " holds a value outside the range of its field");
}

double DesignLineReader::Value() {
  const std::string text = Text();
  // A line beyond the end is already covered by firstMissing_; without the pastEnd_ test it would
  // be reported a second time as lacking a number.
  if (!pastEnd_ && !HoldsLeadingNumber(text)) noNumber_.Add(line_);
  const std::optional<double> v = CheckedLeadingNumberValue(text);
  if (!v) Overflow();
  return *v;
}

double DesignLineReader::IntValue() {
  return Int(Value());
}

int16 DesignLineReader::Int16Floor() {
  const std::optional<int16> v = ToInt16(IntValue());
  if (!v) Overflow();
  return *v;
}

int16 DesignLineReader::Int16Round() {
  const std::optional<int16> v = ToInt16(Value());
  if (!v) Overflow();
  return *v;
}

InputWarnings DesignLineReader::Warnings() const {
  // Each kind once, naming its first line and how many more there are.
  std::vector<std::pair<int, std::string>> found;
  const auto named = [](const Lines& l) {
    const int more = l.count - 1;
    return "line " + std::to_string(l.first) +
           (more == 0   ? std::string()
            : more == 1 ? std::string(" and 1 more line")
                        : " and " + std::to_string(more) + " more lines");
  };
  if (firstMissing_ != 0) {
    found.emplace_back(firstMissing_,
                       "line " + std::to_string(firstMissing_) + ": the file ends before this line (" +
                           std::to_string(line_) +
                           " lines expected); the lines from here read as empty texts and zeros");
  }
  if (noNumber_.count > 0) {
    found.emplace_back(noNumber_.first, named(noNumber_) + ": no number where a number belongs, read as 0");
  }
  if (notText_.count > 0) {
    found.emplace_back(notText_.first, named(notText_) + ": bytes that are not text (control characters)");
  }
  found.insert(found.end(), own_.begin(), own_.end());
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  InputWarnings warnings;
  for (auto& [line, text] : found) warnings.push_back(std::move(text));
  return warnings;
}

namespace {

// Runs the callback and turns whatever it throws into one message box and a false result. The
// warnings are replaced only on success; after a failure the caller's list is as it was.
bool ReadWithTrap(std::istream& in, const std::string& titleSuffix, Notifier& notifier,
                  const std::function<void(DesignLineReader&)>& read, InputWarnings* warnings) {
  std::string failure;
  try {
    DesignLineReader reader(in);
    read(reader);
    if (warnings != nullptr) *warnings = reader.Warnings();
    notifier.SetPointer(WindowId::DimensionsDialog, Pointer::Default);
    return true;
  } catch (const std::bad_alloc&) {
    failure = "Out of memory";
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "Unknown failure";
  }
  ReportReadFailure(notifier, titleSuffix, failure);
  return false;
}

}  // namespace

// An open stream gets no file checks; only the limits in DesignLineReader::Text bound it.
bool RunDesignReader(std::istream& in, const std::string& titleSuffix, Notifier& notifier,
                     const std::function<void(DesignLineReader&)>& read, InputWarnings* warnings) {
  notifier.SetPointer(WindowId::DimensionsDialog, Pointer::Busy);
  return ReadWithTrap(in, titleSuffix, notifier, read, warnings);
}

// Checks the path before opening it and keeps the first reason for refusal, so each failure shows
// one message.
bool RunDesignReader(const std::string& path, const std::string& titleSuffix, Notifier& notifier,
                     const std::function<void(DesignLineReader&)>& read, InputWarnings* warnings) {
  namespace fs = std::filesystem;
  notifier.SetPointer(WindowId::DimensionsDialog, Pointer::Busy);
  // A folder opens on some systems and reads as an empty file; a device or a pipe may never end.
  // Neither may wipe the design, so only a regular file is read.
  std::error_code ec;
  const fs::file_status st = path.empty() ? fs::file_status(fs::file_type::not_found) : fs::status(path, ec);
  std::string failure;
  // Tested before ec, because status may set ec for a missing file as well and the plainer message
  // would be lost.
  if (st.type() == fs::file_type::not_found) {
    failure = "File not found: " + path;
  } else if (ec) {
    failure = ec.message();
  } else if (st.type() == fs::file_type::directory) {
    failure = SystemMessage(EISDIR) + ": " + path;
  } else if (st.type() != fs::file_type::regular) {
    failure = "Not a file: " + path;
  } else if (const std::uintmax_t size = fs::file_size(path, ec); !ec && size > kDesignFileByteLimit) {
    // If the size cannot be found, the file is still opened, and the byte count kept while reading
    // applies the same limit.
    failure = "File too large (" + std::to_string(size) + " bytes, more than " +
              std::to_string(kDesignFileByteLimit) + "): " + path;
  }
  if (failure.empty()) {
    std::ifstream in;
    // Cleared so that an older error is not blamed on this open. The library need not set errno,
    // hence the fallback to EACCES.
    errno = 0;
    // Binary keeps the byte counts equal to those on disk, with no line-end translation.
    in.open(path, std::ios::binary);
    if (!in.is_open()) {
      failure = SystemMessage(errno != 0 ? errno : EACCES) + ": " + path;
    } else {
      // Returns directly because ReadWithTrap reports its own failures; falling through would show
      // a second box.
      return ReadWithTrap(in, titleSuffix, notifier, read, warnings);
    }
  }
  ReportReadFailure(notifier, titleSuffix, failure);
  return false;
}

std::string DesignFileText(const SailDesign& d) {
  std::ostringstream out;
  WriteDesignFile(d, out);
  return out.str();
}

void WriteDesignFile(const SailDesign& d, std::ostream& out) {
  LineWriter w(out);
  VisitDesignLines(d, w);
}

// The whole text is built in memory before the commit is called, so a failure while formatting
// happens before the file is touched.
bool eData2(const SailDesign& d, const std::string& path, Notifier& notifier) {
  const std::string title = std::string(kProgramTitle) + kWriteDesignTitle;
  try {
    return CommitTextFileOrReport(path, DesignFileText(d), title, notifier);
  } catch (const std::exception& e) {
    notifier.MessageBox(e.what(), title);
    return false;
  }
}

// The warnings pointer may be null when the caller does not want them; a true result can still
// come with warnings, such as missing lines read as zeros.
bool ReadDataFile(SailDesign& d, const std::string& path, Notifier& notifier, InputWarnings* warnings) {
  return RunDesignReader(
      path, kReadDesignTitle, notifier,
      [&d](DesignLineReader& r) {
        FieldReader f(r);
        VisitDesignLines(d, f);
      },
      warnings);
}

bool ReadDataFile(SailDesign& d, std::istream& in, Notifier& notifier, InputWarnings* warnings) {
  return RunDesignReader(
      in, kReadDesignTitle, notifier,
      [&d](DesignLineReader& r) {
        FieldReader f(r);
        VisitDesignLines(d, f);
      },
      warnings);
}

}  // namespace korvane
