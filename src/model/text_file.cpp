// Writing a text file through the one safe writer, and reading its lines.
#include "model/text_file.h"

#include <string>

namespace korvane {

WriteResult CommitTextFile(const std::string& path, std::string_view content) {
  WriteResult r = CommitFile(path, content);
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
  std::string line;
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr || !in.good()) return line;
  using Traits = std::istream::traits_type;
  for (;;) {
    const Traits::int_type c = buf->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      break;
    }
    const unsigned char ch = static_cast<unsigned char>(Traits::to_char_type(c));
    if (ch == '\n') break;
    if (ch < 32) continue;
    line.push_back(ch == ',' ? '.' : static_cast<char>(ch));
  }
  return line;
}

}  // namespace korvane
