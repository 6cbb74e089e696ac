// Committing a file: refused first when a direct write would be, then written beside the target,
// synced and renamed into place; the files being written are registered for a signal handler.
#include "platform/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "platform/failure_text.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

WriteResult Access() {
  return {WriteStatus::AccessError, {}};
}

bool IsAccessErrno(int e) {
  return e == EACCES || e == EPERM || e == EROFS || e == EISDIR || e == ENOENT || e == ENOTDIR ||
         e == ENAMETOOLONG || e == ELOOP || e == EINVAL;
}

WriteResult FromErrno(int error) {
  if (error == 0) error = EIO;
  if (IsAccessErrno(error)) return Access();
  return {WriteStatus::Failed, std::generic_category().message(error)};
}

bool HasAnyWriteBit(mode_t mode) {
  return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// ---- The files being written, for a signal handler ----

// A slot is claimed (1), filled, then published (2); the handler unlinks only published paths.
struct BeingWritten {
  std::atomic<int> state{0};
  char path[4096];
};
// Room for the files a batch holds at once and a few written beside it.
BeingWritten beingWritten[64];
static_assert(std::atomic<int>::is_always_lock_free);

// The slot the path went into, or -1 when it does not fit (the file is written all the same, only
// a signal would leave it behind).
int Register(const std::string& path) {
  if (path.size() >= sizeof beingWritten[0].path) return -1;
  for (int i = 0; i < static_cast<int>(std::size(beingWritten)); ++i) {
    BeingWritten& slot = beingWritten[i];
    int expected = 0;
    if (!slot.state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(2, std::memory_order_release);
    return i;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot >= 0) beingWritten[slot].state.store(0, std::memory_order_release);
}

// The new file beside the target, from its creation until it is renamed into place; removed when
// it never is.
class FileBeside {
 public:
  ~FileBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !renamed_) ::unlink(path_.c_str());
    Unregister(slot_);
  }

  // Creates a file of a name no one else uses, beside target. errno of the failure, 0 when made.
  int Create(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto stamp =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
      // Part of the target's name only, so that a long file name cannot make this one too long;
      // the process number keeps concurrent runs apart.
      path_ = target.parent_path() /
              ("." + target.filename().string().substr(0, 40) + ".tmp" + std::to_string(::getpid()) + "_" +
               std::to_string(stamp % 1000000007ULL) + "_" + std::to_string(counter++));
      // Registered before it exists, so that no moment passes with the file there and unknown.
      std::error_code ec;
      const fs::path absolute = fs::absolute(path_, ec);
      slot_ = Register(ec ? path_.string() : absolute.string());
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        created_ = true;
        return 0;
      }
      const int error = errno;
      Unregister(slot_);
      slot_ = -1;
      if (error != EEXIST) return error;
    }
    return EEXIST;
  }

  // Writes bytes and gives it mode (when not 0). errno of the failure.
  int Write(std::string_view bytes, mode_t mode) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      done += static_cast<std::size_t>(n);
    }
    if (mode != 0) (void)::fchmod(fd_, mode);  // as close to the old file as the system allows
    return 0;
  }

  // Puts its data on disk and closes it: the rename must not make a file visible whose bytes are
  // not yet on disk. errno of the failure.
  int Sync() {
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return errno;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return errno;
    return 0;
  }

  int RenameTo(const fs::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  fs::path path_;
  int fd_ = -1;
  int slot_ = -1;
  bool created_ = false;
  bool renamed_ = false;
};

// ---- The folder sync ----

std::mutex syncMutex;
FolderSync* openSync = nullptr;
CommitBatch* openBatch = nullptr;

// Puts the folder's entries on disk. errno of the failure, 0 when synced (or when the file system
// cannot sync a folder).
int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF) error = errno;
  ::close(fd);
  return error;
}

// The target as CommitFile writes it: with a folder, and the mode a replaced file passes on.
struct Target {
  fs::path path;
  mode_t mode = 0;
};

WriteResult Inspect(const std::string& given, Target& t) {
  if (given.empty() || given.find('\0') != std::string::npos) return Access();
  t.path = fs::path(given);
  if (!t.path.has_filename()) return Access();  // "folder/" names a folder
  if (t.path.parent_path().empty()) t.path = fs::path(".") / t.path;
  struct stat st {};
  if (::lstat(t.path.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) {
      // Root may write anything; a file without any write permission still counts as read-only.
      if (!HasAnyWriteBit(st.st_mode) || ::access(t.path.c_str(), W_OK) != 0) return Access();
      t.mode = st.st_mode & 0777;
    } else if (!S_ISLNK(st.st_mode)) {
      return Access();  // a folder, a device, ...
    }
  } else if (errno != ENOENT) {
    return Access();
  }
  struct stat folder {};
  const fs::path parent = t.path.parent_path();
  if (::stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return Access();
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return Access();
  return {};
}

// The folder of a file just renamed into place: left to the run's FolderSync when one is open,
// synced now otherwise. Nothing may report a failure from here on: a folder that cannot be synced
// does not undo the rename.
void FolderAfterRename(const std::string& folder) {
  bool left = false;
  {
    const std::lock_guard lock(syncMutex);
    if (openSync != nullptr) left = openSync->Note(folder);
  }
  if (!left) (void)SyncFolder(folder);
}

// A batch takes this many files before it puts them on disk, so that every file it holds stays
// registered for the signal handler.
constexpr std::size_t kBatchFiles = 48;

}  // namespace

