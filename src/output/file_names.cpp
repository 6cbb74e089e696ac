// Safe file names from sail names, and names kept apart from the files of the same run.
#include "output/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KORVANE_HAVE_POSIX 1
#endif

namespace korvane::output {
namespace {

namespace fs = std::filesystem;

// Windows-1252 at 0x80..0x9F, where Latin-1 has control characters; 0 where it has no character.
constexpr char32_t kWindows1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The length of the well-formed UTF-8 sequence at the start of s, its character in c; 0 when the
// first byte does not start one (a stray continuation byte, an overlong form, a surrogate, a
// sequence cut short or beyond U+10FFFF).
std::size_t Utf8Sequence(std::string_view s, char32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  char32_t v = b0 & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const unsigned char b = byte(i);
    if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return 0;
    v = (v << 6) | (b & 0x3F);
  }
  c = v;
  return n;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Control characters, and the invisible ones that break a listing into lines or turn the
// direction of the text (a name that shows as something other than what it is).
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The name made UTF-8 without separators or control characters, cut to at most budget bytes; how
// it changed goes into changes.
std::string Clean(std::string_view name, std::size_t budget, FileBaseChanges& changes) {
  std::string out;
  out.reserve(std::min(name.size(), budget));
  std::size_t i = 0;
  while (i < name.size()) {
    char32_t c = 0;
    std::size_t n = Utf8Sequence(name.substr(i), c);
    if (n == 0) {
      changes.notUtf8 = true;
      const unsigned char b = static_cast<unsigned char>(name[i]);
      // 0 where Windows-1252 has no character: replaced below as a control character.
      c = b >= 0x80 && b <= 0x9F ? kWindows1252[b - 0x80] : b;
      n = 1;
    }
    std::string piece;
    if (c == '/' || c == '\\') {
      changes.separator = true;
      piece = "_";
    } else if (IsControl(c)) {
      changes.control = true;
      piece = "_";
    } else {
      AppendUtf8(piece, c);
    }
    if (out.size() + piece.size() > budget) {
      changes.cut = true;
      break;
    }
    out += piece;
    i += n;
  }
  return out;
}

bool Usable(const std::string& base) {
  return !base.empty() && base[0] != '.';
}

}  // namespace

FileBase MakeFileBase(std::string_view sailName, const FileNaming& naming) {
  const std::size_t budget =
      naming.nameMax > kLongestFileSuffix ? naming.nameMax - kLongestFileSuffix : std::size_t{1};
  FileBase base;
  base.name = Clean(sailName, budget, base.changes);
  if (Usable(base.name)) return base;
  (base.name.empty() ? base.changes.empty : base.changes.dot) = true;
  FileBaseChanges ignored;
  base.name = Clean(naming.designFileBase, budget, ignored);
  if (!Usable(base.name)) base.name = std::string(kDefaultFileBase).substr(0, budget);
  return base;
}

std::string FileBaseChangeText(const FileBaseChanges& changes) {
  std::vector<std::string> reasons;
  if (changes.separator) reasons.push_back("holds a folder separator");
  if (changes.control) reasons.push_back("holds control characters");
  if (changes.notUtf8) reasons.push_back("is not UTF-8 (read as Latin-1)");
  if (changes.cut) reasons.push_back("is too long for a file name");
  if (changes.empty) reasons.push_back("is empty");
  if (changes.dot) reasons.push_back("starts with \".\"");
  std::string text;
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) text += i + 1 == reasons.size() ? " and " : ", ";
    text += reasons[i];
  }
  return text;
}

std::size_t NameMaxOf(const std::string& folder) {
#ifdef KORVANE_HAVE_POSIX
  const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (max > 0) return static_cast<std::size_t>(max);
#else
  (void)folder;
#endif
  return kCommonNameMax;
}

std::string DesignFileBase(std::string_view fileTitle) {
  return fileTitle.size() < 4 ? std::string() : std::string(fileTitle.substr(0, fileTitle.size() - 4));
}

std::string UnusedFileName(const std::string& folder, const std::string& name,
                           const std::vector<std::string>& written) {
  const auto taken = [&](const std::string& candidate) {
    const fs::path path = folder.empty() ? fs::path(candidate) : fs::path(folder) / candidate;
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    for (const std::string& w : written) {
      if (path == fs::path(w) || (exists && fs::equivalent(path, w, ec))) return true;
    }
    return false;
  };
  if (!taken(name)) return name;
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = stem.size() == name.size() ? std::string() : name.substr(dot);
  for (int n = 2;; ++n) {
    const std::string candidate = stem + "-" + std::to_string(n) + extension;
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace korvane::output
