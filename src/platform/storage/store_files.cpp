/*
 * Handles the store as files on disk, without opening it through SQLite. Paths are checked by
 * name, identity and type, a header is read directly, and a lock on SQLite's own bytes shows
 * whether a connection is using the store. Files are set aside by renaming them to an unused name,
 * or copied into a private folder that lasts as long as its ScratchCopy. Side files are found by
 * adding a suffix to the store's full name, and in a scratch copy they keep that pairing.
 */
#include "platform/storage/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

namespace nestfall {
namespace {

namespace fs = std::filesystem;

// Every SQLite database file starts with these 16 bytes; the application id sits at byte 68.
constexpr std::string_view kFileHeader{"SQLite format 3\0", 16};
constexpr std::size_t kApplicationIdOffset = 68;

std::string TimestampSuffix() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A name beside `file` that nothing holds yet: file.what-<date>-<time>, then -2, -3...
fs::path FreeNameBeside(const fs::path& file, std::string_view what) {
  const std::string base = file.string() + "." + std::string(what) + "-" + TimestampSuffix();
  fs::path free = base;
  std::error_code code;
  // The link itself is examined, so a dangling symbolic link also counts as a name in use.
  for (int copy = 2; fs::exists(fs::symlink_status(free, code)); ++copy) {
    free = base + "-" + std::to_string(copy);
  }
  return free;
}

// SQLite's lock bytes in every database file (os_unix.c): the pending and reserved bytes and the
// range of shared locks after them, far past the end of any file the game keeps.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kLockBytes = 2 + 510;

}  // namespace

fs::path SideFile(const fs::path& store, std::string_view suffix) {
  return fs::path(store.string() + std::string(suffix));
}

bool NamesStoreFile(const fs::path& candidate, const fs::path& store) {
  std::error_code code;
  const fs::path folder = fs::weakly_canonical(store.parent_path(), code);
  if (code) return false;
  // Only the folder is resolved; the store's own name is kept as given, even if a link stands
  // there.
  const fs::path resolvedStore = folder / store.filename();
  fs::path resolved = fs::weakly_canonical(fs::absolute(candidate, code), code);
  if (code) resolved = candidate;
  struct stat candidateStatus {};
  // stat follows links, and equal device and inode numbers mean the same file, so a hard link or a
  // symbolic link with an unrelated name is caught too.
  const bool candidateExists = stat(candidate.c_str(), &candidateStatus) == 0;
  // The empty suffix stands for the store itself.
  for (const std::string_view suffix :
       {std::string_view(), kSideFileSuffixes[0], kSideFileSuffixes[1], kSideFileSuffixes[2]}) {
    const fs::path named = SideFile(resolvedStore, suffix);
    if (resolved == named) return true;
    struct stat status {};
    if (candidateExists && stat(named.c_str(), &status) == 0 &&
        status.st_dev == candidateStatus.st_dev && status.st_ino == candidateStatus.st_ino) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> RefusalOf(const fs::path& path) {
  struct stat status {};
  // lstat looks at the link rather than its target. Only ENOENT counts as a missing file; another
  // failure, such as a folder that may not be searched, is a refusal.
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::string("it cannot be looked at: ") + std::strerror(errno);
  }
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link, which the game does not follow";
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  return std::nullopt;
}

StoreLock::StoreLock(const fs::path& store) {
#ifdef F_OFD_SETLK
  // O_NOFOLLOW makes the open fail on a symbolic link, and O_CLOEXEC keeps the descriptor, and the
  // lock with it, out of programs started later.
  descriptor_ = open(store.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor_ < 0) return;
  // Zeroed because open file description locks require l_pid to be 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kPendingByte;
  lock.l_len = kLockBytes;
  // Does not wait: a conflicting lock on any of these 512 bytes makes it fail at once, and held_
  // stays false.
  held_ = fcntl(descriptor_, F_OFD_SETLK, &lock) == 0;
#else
  static_cast<void>(store);
#endif
}

StoreLock::~StoreLock() {
  // Closing the descriptor also releases the lock; it is open even when the lock was not obtained.
  if (descriptor_ >= 0) close(descriptor_);
}

StoreHeader ReadStoreHeader(const fs::path& file) {
  StoreHeader header;
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened returns the defaults: empty, and not a database.
  if (!in) return header;
  std::array<char, 100> bytes{};
  in.read(bytes.data(), bytes.size());
  const auto got = static_cast<std::size_t>(in.gcount());
  header.empty = got == 0;
  // Only the bytes that were read are compared, so a file cut off after "SQLite" still counts as a
  // database. With no bytes at all the comparison holds too, so callers must look at empty as
  // well.
  const std::size_t compared = std::min(got, kFileHeader.size());
  header.database = std::string_view(bytes.data(), compared) == kFileHeader.substr(0, compared);
  if (got >= kApplicationIdOffset + 4) {
    for (std::size_t i = 0; i < 4; ++i) {
      // The id is stored with its highest byte first: 00 00 01 02 becomes 258. The cast keeps
      // bytes above 127 from being sign-extended. A file shorter than 72 bytes keeps the id 0.
      header.applicationId =
          header.applicationId << 8 | static_cast<unsigned char>(bytes[kApplicationIdOffset + i]);
    }
  }
  return header;
}

fs::path MoveAside(const fs::path& file, std::string_view what, std::string& error) {
  const fs::path aside = FreeNameBeside(file, what);
  std::error_code code;
  // The main file goes first, so if it cannot be renamed nothing has moved.
  fs::rename(file, aside, code);
  if (code) {
    error = code.message();
    return {};
  }
  // The side files belong to the file set aside; a fresh database must not pick them up.
  for (const std::string_view suffix : kSideFileSuffixes) {
    const fs::path from = SideFile(file, suffix);
    if (fs::exists(fs::symlink_status(from, code))) fs::rename(from, SideFile(aside, suffix), code);
  }
  return aside;
}

fs::path MoveSideFileAside(const fs::path& store, std::string_view suffix, std::string_view what,
                           std::string& error) {
  const fs::path from = SideFile(store, suffix);
  // The new name is built on the side file's: store-wal.what-<date>-<time>, where MoveAside would
  // give store.what-<date>-<time>-wal.
  const fs::path aside = FreeNameBeside(from, what);
  std::error_code code;
  fs::rename(from, aside, code);
  if (code) {
    error = code.message();
    return {};
  }
  return aside;
}

ScratchCopy::ScratchCopy(const fs::path& store, const std::vector<std::string_view>& suffixes,
                         std::string& error)
    : name_(store.filename().string()) {
  std::error_code code;
  std::string pattern = (fs::temp_directory_path(code) / "nestfall-scratch-XXXXXX").string();
  // mkdtemp replaces the Xs in place with a unique ending and creates the folder with access for
  // its owner only.
  if (code || !mkdtemp(pattern.data())) {
    error = "no private folder can be made in the temporary folder";
    return;
  }
  // Set only once the folder exists, because made() and the destructor go by whether it is empty.
  folder_ = pattern;
  std::vector<std::string_view> copied{std::string_view()};
  copied.insert(copied.end(), suffixes.begin(), suffixes.end());
  for (const std::string_view suffix : copied) {
    const fs::path from = SideFile(store, suffix);
    if (!fs::exists(fs::symlink_status(from, code))) continue;
    const fs::path to = SideFile(this->store(), suffix);
    fs::copy_file(from, to, code);
    // The copy is this process's own to read and write, whatever the file's own rights.
    if (!code)
      fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                      code);
    if (code) {
      // The message is built before the clean-up, which overwrites the code. Clearing folder_ then
      // makes made() false and leaves the destructor nothing to remove.
      error = "it cannot be copied to " + folder_.string() + " (" + code.message() + ")";
      fs::remove_all(folder_, code);
      folder_.clear();
      return;
    }
  }
}

ScratchCopy::~ScratchCopy() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Meaningful only while made() is true; without a folder it is just the bare file name.
fs::path ScratchCopy::store() const { return folder_ / name_; }

}  // namespace nestfall
