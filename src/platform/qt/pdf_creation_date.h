// The creation date of a PDF document set after the writer has written it: Qt's PDF writer dates
// each document with the time of the run and has no way to be told another, so a reproducible
// file (SOURCE_DATE_EPOCH) gets its date put into the bytes the writer wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// The time SOURCE_DATE_EPOCH gives, in seconds since 1970-01-01 00:00 UTC: a decimal number with
// nothing else around it, within the years 1970 to 9999 a PDF date can hold. nullopt when it is
// not set or not such a number (then the writer's own date stays).
std::optional<std::int64_t> SourceDateEpoch();

// The PDF date of that time in UTC, without its parentheses: "D:YYYYMMDDHHmmSSZ".
std::string PdfDate(std::int64_t secondsSinceEpoch);

// Replaces the /CreationDate of the document's information dictionary by date (a PDF date
// without its parentheses) and moves every object after it, in the cross-reference table and in
// startxref, by the change in length. False, pdf unchanged, when the document has no such date
// or no cross-reference table where startxref says.
bool SetPdfCreationDate(std::string& pdf, const std::string& date);

}  // namespace korvane
