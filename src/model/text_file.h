// Text files of the program: the line reader of every file reader, and the one helper through
// which every writer puts a file on disk.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "platform/file_commit.h"  // WriteStatus, WriteResult
#include "platform/notifier.h"

namespace korvane {

inline constexpr const char* kAccessErrorMessage = "Trying to write over a Read Only File or an invalid Path";

// Puts content (already holding its CR LF line ends) at path through CommitFile. A read-only
// target, a folder or an invalid path is refused first (AccessError, described by
// kAccessErrorMessage); otherwise the text goes to a file beside the target that is renamed into
// place, so a failure never leaves a truncated or half-replaced file. A symbolic link at path is
// replaced by the file, never written through.
WriteResult CommitTextFile(const std::string& path, std::string_view content);

// CommitTextFile, and on failure one message box with the given title: kAccessErrorMessage for
// an access error, the system's description otherwise. True when the file was written.
bool CommitTextFileOrReport(const std::string& path, std::string_view content, const std::string& title,
                            Notifier& notifier);

// The next line of a text input: LF ends it, every character below code 32 is dropped, every ","
// becomes "."; at the end of the input an empty text.
std::string ReadTextLine(std::istream& in);

// One line as ReadTextLine gives it, with what the reader saw of its bytes.
struct TextLine {
  std::string text;       // cleaned as ReadTextLine cleans it
  std::size_t bytes = 0;  // bytes taken from the input, the LF included
  bool pastEnd = false;   // the input had ended before the line: nothing was read
  bool tooLong = false;   // more than the bound before the LF: reading stopped there
  bool notText = false;   // a byte no text holds: below code 32 (other than tab and CR) or DEL
};
// ReadTextLine that takes at most maxBytes bytes of the line before its line end (LF or CR LF),
// so an input without line ends cannot fill the memory.
TextLine ReadBoundedTextLine(std::istream& in, std::size_t maxBytes);

}  // namespace korvane