struct CommitBatch::Pending {
  FileBeside file;
  Target target;
  std::string given;
  int tag = 0;
  int error = 0;  // errno of the sync
};

namespace {

WriteResult Commit(const std::string& given, std::string_view bytes) {
  Target t;
  const WriteResult refused = Inspect(given, t);
  if (refused.status != WriteStatus::Ok) return refused;
  CommitBatch* batch = nullptr;
  {
    const std::lock_guard lock(syncMutex);
    batch = openBatch;
  }
  if (batch != nullptr) {
    auto pending = std::make_unique<CommitBatch::Pending>();
    int error = pending->file.Create(t.path);
    if (error == 0) error = pending->file.Write(bytes, t.mode);
    if (error != 0) return FromErrno(error);
    pending->target = std::move(t);
    pending->given = given;
    batch->Take(std::move(pending));
    return {};
  }
  FileBeside file;
  int error = file.Create(t.path);
  if (error == 0) error = file.Write(bytes, t.mode);
  if (error == 0) error = file.Sync();
  if (error == 0) error = file.RenameTo(t.path);
  if (error != 0) return FromErrno(error);
  FolderAfterRename(t.path.parent_path().string());
  return {};
}

}  // namespace

WriteResult CheckWriteTarget(const std::string& path) {
  try {
    Target t;
    return Inspect(path, t);
  } catch (...) {
    return {WriteStatus::Failed, CurrentFailureText()};
  }
}

WriteResult CommitFile(const std::string& path, std::string_view bytes) {
  try {
    return Commit(path, bytes);
  } catch (...) {  // out of memory building a path, and the like
    return {WriteStatus::Failed, CurrentFailureText()};
  }
}

FolderSync::FolderSync() {
  const std::lock_guard lock(syncMutex);
  outer_ = openSync;
  openSync = this;
}

FolderSync::~FolderSync() {
  (void)Finish();
  const std::lock_guard lock(syncMutex);
  openSync = outer_;
}

bool FolderSync::Note(const std::string& folder) noexcept {
  try {
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(folder);
    return true;
  } catch (...) {
    return false;  // no room to remember it: the caller syncs the folder now
  }
}

std::string FolderSync::Finish() {
  std::vector<std::string> folders;
  {
    const std::lock_guard lock(syncMutex);
    folders.swap(folders_);
  }
  std::string failure;
  for (const std::string& folder : folders) {
    const int error = SyncFolder(folder);
    if (error != 0 && failure.empty()) failure = std::generic_category().message(error);
  }
  return failure;
}

CommitBatch::CommitBatch() {
  const std::lock_guard lock(syncMutex);
  outer_ = openBatch;
  openBatch = this;
}

CommitBatch::~CommitBatch() {
  {
    const std::lock_guard lock(syncMutex);
    openBatch = outer_;
  }
  try {
    (void)Finish();
  } catch (...) {  // no memory left to put them in place: the temporary files are removed
    pending_.clear();
  }
}

void CommitBatch::Take(std::unique_ptr<Pending> file) {
  file->tag = tag_;
  pending_.push_back(std::move(file));
  if (pending_.size() >= kBatchFiles) {
    std::vector<Failure> early = Finish();
    failures_.insert(failures_.end(), early.begin(), early.end());
  }
}

std::vector<CommitBatch::Failure> CommitBatch::Finish() {
  std::vector<std::unique_ptr<Pending>> files;
  files.swap(pending_);
  // The syncs run side by side: the file system commits them together instead of one by one.
  const std::size_t threads = std::min<std::size_t>(files.size(), 8);
  auto syncShare = [&files, threads](std::size_t first) {
    for (std::size_t i = first; i < files.size(); i += threads) files[i]->error = files[i]->file.Sync();
  };
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      workers.emplace_back(syncShare, t);
    } catch (...) {  // no thread to be had: this one syncs that share too
      syncShare(t);
    }
  }
  if (threads > 0) syncShare(0);
  for (std::thread& w : workers) w.join();

  std::vector<Failure> failures;
  failures.swap(failures_);
  std::vector<std::string> folders;
  for (const std::unique_ptr<Pending>& p : files) {
    int error = p->error;
    if (error == 0) error = p->file.RenameTo(p->target.path);
    if (error != 0) {
      failures.push_back({p->tag, p->given, std::generic_category().message(error)});
      continue;
    }
    const std::string folder = p->target.path.parent_path().string();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const std::string& folder : folders) FolderAfterRename(folder);
  return failures;
}

void RemoveFilesBeingWritten() noexcept {
  for (BeingWritten& slot : beingWritten) {
    if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.path);
  }
}

}  // namespace korvane
