// The 41-line design file (".kv3"): its writer eData2, its reader ReadDataFile, and the line
// reader with the failure trap that every design-file reader shares. A design of the radial cut
// adds its centre's two lines after the last line, where a reader of 41 lines never looks.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane {

inline constexpr const char* kWriteDesignTitle = " : Writing eData2";  // after kProgramTitle
inline constexpr const char* kReadDesignTitle = " : Reading data file";

// The cut line of a radial design (geometry's kRadialCutName): the one cut whose file goes on
// after the last line, with the centre's height and chord per cents.
inline constexpr const char* kRadialCutType = "RADIALCUT";

// What the design-file readers take at most. A design file is a few hundred bytes: a larger file
// or a longer line is no design file, and is refused before it can fill the memory.
inline constexpr std::size_t kDesignFileByteLimit = std::size_t{1} << 20;
inline constexpr std::size_t kDesignLineByteLimit = std::size_t{1} << 16;

// The ways a file that reads as a design does not look like one (too few lines, no number where
// a number belongs, bytes that are not text): no failure, the file reads as it is, but a caller
// may tell the user. Each names the first line concerned: "line 21: ...".
using InputWarnings = std::vector<std::string>;

// The design file's text: 41 lines, each ended by CR LF; 43 for the radial cut (its centre).
std::string DesignFileText(const SailDesign& d);
void WriteDesignFile(const SailDesign& d, std::ostream& out);

// Writes the design file at path. A read-only target or an invalid path is refused with
// kAccessErrorMessage, any other failure shows the system's description; the file is written
// beside the target and renamed into place, so a failure leaves the previous file whole.
// True when the file was written.
bool eData2(const SailDesign& d, const std::string& path, Notifier& notifier);

// Reads a design file into the record, field after field in file order, with the busy pointer
// over the dimensions dialog. A failure (missing file, a folder, a file or a line beyond the
// limits above, a value that does not fit its field) shows one message; the fields read before it
// keep their new values. True when the whole file was read (a short file is no failure); warnings,
// when given, then receives what did not look like a design file. The radial centre is read from
// the two lines after the last only when the cut line says RADIALCUT; a file without them, or of
// another cut, gives the centre its defaults, and a line that holds no per cent from 10 to 90 the
// default with a warning.
bool ReadDataFile(SailDesign& d, const std::string& path, Notifier& notifier,
                  InputWarnings* warnings = nullptr);
bool ReadDataFile(SailDesign& d, std::istream& in, Notifier& notifier, InputWarnings* warnings = nullptr);

// A failure of a design-file reader; what() is the description shown to the user.
class ReadFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines of a design file, one by one, with the conversions the readers use. A value that does
// not fit its field (beyond a double, outside int16) throws ReadFailure ("Overflow ..."), and so
// does a line longer than kDesignLineByteLimit or an input beyond kDesignFileByteLimit.
class DesignLineReader {
 public:
  explicit DesignLineReader(std::istream& in) : in_(in) {}
  std::string Text();                       // the next line, cleaned by ReadTextLine
  void Skip(int count = 1);                 // lines read and ignored
  double Value();                           // the leading-number value
  double IntValue();                        // its integer part, rounded down
  int16 Int16Floor();                       // the integer part into an int16 field
  int16 Int16Round();                       // rounded half to even into an int16 field
  int LineNumber() const { return line_; }  // the line read last, from 1
  // True when nothing is left to read: a line that may be missing is read only when it is there.
  bool AtEnd();
  // A warning of the reader's own about the line read last: "line N: " and what.
  void Warn(const std::string& what);
  // What the lines read so far showed that a design file does not hold, first line first.
  InputWarnings Warnings() const;

 private:
  // The lines of one kind of warning: the first of them and how many.
  struct Lines {
    int first = 0, count = 0;
    void Add(int line) {
      if (count++ == 0) first = line;
    }
  };
  [[noreturn]] void Overflow() const;
  std::istream& in_;
  int line_ = 0;
  std::size_t bytes_ = 0;
  bool pastEnd_ = false;  // the line read last lay past the end of the input
  int firstMissing_ = 0;
  Lines noNumber_, notText_;
  std::vector<std::pair<int, std::string>> own_;  // Warn's, with their lines
};

// The failure trap of the design-file readers: busy pointer over the dimensions dialog, read,
// normal pointer; on failure the normal pointer and then one message box with the description
// under kProgramTitle & titleSuffix. True when read has returned normally; warnings, when given,
// then receives the reader's warnings.
bool RunDesignReader(std::istream& in, const std::string& titleSuffix, Notifier& notifier,
                     const std::function<void(DesignLineReader&)>& read, InputWarnings* warnings = nullptr);
// As above, opening path first; a missing file, a folder, anything but a regular file or a file
// larger than kDesignFileByteLimit is a failure.
bool RunDesignReader(const std::string& path, const std::string& titleSuffix, Notifier& notifier,
                     const std::function<void(DesignLineReader&)>& read, InputWarnings* warnings = nullptr);

}  // namespace korvane
