#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nestfall {

struct BoundedFile {
  /// The whole file; none when it could not be had.
  std::optional<std::string> bytes;
  /// Why not, to be read after the path: "FILE: is not a regular file".
  std::string problem;
};

/// The bytes of the regular file at `path`, or why they cannot be had: it is missing or cannot
/// be read, it is a folder or anything else but a regular file (a FIFO would block), or it holds
/// more than `limit` bytes.
[[nodiscard]] BoundedFile ReadBoundedFile(const std::filesystem::path& path, std::size_t limit);

/// Why the file at `path` cannot be had as a file to write, when something other than a regular
/// file or a device stands there (a folder, a FIFO nobody reads); nothing when it is missing.
[[nodiscard]] std::optional<std::string> WritableFileProblem(const std::filesystem::path& path);

/// A file written from its start, that tells when any byte fails to reach it (a full disk,
/// /dev/full) rather than losing it quietly.
class FileWriter {
 public:
  /// Creates or empties the file; nothing, with why in `error`, when it cannot be written.
  static std::optional<FileWriter> Create(const std::filesystem::path& path, std::string& error);
  FileWriter(FileWriter&& other) noexcept;
  FileWriter& operator=(FileWriter&&) = delete;
  ~FileWriter();

  /// False once a write has failed; later writes are not tried.
  bool Write(std::string_view bytes);
  /// Closes the file; why writing failed, to be read after the path, or nothing.
  std::optional<std::string> Close();

 private:
  explicit FileWriter(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
  std::optional<std::string> problem_;
};

/// Makes `bytes` the whole of the file at `path`; why not, to be read after the path, when any
/// of them cannot be written or the file cannot be closed.
[[nodiscard]] std::optional<std::string> WriteWholeFile(const std::filesystem::path& path,
                                                        std::string_view bytes);

}  // namespace nestfall
