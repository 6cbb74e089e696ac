// Safe file names from odd sail names: what each becomes, that the file system really takes every
// file name made from it, and the name kept apart from a file the run has written.
#include "output/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "output/writer_test_support.h"

namespace korvane::output {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Valid UTF-8 throughout (the file names are shown and listed as text).
bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length of the sequence: 0xC3 starts two bytes, 0xE2
    // three, 0xF0 four. A continuation byte such as 0x80 in this position gives 0, which the next
    // line turns into a refusal.
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // The sum catches a sequence that the end of the string cuts short, and it keeps the loop
    // below inside the string.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// One odd name with the base and the change flags expected for it. The last two fields have
// defaults, so rows name a length limit or a design file only when the case depends on them.
struct NameCase {
  const char* what;
  std::string name;
  std::string base;
  FileBaseChanges changes;
  std::size_t nameMax = kCommonNameMax;
  std::string designFileBase = "Design";
};

// Takes pointers to members, so a row lists just the flags it expects and the others stay false.
FileBaseChanges Changes(std::initializer_list<bool FileBaseChanges::*> set) {
  FileBaseChanges c;
  for (bool FileBaseChanges::*flag : set) c.*flag = true;
  return c;
}

std::vector<NameCase> NameCases() {
  using C = FileBaseChanges;
  // The length is given because the bytes include a zero, at which a plain literal would end. Read
  // as Windows-1252, FF, FE, 80 and C3 become letters or signs, and the zero, the 01 and both
  // separators become "_".
  const std::string binary("\xFF\xFE\x00\x01/\\\x80\xC3\x28", 9);
  std::string accents;
  // 1000 characters of two bytes each. The limit of 243 bytes falls inside one, so the expected
  // cut is at 242, after 121 whole characters.
  for (int i = 0; i < 1000; ++i) accents += "\xC3\xA9";
  // An empty name or one with a leading point falls back to the design file base, and to "Newsail"
  // if that is unusable too. A cut leaves room for the longest suffix: with a limit of 143 bytes
  // the base gets 131, and the remaining 12 are the length of "_Panel91.DXF". Some literals are
  // split because a hex escape would swallow a following "b".
  return {
      // Ordinary names are kept byte for byte: the golden file names depend on it.
      {"default", "Newsail", "Newsail", {}},
      {"upper case", "NEWSAIL", "NEWSAIL", {}},
      {"point", "Main.sail", "Main.sail", {}},
      {"patch-like", "Patches", "Patches", {}},
      {"UTF-8 accents", "G\xC3\xA9nois", "G\xC3\xA9nois", {}},
      {"blank", "a b", "a b", {}},
      {"separators", "sub/../..\\x", "sub_.._.._x", Changes({&C::separator})},
      {"leading separator", "/etc", "_etc", Changes({&C::separator})},
      {"delete",
       "a\x7F"
       "b",
       "a_b", Changes({&C::control})},
      {"C1 control (NEL)",
       "a\xC2\x85"
       "b",
       "a_b", Changes({&C::control})},
      {"line separator",
       "a\xE2\x80\xA8"
       "b",
       "a_b", Changes({&C::control})},
      {"right-to-left override", "\xE2\x80\xAEgpj.exe", "_gpj.exe", Changes({&C::control})},
      {"Latin-1", "Voil\xE9", "Voil\xC3\xA9", Changes({&C::notUtf8})},
      {"Windows-1252 quote", "Bob\x92s", "Bob\xE2\x80\x99s", Changes({&C::notUtf8})},
      {"no Windows-1252 character",
       "a\x81"
       "b",
       "a_b", Changes({&C::notUtf8, &C::control})},
      // An overlong "/" must not turn into a folder separator.
      {"overlong slash",
       "a\xC0\xAF"
       "b",
       "a\xC3\x80\xC2\xAF"
       "b",
       Changes({&C::notUtf8})},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", Changes({&C::notUtf8})},
      {"sequence cut short", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A", Changes({&C::notUtf8})},
      {"binary", binary, "\xC3\xBF\xC3\xBE____\xE2\x82\xAC\xC3\x83(",
       Changes({&C::notUtf8, &C::control, &C::separator})},
      {"empty", "", "Design", Changes({&C::empty})},
      {"hidden", ".hidden", "Design", Changes({&C::dot})},
      {"dot dot", "..", "Design", Changes({&C::dot})},
      {"parent", "../Escape", "Design", Changes({&C::dot, &C::separator})},
      {"empty, no design file", "", "Newsail", Changes({&C::empty}), kCommonNameMax, ""},
      {"hidden design file too", ".x", "Newsail", Changes({&C::dot}), kCommonNameMax, ".y"},
      {"design file name made safe", "", "a_b", Changes({&C::empty}), kCommonNameMax, "a/b"},
      {"1000 characters", std::string(1000, 'x'), std::string(243, 'x'), Changes({&C::cut})},
      // 2 bytes each: cut at a character boundary, never inside one.
      {"1000 accents", accents, accents.substr(0, 242), Changes({&C::cut})},
      {"2 MB", std::string(2 << 20, 'y'), std::string(243, 'y'), Changes({&C::cut})},
      {"short names on this file system", std::string(200, 'z'), std::string(131, 'z'), Changes({&C::cut}),
       143},
  };
}

TEST(SafeFileBase, OddNamesBecomeFileNamesEveryOutputCanUse) {
  for (const NameCase& k : NameCases()) {
    SCOPED_TRACE(k.what);
    const FileBase b = MakeFileBase(k.name, {k.designFileBase, k.nameMax});
    EXPECT_EQ(b.name, k.base);
    EXPECT_EQ(b.changes.separator, k.changes.separator);
    EXPECT_EQ(b.changes.control, k.changes.control);
    EXPECT_EQ(b.changes.notUtf8, k.changes.notUtf8);
    EXPECT_EQ(b.changes.cut, k.changes.cut);
    EXPECT_EQ(b.changes.empty, k.changes.empty);
    EXPECT_EQ(b.changes.dot, k.changes.dot);
    // The text shown to the user and Any() must agree: a change without a text would go
    // unreported.
    EXPECT_EQ(b.changes.Any(), FileBaseChangeText(b.changes) != "");

    EXPECT_FALSE(b.name.empty());
    EXPECT_NE(b.name[0], '.');
    EXPECT_TRUE(IsUtf8(b.name));
    // The count of 4 brings the zero byte into the set of characters searched for.
    EXPECT_EQ(b.name.find_first_of(std::string("/\\\x7F\0", 4)), std::string::npos);
    // The cast matters where char is signed: the bytes of an accented letter would be negative
    // there and fail the comparison.
    for (const char ch : b.name) EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    EXPECT_LE(b.name.size() + kLongestFileSuffix, k.nameMax);
  }
}

TEST(SafeFileBase, TheFileSystemTakesEveryFileNameMadeFromIt) {
  ScratchDir dir;
  // The limit comes from the file system under the scratch folder, so the nameMax of the rows
  // plays no part in this test.
  const std::size_t nameMax = NameMaxOf(dir.path().string());
  // With 12 bytes set aside for the suffix, 14 leaves two for the base.
  ASSERT_GE(nameMax, 14u);
  for (const NameCase& k : NameCases()) {
    SCOPED_TRACE(k.what);
    const std::string base = SafeFileBase(k.name, {k.designFileBase, nameMax});
    for (const char* suffix :
         {".kv3", "_Panel91.DXF", ".xyz", ".sp4", ".WRL", "-data.pdf", "-drawing.pdf", "-panels.pdf"}) {
      const fs::path file = dir.path() / (base + suffix);
      std::ofstream(file, std::ios::binary) << "x";
      EXPECT_TRUE(fs::is_regular_file(file)) << file;
      // A separator left in the base would put the file into another folder, and this comparison
      // would show it.
      EXPECT_EQ(fs::path(file).parent_path(), dir.path());
    }
    // Several rows give the same base, "Design" for one, so files left from an earlier row would
    // hide a failed write. remove_all takes the folder itself as well, hence the new one.
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
  }
}

// What counts is the list of files written in this run, not what lies on disk: a file of an
// earlier run keeps its name and will be replaced.
TEST(UnusedFileName, ANameTheRunHasWrittenGetsANumberAndAnEarlierRunsFileIsReplaced) {
  ScratchDir dir;
  const std::string folder = dir.path().string();
  std::ofstream(dir / "Patches.sp4") << "an earlier run";
  EXPECT_EQ(UnusedFileName(folder, "Patches.sp4", {}), "Patches.sp4");
  EXPECT_EQ(UnusedFileName(folder, "Patches.sp4", {(dir.path() / "Other.sp4").string()}), "Patches.sp4");

  const std::vector<std::string> written = {(dir.path() / "Patches.sp4").string()};
  // The number starts at 2 and goes before the extension.
  EXPECT_EQ(UnusedFileName(folder, "Patches.sp4", written), "Patches-2.sp4");
  // Written under another spelling of the same path (a link to it, or another case on a file
  // system that ignores it): the same file.
  fs::create_symlink("Patches.sp4", dir.path() / "Link.sp4");
  // The two names differ as text, so the match has to come from the file system. That needs the
  // real Patches.sp4 created at the top of the test.
  EXPECT_EQ(UnusedFileName(folder, "Link.sp4", written), "Link-2.sp4");

  std::vector<std::string> both = written;
  both.push_back((dir.path() / "Patches-2.sp4").string());
  // Patches-2.sp4 is in the list but was not created on disk, so a listed path counts even without
  // a file behind it.
  EXPECT_EQ(UnusedFileName(folder, "Patches.sp4", both), "Patches-3.sp4");
  // Without an extension the number goes at the end.
  EXPECT_EQ(UnusedFileName(folder, "Plain", {(dir.path() / "Plain").string()}), "Plain-2");
}

}  // namespace
}  // namespace korvane::output
