// Writing a text file safely (beside the target, then renamed into place) and reading its lines.
#include "model/text_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KORVANE_HAVE_POSIX 1
#endif

namespace korvane {
namespace {

namespace fs = std::filesystem;

WriteResult Access() {
  return {WriteStatus::AccessError, kAccessErrorMessage};
}
WriteResult Failure(int error) {
  return {WriteStatus::Failed, std::generic_category().message(error != 0 ? error : EIO)};
}

bool IsAccessErrno(int e) {
  return e == EACCES || e == EPERM || e == EROFS || e == EISDIR || e == ENOENT || e == ENOTDIR ||
         e == ENAMETOOLONG || e == ELOOP || e == EINVAL;
}

bool HasAnyWriteBit(fs::perms p) {
  return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

bool Writable(const fs::path& p) {
#ifdef KORVANE_HAVE_POSIX
  return ::access(p.c_str(), W_OK) == 0;
#else
  (void)p;
  return true;
#endif
}

// The checks a direct write would fail on, made before anything touches the disk: the target
// must be a writable regular file or not exist, in an existing folder we may create files in.
bool TargetRefused(const fs::path& target, const fs::path& folder) {
  std::error_code ec;
  const fs::file_status st = fs::status(target, ec);
  if (ec && st.type() != fs::file_type::not_found) return true;
  if (st.type() != fs::file_type::not_found) {
    if (st.type() != fs::file_type::regular) return true;  // a folder, a device, ...
    // Root may write anything; a file without any write permission still counts as read-only.
    if (!HasAnyWriteBit(st.permissions()) || !Writable(target)) return true;
  }
  const fs::file_status fst = fs::status(folder, ec);
  if (ec || fst.type() != fs::file_type::directory) return true;
  return !Writable(folder);
}

fs::path TempPathBeside(const fs::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto stamp =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Part of the name only, so that a long file name cannot make the temporary one too long.
  const std::string name = "." + target.filename().string().substr(0, 40) + ".tmp" +
                           std::to_string(stamp % 1000000007ULL) + "_" + std::to_string(counter++) + "_" +
                           std::to_string(attempt);
  return target.parent_path() / name;
}

// Writes the whole content to a new file at tmp; errno of the failure, 0 on success.
int WriteNewFile(std::FILE* f, std::string_view content) {
  if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f) != content.size()) {
    return errno != 0 ? errno : EIO;
  }
  if (std::fflush(f) != 0) return errno != 0 ? errno : EIO;
#ifdef KORVANE_HAVE_POSIX
  // The rename must not make a file visible whose bytes are not yet on disk.
  if (::fsync(::fileno(f)) != 0 && errno != EINVAL && errno != EROFS) return errno;
#endif
  return 0;
}

}  // namespace

namespace {

WriteResult Commit(const std::string& path, std::string_view content) {
  if (path.empty() || path.find('\0') != std::string::npos) return Access();
  fs::path target(path);
  std::error_code ec;
  // Write through a symbolic link to the file it names, so the link stays a link.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return Access();
    target = resolved;
  }
  if (!target.has_filename()) return Access();  // "folder/" names a folder
  if (target.parent_path().empty()) target = fs::path(".") / target;
  if (TargetRefused(target, target.parent_path())) return Access();

  const bool replacing = fs::exists(target, ec);
  std::FILE* f = nullptr;
  fs::path tmp;
  for (int attempt = 0; attempt < 100 && f == nullptr; ++attempt) {
    tmp = TempPathBeside(target, attempt);
    errno = 0;
    f = std::fopen(tmp.c_str(), "wbx");
    if (f == nullptr && errno != EEXIST) {
      const int e = errno;
      return IsAccessErrno(e) ? Access() : Failure(e);
    }
  }
  if (f == nullptr) return Failure(EEXIST);

  errno = 0;
  int error = WriteNewFile(f, content);
  errno = 0;
  if (std::fclose(f) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0 && replacing) {
    // The new file keeps the permissions of the one it replaces.
    fs::permissions(tmp, fs::status(target, ec).permissions(), ec);
    ec.clear();
  }
  if (error == 0) {
    fs::rename(tmp, target, ec);
    if (ec) error = ec.value();
  }
  if (error != 0) {
    fs::remove(tmp, ec);
    return IsAccessErrno(error) ? Access() : Failure(error);
  }
  return {};
}

}  // namespace

WriteResult CommitTextFile(const std::string& path, std::string_view content) {
  try {
    return Commit(path, content);
  } catch (const std::exception& e) {  // out of memory building a path, and the like
    return {WriteStatus::Failed, e.what()};
  }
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
  return ReadBoundedTextLine(in, static_cast<std::size_t>(-1)).text;
}

TextLine ReadBoundedTextLine(std::istream& in, std::size_t maxBytes) {
  TextLine line;
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr || !in.good()) {
    line.pastEnd = true;
    return line;
  }
  using Traits = std::istream::traits_type;
  for (;;) {
    if (line.bytes == maxBytes) {
      // Only the line end may follow: a CR LF or an LF, or the end of the input.
      Traits::int_type next = buf->sgetc();
      if (Traits::eq_int_type(next, Traits::to_int_type('\r'))) {
        buf->sbumpc();
        ++line.bytes;
        next = buf->sgetc();
      }
      if (Traits::eq_int_type(next, Traits::eof())) {
        in.setstate(std::ios::eofbit);
      } else if (Traits::to_char_type(next) == '\n') {
        buf->sbumpc();
        ++line.bytes;
      } else {
        line.tooLong = true;
      }
      break;
    }
    const Traits::int_type c = buf->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      if (line.bytes == 0) line.pastEnd = true;
      break;
    }
    ++line.bytes;
    const unsigned char ch = static_cast<unsigned char>(Traits::to_char_type(c));
    if (ch == '\n') break;
    if (ch < 32 || ch == 127) {
      if (ch != '\t' && ch != '\r') line.notText = true;
      if (ch < 32) continue;
    }
    line.text.push_back(ch == ',' ? '.' : static_cast<char>(ch));
  }
  return line;
}

}  // namespace korvane
