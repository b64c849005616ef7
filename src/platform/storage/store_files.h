#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nestfall {

/// The files SQLite keeps beside a database file, by the suffix added to its name.
inline constexpr std::array<std::string_view, 3> kSideFileSuffixes{"-wal", "-shm", "-journal"};

/// `store` with `suffix` added to its name.
[[nodiscard]] std::filesystem::path SideFile(const std::filesystem::path& store,
                                             std::string_view suffix);

/// Whether `candidate` is the store or one of its side files, by name once links in its folder
/// are resolved, or as the same file under another name.
[[nodiscard]] bool NamesStoreFile(const std::filesystem::path& candidate,
                                  const std::filesystem::path& store);

/// Why the game will not open what stands at `path`, or nothing when it may: a missing file or a
/// regular one. Links are never followed, so that nothing is written into a file of another
/// program, and a FIFO or device would block or misbehave on open.
[[nodiscard]] std::optional<std::string> RefusalOf(const std::filesystem::path& path);

/// Keeps every SQLite connection, of this process or another, from the store while it lives:
/// SQLite's own lock bytes, taken for writing as an open file description lock (so that closing
/// other descriptors of the file keeps it). A connection that comes meanwhile waits for it. Not
/// held when a connection has the store now (a game runs on it and its side files are in use),
/// or when it cannot be told (the file cannot be opened for writing, no such locks).
class StoreLock {
 public:
  explicit StoreLock(const std::filesystem::path& store);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  [[nodiscard]] bool held() const { return held_; }

 private:
  int descriptor_ = -1;
  bool held_ = false;
};

/// The first bytes of a file, read without SQLite, so that a file that is not the game's is
/// never opened for writing.
struct StoreHeader {
  bool empty = true;
  bool database = false;
  std::uint32_t applicationId = 0;
};
[[nodiscard]] StoreHeader ReadStoreHeader(const std::filesystem::path& file);

/// Renames `file` and its side files to `file` + "." + `what` + "-<date>-<time>" (and the side
/// files' suffixes after it), bytes untouched. The new name, or empty with the reason in `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view what,
                                std::string& error);
/// The same for one side file alone, beside which the store stays.
std::filesystem::path MoveSideFileAside(const std::filesystem::path& store, std::string_view suffix,
                                        std::string_view what, std::string& error);

/// A private folder in the system's temporary folder holding copies of a store and some of its
/// side files, under the store's own name, so that SQLite may read (and write) the copies while
/// the files themselves stay byte for byte as they are. Removed with everything in it.
class ScratchCopy {
 public:
  /// Copies `store` (when it exists) and each of its side files named by `suffixes` that exists;
  /// made() is false, with the reason in `error`, when they cannot be copied.
  ScratchCopy(const std::filesystem::path& store, const std::vector<std::string_view>& suffixes,
              std::string& error);
  ~ScratchCopy();
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;

  [[nodiscard]] bool made() const { return !folder_.empty(); }
  /// The copy of the store.
  [[nodiscard]] std::filesystem::path store() const;

 private:
  std::filesystem::path folder_;
  std::string name_;
};

}  // namespace nestfall
