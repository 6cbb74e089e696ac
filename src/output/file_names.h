// File names from a sail name. The name comes from a design file and may be anything (empty, a
// megabyte long, binary, not UTF-8); every output file is named after the same safe form of it, in
// both programs, while the design record keeps the name as read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::output {

// The longest text an output adds to the base of its name: "_Panel91.DXF", "-drawing.pdf".
inline constexpr std::size_t kLongestFileSuffix = 12;
// What the common file systems take in one file name, in bytes (ext4, XFS, Btrfs, tmpfs, NTFS).
inline constexpr std::size_t kCommonNameMax = 255;
// The base of the file names when neither the sail name nor the design file's name gives one.
inline constexpr const char* kDefaultFileBase = "Newsail";

// Where the file names come from besides the sail name.
struct FileNaming {
  std::string designFileBase;            // the design file's name without its extension; may be empty
  std::size_t nameMax = kCommonNameMax;  // the longest file name the output folder takes, in bytes
  std::string designFolder{};            // the folder of the design file last opened or saved; may be empty
};

// What had to change in the sail name to make it the base of file names.
struct FileBaseChanges {
  bool separator = false;  // a folder separator ("/", "\") became "_"
  bool control = false;    // a control character (or a text-direction control) became "_"
  bool notUtf8 = false;    // bytes that are not UTF-8, read as Windows-1252 (Latin-1)
  bool cut = false;        // cut to leave room for the longest suffix
  // Given way to the design file's name, or kDefaultFileBase: the name was empty, or started
  // with "." (a hidden file, or "..").
  bool empty = false;
  bool dot = false;
  bool Any() const { return separator || control || notUtf8 || cut || empty || dot; }
};

struct FileBase {
  std::string name;  // valid UTF-8, no control character, no folder separator, never empty
  FileBaseChanges changes;
};

// The base of every output file name made from sailName: bytes that are not UTF-8 read as
// Windows-1252 (which holds Latin-1), control characters and folder separators replaced by "_",
// cut (at a character boundary) so that the longest suffix still fits in nameMax bytes. A name
// that is then empty or starts with "." (a hidden file, or "..") gives way to the design file's
// name made safe the same way, and that, when no better, to kDefaultFileBase. An ordinary name is
// returned as it is.
FileBase MakeFileBase(std::string_view sailName, const FileNaming& naming = {});
inline std::string SafeFileBase(std::string_view sailName, const FileNaming& naming = {}) {
  return MakeFileBase(sailName, naming).name;
}

// The reasons of a changed base, for a warning: "holds a folder separator and is too long for a file
// name". Empty when nothing changed.
std::string FileBaseChangeText(const FileBaseChanges& changes);

// The longest file name folder takes, in bytes; kCommonNameMax when the system cannot tell.
std::size_t NameMaxOf(const std::string& folder);

// The design file's name without its extension (the last four characters, as the Open command
// takes the sail name from it), the fallback base of the file names.
std::string DesignFileBase(std::string_view fileTitle);

// name, or else name with "-2", "-3", ... before its extension: the first that names in folder none
// of the files already written (the same path, or the same file on a file system that ignores the
// case of names).
std::string UnusedFileName(const std::string& folder, const std::string& name,
                           const std::vector<std::string>& written);

}  // namespace korvane::output
