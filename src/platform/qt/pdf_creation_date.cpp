// The creation date of a written PDF document, and SOURCE_DATE_EPOCH.
#include "platform/qt/pdf_creation_date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace korvane {

namespace {

constexpr std::int64_t kLastPdfSecond = 253402300799;  // 9999-12-31 23:59:59 UTC

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The decimal number at pdf[at...], and where it ends; nullopt without a digit there.
std::optional<std::size_t> NumberAt(std::string_view pdf, std::size_t& at) {
  std::size_t n = 0;
  const std::size_t start = at;
  for (; at < pdf.size() && IsDigit(pdf[at]); ++at) {
    if (n > pdf.size()) return std::nullopt;  // no offset in the document is that large
    n = n * 10 + static_cast<std::size_t>(pdf[at] - '0');
  }
  if (at == start) return std::nullopt;
  return n;
}

void SkipBlanks(std::string_view pdf, std::size_t& at) {
  while (at < pdf.size() && (pdf[at] == ' ' || pdf[at] == '\r' || pdf[at] == '\n')) ++at;
}

}  // namespace

std::optional<std::int64_t> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::int64_t seconds = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsDigit(*p)) return std::nullopt;
    seconds = seconds * 10 + (*p - '0');
    if (seconds > kLastPdfSecond) return std::nullopt;
  }
  return seconds;
}

std::string PdfDate(std::int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

bool SetPdfCreationDate(std::string& pdf, const std::string& date) {
  const std::string_view view(pdf);
  // The writer puts its information dictionary, with the date, before everything it draws.
  constexpr std::string_view kKey = "/CreationDate (";
  const std::size_t key = view.find(kKey);
  if (key == std::string_view::npos) return false;
  const std::size_t from = key + kKey.size();
  const std::size_t to = view.find(')', from);
  if (to == std::string_view::npos) return false;

  // startxref and the table it points at, each entry "OOOOOOOOOO GGGGG n" and two end-of-line
  // bytes: 20 bytes.
  const std::size_t eof = view.rfind("%%EOF");
  const std::size_t startxref = view.rfind("startxref", eof);
  if (eof == std::string_view::npos || startxref == std::string_view::npos) return false;
  std::size_t at = startxref + 9;
  SkipBlanks(view, at);
  const std::size_t numberAt = at;
  const std::optional<std::size_t> xref = NumberAt(view, at);
  const std::size_t numberEnd = at;
  if (!xref || *xref <= to || view.substr(*xref, 4) != "xref") return false;
  struct Entry {
    std::size_t at, offset;
  };
  std::vector<Entry> moved;
  at = *xref + 4;
  for (;;) {
    SkipBlanks(view, at);
    if (at >= view.size() || !IsDigit(view[at])) break;  // the trailer
    const std::optional<std::size_t> first = NumberAt(view, at);
    if (!first || at >= view.size() || view[at] != ' ') return false;
    ++at;
    const std::optional<std::size_t> count = NumberAt(view, at);
    if (!count) return false;
    SkipBlanks(view, at);
    for (std::size_t i = 0; i < *count; ++i, at += 20) {
      if (at + 20 > startxref) return false;
      std::size_t digit = at;
      const std::optional<std::size_t> offset = NumberAt(view, digit);
      if (!offset || digit != at + 10 || view.substr(at + 16, 2) != " n") {
        if (view.substr(at + 16, 2) == " f") continue;  // a free entry
        return false;
      }
      if (*offset > to) moved.push_back({at, *offset});
    }
  }

  if (pdf.size() + date.size() >= 10000000000) return false;  // offsets of ten digits
  const std::ptrdiff_t delta =
      static_cast<std::ptrdiff_t>(date.size()) - static_cast<std::ptrdiff_t>(to - from);
  // From the end back, so that the places found stay where they are until they are written.
  const std::string newStart = std::to_string(static_cast<std::ptrdiff_t>(*xref) + delta);
  pdf.replace(numberAt, numberEnd - numberAt, newStart);
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    char offset[16];
    std::snprintf(offset, sizeof offset, "%010td", static_cast<std::ptrdiff_t>(it->offset) + delta);
    pdf.replace(it->at, 10, offset);
  }
  pdf.replace(from, to - from, date);
  return true;
}

}  // namespace korvane
