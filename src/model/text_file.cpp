// Writing a text file through the one safe writer, and reading its lines.
#include "model/text_file.h"

#include <string>

namespace korvane {

WriteResult CommitTextFile(const std::string& path, std::string_view content) {
  WriteResult r = CommitFile(path, content);
  // Other failures keep the description CommitFile gave.
  if (r.status == WriteStatus::AccessError) r.description = kAccessErrorMessage;
  return r;
}

bool CommitTextFileOrReport(const std::string& path, std::string_view content, const std::string& title,
                            Notifier& notifier) {
  const WriteResult r = CommitTextFile(path, content);
  if (r.status == WriteStatus::Ok) return true;
  notifier.MessageBox(r.status == WriteStatus::AccessError ? std::string(kAccessErrorMessage) : r.description,
                      title);
  return false;
}

std::string ReadTextLine(std::istream& in) {
  // The largest size_t serves as no bound. Only the text comes back, so an empty line and an ended
  // input look alike here.
  return ReadBoundedTextLine(in, static_cast<std::size_t>(-1)).text;
}

TextLine ReadBoundedTextLine(std::istream& in, std::size_t maxBytes) {
  TextLine line;
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr || !in.good()) {
    line.pastEnd = true;
    return line;
  }
  using Traits = std::istream::traits_type;
  for (;;) {
    // Tested before a byte is taken: with a bound of 3, "abc" and CR LF passes with 5 bytes
    // counted, while "abcd" stops with the d unread.
    if (line.bytes == maxBytes) {
      // Only the line end may follow: a CR LF or an LF, or the end of the input.
      Traits::int_type next = buf->sgetc();
      if (Traits::eq_int_type(next, Traits::to_int_type('\r'))) {
        buf->sbumpc();
        ++line.bytes;
        next = buf->sgetc();
      }
      if (Traits::eq_int_type(next, Traits::eof())) {
        in.setstate(std::ios::eofbit);
      } else if (Traits::to_char_type(next) == '\n') {
        buf->sbumpc();
        ++line.bytes;
      } else {
        line.tooLong = true;
      }
      break;
    }
    const Traits::int_type c = buf->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      // Bytes come straight from the buffer, which leaves the stream state alone; this flag makes
      // the next call report pastEnd. A last line without LF still counts as a line.
      in.setstate(std::ios::eofbit);
      if (line.bytes == 0) line.pastEnd = true;
      break;
    }
    ++line.bytes;
    // Unsigned, or bytes above 127 could turn negative and be dropped as control characters.
    const unsigned char ch = static_cast<unsigned char>(Traits::to_char_type(c));
    if (ch == '\n') break;
    if (ch < 32 || ch == 127) {
      if (ch != '\t' && ch != '\r') line.notText = true;
      // DEL is flagged but stays in the text.
      if (ch < 32) continue;
    }
    line.text.push_back(ch == ',' ? '.' : static_cast<char>(ch));
  }
  return line;
}

}  // namespace korvane
