/*
 * Reads a whole regular file into memory under a size limit, or returns a short reason for
 * refusing. The size is checked once from the file's status and again as each block arrives, and a
 * failure part way discards what was read.
 */
#include "platform/core/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nestfall {
namespace {

// Closes the descriptor on every return path. Copying is deleted because two owners would close
// the same descriptor twice.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  [[nodiscard]] int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

BoundedFile ReadBoundedFile(const std::filesystem::path& path, std::size_t limit) {
  const auto refused = [](std::string problem) {
    return BoundedFile{std::nullopt, std::move(problem)};
  };
  // Opened without blocking, so that a FIFO is refused rather than waited on.
  const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const int descriptor = file.descriptor();
  if (descriptor < 0) return refused("cannot be read");
  struct stat status {};
  // Querying the open descriptor rather than the path ensures that the file checked is the one
  // read.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    return refused("is not a regular file");
  }
  if (static_cast<std::size_t>(status.st_size) > limit) {
    return refused("is larger than " + std::to_string(limit) + " bytes");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refused("cannot be read");
    if (got == 0) return {std::move(bytes), {}};
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      return refused("is larger than " + std::to_string(limit) + " bytes");
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace nestfall
