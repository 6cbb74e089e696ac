// Terminal text: control characters escaped, bytes that are not UTF-8 read as Latin-1.
#include "app/cli_text.h"

#include <cerrno>

namespace korvane::cli {
namespace {

// Writes four ASCII characters, high half of the byte first: 0x1B becomes \x1b.
void Escape(std::string& out, unsigned char c) {
  static const char* digits = "0123456789abcdef";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 0xFu];
}

// The bytes from s[i] to the end begin a UTF-8 character whose other bytes have not come yet.
bool IncompleteAtEnd(std::string_view s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The same lead byte ranges as in Utf8Sequence; 0 marks a byte that cannot begin a sequence of
  // several bytes.
  const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
  // With n or more bytes left, the sequence failed for another reason than its length, and waiting
  // would not help.
  if (n == 0 || s.size() - i >= n) return false;
  // E2 82 at the end is worth waiting for (two of three bytes); E2 41 is not, since 41 is no
  // continuation byte.
  for (std::size_t k = i + 1; k < s.size(); ++k) {
    if ((static_cast<unsigned char>(s[k]) & 0xC0u) != 0x80u) return false;
  }
  return true;
}

// Appends the terminal text of s to out; the bytes taken: all of them when final, otherwise all
// but an incomplete UTF-8 character at the end.
std::size_t AppendTerminalText(std::string_view s, bool final, std::string& out) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\n') || c == 0x7F) {
        Escape(out, c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const std::size_t n = Utf8Sequence(s, i);
    if (n == 0) {
      // Leaves i at the lead byte, so the caller keeps the unfinished character. When final, its
      // bytes are taken as Latin-1 below.
      if (!final && IncompleteAtEnd(s, i)) break;
      if (c < 0xA0) {
        Escape(out, c);  // a C1 control in Latin-1
      } else {
        // Latin-1 codes equal the Unicode ones, so two UTF-8 bytes hold them: E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
      // Takes one byte only; the bytes after it may begin a valid character.
      ++i;
      continue;
    }
    const unsigned char second = static_cast<unsigned char>(s[i + 1]);
    if (c == 0xC2 && second < 0xA0) {
      Escape(out, second);  // U+0080 to U+009F, the C1 controls
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return i;
}

}  // namespace

// The caller must pass i below s.size(): the first byte is read before any length check.
std::size_t Utf8Sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  unsigned min = 0, cp = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1Fu, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0Fu, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3Fu);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates (ED A0 80 gives 0xD800) and
  // codes past the last one (F4 90 80 80 gives 0x110000).
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

std::string TerminalText(std::string_view s) {
  std::string out;
  AppendTerminalText(s, true, out);
  return out;
}

// The destructor calls this too, so the target must outlive the buffer.
bool TerminalTextBuffer::Finish() {
  Pass(true);
  if (!failed_) {
    // Cleared so that an older errno is not recorded as the target's.
    errno = 0;
    if (target_.pubsync() != 0) Refused();
  }
  return !failed_;
}

TerminalTextBuffer::int_type TerminalTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

// Reports all n characters as written even when the last bytes stay in pending_.
std::streamsize TerminalTextBuffer::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  Pass(false);
  return failed_ ? 0 : n;
}

// A flush in the middle of a character keeps its first bytes back; only Finish lets them go.
int TerminalTextBuffer::sync() {
  Pass(false);
  if (!failed_) {
    errno = 0;
    if (target_.pubsync() != 0) Refused();
  }
  return failed_ ? -1 : 0;
}

void TerminalTextBuffer::Pass(bool final) {
  std::string out;
  // Erased even after a failure, so pending_ does not grow while output is being refused.
  pending_.erase(0, AppendTerminalText(pending_, final, out));
  if (failed_ || out.empty()) return;
  errno = 0;
  if (target_.sputn(out.data(), static_cast<std::streamsize>(out.size())) !=
      static_cast<std::streamsize>(out.size()))
    Refused();
}

void TerminalTextBuffer::Refused() {
  // Later refusals keep the first errno.
  if (!failed_) error_ = errno;
  failed_ = true;
}

}  // namespace korvane::cli
