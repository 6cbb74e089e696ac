// The one way the program puts a file on disk: every byte goes to a new file beside the target,
// which is synced and then renamed into place. A failure or an interruption leaves either the
// earlier file or the new one, whole, and never a torn, empty or half-replaced file; a symbolic
// link at the target is replaced, never written through.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

enum class WriteStatus { Ok, AccessError, Failed };
struct WriteResult {
  WriteStatus status = WriteStatus::Ok;
  std::string description;  // the system's description of a failure (empty for an access error)
};

// The checks made before anything touches the disk: the target must be a writable regular file,
// a symbolic link (which is replaced) or absent, in an existing folder that files can be created
// in. AccessError when refused.
WriteResult CheckWriteTarget(const std::string& path);

// Puts bytes at path: CheckWriteTarget, then the new file beside the target (created anew, so no
// link is followed), its data synced, renamed over the target. A replaced regular file passes its
// permissions on. The folder is synced after the rename, or by the FolderSync of the run when one
// is open. Nothing of the new file is left behind on failure.
WriteResult CommitFile(const std::string& path, std::string_view bytes);

// While one is open, CommitFile leaves the sync of the folders it renamed into to it: a run that
// writes many files into one folder syncs it once, at the end, before it reports the files
// written.
class FolderSync {
 public:
  FolderSync();
  ~FolderSync();  // syncs what Finish has not
  FolderSync(const FolderSync&) = delete;
  FolderSync& operator=(const FolderSync&) = delete;

  // Syncs every folder renamed into since it opened (each once). The description of the first
  // failure, empty when every folder is on disk.
  std::string Finish();
  // CommitFile's: the folder of a file it renamed into place. False when it could not be noted
  // (then CommitFile syncs it at once).
  bool Note(const std::string& folder) noexcept;

 private:
  std::vector<std::string> folders_;
  FolderSync* outer_;
};

// While one is open, CommitFile writes each file's bytes beside its target and hands the file to
// it: Finish then syncs them all together, renames each into place in the order written and syncs
// their folders once. A run that writes many files pays for the disk once instead of file by file;
// until Finish has returned, a file CommitFile took is not on disk and must not be reported
// written. Each file carries the tag set when it was taken, so that the caller can tell which of
// its steps a failure belongs to.
class CommitBatch {
 public:
  struct Failure {
    int tag;
    std::string path;         // as given to CommitFile
    std::string description;  // the system's description
  };

  CommitBatch();
  ~CommitBatch();  // finishes what Finish has not
  CommitBatch(const CommitBatch&) = delete;
  CommitBatch& operator=(const CommitBatch&) = delete;

  void SetTag(int tag) { tag_ = tag; }
  // Puts every file taken since the last Finish in place: synced, renamed, folders synced. The
  // files that are not on disk, in the order written (each left as it was before the run).
  std::vector<Failure> Finish();

  // CommitFile's. The file is taken, not yet synced.
  struct Pending;
  void Take(std::unique_ptr<Pending> file);
  std::size_t PendingCount() const { return pending_.size(); }

 private:
  std::vector<std::unique_ptr<Pending>> pending_;
  std::vector<Failure> failures_;  // of files put in place early, when the batch was full
  int tag_ = 0;
  CommitBatch* outer_;
};

// Removes the files CommitFile is writing at this moment. Safe to call from a signal handler:
// it only reads what CommitFile registered and unlinks those files.
void RemoveFilesBeingWritten() noexcept;

}  // namespace korvane
