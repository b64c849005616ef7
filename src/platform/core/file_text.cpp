/*
 * Reads and writes whole files through POSIX descriptors, and describes each failure as a phrase
 * to put after the path. A FileWriter keeps the first problem it meets: Create opens the file,
 * Write stops trying after a failure, and Close returns what went wrong. WriteWholeFile chains
 * these three steps, while ReadBoundedFile does its own open, check and read loop.
 */
#include "platform/core/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace nestfall {
namespace {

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

// Opens for writing without blocking on a FIFO that nobody reads, then writes as usual.
int OpenForWriting(const std::filesystem::path& path, int flags) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, 0644);
  // Only the open must not block; with the flag left on, a later write could fail with EAGAIN
  // instead of waiting.
  if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

// Reads errno, so call it straight after the failed call, before anything else can change it.
std::string Reason(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

}  // namespace

std::optional<std::string> WritableFileProblem(const std::filesystem::path& path) {
  struct stat status {};
  // Any stat failure counts as no problem here, since a missing file can still be created and the
  // open reports other errors.
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  if (S_ISDIR(status.st_mode)) return "is a folder";
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return "is not a regular file";
  return std::nullopt;
}

std::optional<FileWriter> FileWriter::Create(const std::filesystem::path& path,
                                             std::string& error) {
  if (auto problem = WritableFileProblem(path)) {
    error = *problem;
    return std::nullopt;
  }
  const int descriptor = OpenForWriting(path, O_CREAT | O_TRUNC);
  if (descriptor < 0) {
    error = Reason("cannot be written");
    return std::nullopt;
  }
  return FileWriter(descriptor);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs to
// this writer.
FileWriter::FileWriter(FileWriter&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), problem_(std::move(other.problem_)) {}

FileWriter::~FileWriter() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool FileWriter::Write(std::string_view bytes) {
  if (problem_ || descriptor_ < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes: if 4 of 10 are accepted, the next turn offers the
    // remaining 6 from offset 4.
    const ssize_t wrote = write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // Zero is treated as failure too, because retrying without progress could loop forever.
    if (wrote <= 0) {
      problem_ = wrote < 0 ? Reason("cannot be written") : "cannot be written (no room)";
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

std::optional<std::string> FileWriter::Close() {
  // The descriptor becomes -1 before the result is known, so neither the destructor nor a second
  // Close closes it again. An earlier write problem is kept over a close error.
  if (descriptor_ >= 0 && close(std::exchange(descriptor_, -1)) != 0 && !problem_) {
    problem_ = Reason("cannot be written");
  }
  return problem_;
}

std::optional<std::string> WriteWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes) {
  std::string error;
  auto writer = FileWriter::Create(path, error);
  if (!writer) return error;
  // The result can be ignored because Close returns the problem that Write stored.
  writer->Write(bytes);
  return writer->Close();
}

BoundedFile ReadBoundedFile(const std::filesystem::path& path, std::size_t limit) {
  const auto refused = [](std::string problem) {
    return BoundedFile{std::nullopt, std::move(problem)};
  };
  // Opened without blocking, so that a FIFO is refused rather than waited on.
  const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const int descriptor = file.descriptor();
  if (descriptor < 0) return refused("cannot be read");
  struct stat status {};
  // Checks the opened descriptor rather than the path, so the answer is about the very file being
  // read.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    return refused("is not a regular file");
  }
  if (static_cast<std::size_t>(status.st_size) > limit) {
    return refused("is larger than " + std::to_string(limit) + " bytes");
  }
  std::string bytes;
  char buffer[65536];
  // The limit is tested before each append: with a limit of 100 and 60 bytes held, 40 more are
  // accepted and 41 are refused.
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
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
