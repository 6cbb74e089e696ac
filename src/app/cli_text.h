// korvane-cli's text for the terminal. Names and messages come from a design file or the command
// line, and printed as they are they could steer the user's terminal (escape sequences) or hide
// what is written: everything the program prints goes through TerminalText.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace korvane::cli {

// Length of the valid UTF-8 sequence starting at s[i], 0 when there is none.
std::size_t Utf8Sequence(std::string_view s, std::size_t i);

// The text with every control character but the line feed (codes below 32, 127, and 128 to 159
// whether a byte or a UTF-8 character) written as \xHH, and every byte that is not part of a
// UTF-8 character taken as Latin-1, the sail file's 8-bit text, as the JSON takes it: the result
// is valid UTF-8 without any control character but the line feed.
std::string TerminalText(std::string_view s);

// A stream buffer that passes everything written to it on to target as TerminalText, holding back
// the start of a UTF-8 character until the rest of it has come.
class TerminalTextBuffer final : public std::streambuf {
 public:
  explicit TerminalTextBuffer(std::streambuf& target) : target_(target) {}
  ~TerminalTextBuffer() override { Finish(); }
  TerminalTextBuffer(const TerminalTextBuffer&) = delete;
  TerminalTextBuffer& operator=(const TerminalTextBuffer&) = delete;

  // Passes on whatever is held back and flushes the target. False when the target has refused
  // anything written so far.
  bool Finish();
  // The errno of the target's first refusal (0 when it gave none).
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void Pass(bool final);
  void Refused();

  std::streambuf& target_;
  std::string pending_;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace korvane::cli
