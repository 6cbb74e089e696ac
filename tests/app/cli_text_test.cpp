// korvane-cli's terminal text: which bytes are escaped, how bytes that are not UTF-8 are shown, and
// the stream buffer that holds a character written in pieces and reports a refusing target.
#include "app/cli_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <sstream>
#include <string>

namespace korvane::cli {
namespace {

TEST(TerminalText, EscapesEveryControlCharacterAndShowsLatin1AsItsCharacter) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Newsail\n", "Newsail\n"},           // the line feed stays a line feed
      {"a\x1b[31mred", "a\\x1b[31mred"},    // an escape sequence shown, not obeyed
      {"\r\t\x01", "\\x0d\\x09\\x01"},      // CR could overwrite the line shown
      {std::string("a\0b", 3), "a\\x00b"},  //
      {"del\x7f", "del\\x7f"},              //
      {"\xc2\x9b"
       "1m",
       "\\x9b1m"},  // U+009B, the one-character CSI
      {"\x9b"
       "1m",
       "\\x9b1m"},                                 // the same as a Latin-1 byte
      {"\xc2\x85", "\\x85"},                       // U+0085, next line
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // valid UTF-8 as it is
      {"\xe9t\xe9", "\xc3\xa9t\xc3\xa9"},          // Latin-1 as its characters, as the JSON
      {"\xc2\xa0", "\xc2\xa0"},                    // U+00A0 is no control
      {"\xe2\x82\xac \xf0\x9f\x8c\x8a", "\xe2\x82\xac \xf0\x9f\x8c\x8a"},
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\\x80"},  // a surrogate is no UTF-8: Latin-1
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},           // nor an overlong form
      {"\xe2\x82", "\xc3\xa2\\x82"},              // a character cut short
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalText(c.in), c.out) << c.in;
}

TEST(TerminalTextBuffer, HoldsACharacterWrittenInPiecesUntilItIsWhole) {
  std::ostringstream target;
  {
    TerminalTextBuffer buffer(*target.rdbuf());
    std::ostream out(&buffer);
    out << "\xe2" << std::flush;
    EXPECT_EQ(target.str(), "");  // the start of a character, held back
    out << "\x82"
        << "\xac"
        << "\xc2" << std::flush;
    EXPECT_EQ(target.str(), "\xe2\x82\xac");
    out << "\x9b" << 'x' << "\xe9";  // U+009B in two pieces, then a Latin-1 byte at the end
    EXPECT_TRUE(buffer.Finish());
    EXPECT_EQ(target.str(), "\xe2\x82\xac\\x9bx\xc3\xa9");
    out << "\xf0\x9f";  // cut short: passed on as Latin-1 when the buffer goes
  }
  EXPECT_EQ(target.str(), "\xe2\x82\xac\\x9bx\xc3\xa9\xc3\xb0\\x9f");
}

// A target that takes a number of bytes and then refuses, as a full disk does.
class FullTarget : public std::streambuf {
 public:
  explicit FullTarget(std::size_t room) : room_(room) {}
  std::string taken;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::size_t k = std::min(room_ - taken.size(), static_cast<std::size_t>(n));
    taken.append(s, k);
    if (k < static_cast<std::size_t>(n)) errno = ENOSPC;
    return static_cast<std::streamsize>(k);
  }
  int_type overflow(int_type c) override {
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::size_t room_;
};

TEST(TerminalTextBuffer, ATargetThatRefusesFailsTheStreamAndGivesItsError) {
  FullTarget target(10);
  TerminalTextBuffer buffer(target);
  std::ostream out(&buffer);
  out << "0123456789" << std::flush;
  EXPECT_TRUE(out.good());
  out << "more" << std::flush;
  EXPECT_FALSE(out.good());
  EXPECT_FALSE(buffer.Finish());
  EXPECT_EQ(buffer.Error(), ENOSPC);
  EXPECT_EQ(target.taken, "0123456789");
}

}  // namespace
}  // namespace korvane::cli
