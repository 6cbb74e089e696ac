// korvane-cli's JSON text: the escapes (one kind for every control character, DEL and the C1
// controls too), bytes that are not UTF-8 taken as Latin-1, and numbers that read back as the very
// double, checked by reading the text back with nlohmann's parser.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/cli_report.h"

namespace korvane::cli {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonText, EscapesEveryControlOneWayAndTakesBytesThatAreNotUtf8AsLatin1) {
  const struct {
    std::string in;
    std::string text;  // the string as it stands in the JSON text, quotes included
    std::string read;  // the string the parser reads back, as UTF-8
  } cases[] = {
      {"Newsail", "\"Newsail\"", "Newsail"},
      {"a\nb", "\"a\\nb\"", "a\nb"},  // the line feed keeps its short escape
      {"\t\r\b\f", "\"\\u0009\\u000d\\u0008\\u000c\"", "\t\r\b\f"},
      {std::string("a\0b\x01\x1f", 5), "\"a\\u0000b\\u0001\\u001f\"", std::string("a\0b\x01\x1f", 5)},
      {"\x1b[31m", "\"\\u001b[31m\"", "\x1b[31m"},
      {"del\x7f", "\"del\\u007f\"", "del\x7f"},
      {"\xc2\x9b"
       "1m",
       "\"\\u009b1m\"",
       "\xc2\x9b"
       "1m"},  // U+009B, the one-character CSI, as UTF-8
      {"\x9b"
       "2J",
       "\"\\u009b2J\"",
       "\xc2\x9b"
       "2J"},                                                           // and as a Latin-1 byte
      {"\xe9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\"", "\xc3\xa9t\xc3\xa9"},  // é in Latin-1, then in UTF-8
      {"\xc2\xa0nbsp", "\"\xc2\xa0nbsp\"", "\xc2\xa0nbsp"},             // U+00A0 is no control
      {"q\"b\\s/", "\"q\\\"b\\\\s/\"", "q\"b\\s/"},
      {"\\t", "\"\\\\t\"", "\\t"},  // a backslash before a t is no tab
      {"\xe2\x82\xac \xf0\x9f\x98\x80", "\"\xe2\x82\xac \xf0\x9f\x98\x80\"", "\xe2\x82\xac \xf0\x9f\x98\x80"},
      {"\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\\u0080\"", "\xc3\xad\xc2\xa0\xc2\x80"},  // no surrogate in UTF-8
  };
  for (const auto& c : cases) {
    const std::string dumped = JsonDump(Json::array({JsonText(c.in)}));
    // "[\n  TEXT\n]\n"
    ASSERT_EQ(dumped.substr(0, 4), "[\n  ") << dumped;
    EXPECT_EQ(dumped.substr(4, dumped.size() - 7), c.text) << c.in;
    EXPECT_EQ(Json::parse(dumped).at(0).get<std::string>(), c.read) << c.in;
    for (const char ch : dumped) {
      const unsigned char u = static_cast<unsigned char>(ch);
      EXPECT_TRUE(u >= 0x20 || u == '\n') << "a raw control in " << dumped;
      EXPECT_NE(u, 0x7F) << dumped;
    }
    EXPECT_EQ(std::strstr(dumped.c_str(), "\xc2\x80"), nullptr);
  }
}

TEST(JsonText, NumbersReadBackAsTheSameDoubleAndIntegersHaveNoFraction) {
  const struct {
    double v;
    const char* text;  // nullptr: any text that reads back as v
  } cases[] = {
      {4550, "4550"},
      {-3, "-3"},
      {16.03, "16.03"},
      {0.1, "0.1"},
      {3599.396157544957, "3599.396157544957"},
      {1e-5, nullptr},
      {6756.7375265378505, nullptr},
      {1e21, nullptr},
      {std::numeric_limits<double>::denorm_min(), nullptr},
      {-std::numeric_limits<double>::max(), nullptr},
      {std::nan(""), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    const std::string dumped = JsonDump(Json{{"v", JsonNumber(c.v)}});
    const std::string text =
        dumped.substr(dumped.find(": ") + 2, dumped.rfind('\n', dumped.size() - 2) - dumped.find(": ") - 2);
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text) << c.v;
    }
    const Json back = Json::parse(dumped).at("v");
    if (std::isfinite(c.v)) {
      EXPECT_EQ(back.get<double>(), c.v) << text;
    } else {
      EXPECT_TRUE(back.is_null()) << text;
    }
  }
}

}  // namespace
}  // namespace korvane::cli
