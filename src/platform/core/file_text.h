#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace nestfall
