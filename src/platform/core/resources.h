#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nestfall {

/// Text resources shipped with the game: "Data/Level/level_data_007" reads
/// assets/Data/Level/level_data_007.txt.
class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  /// The largest text resource read; every shipped one is far smaller.
  static constexpr std::size_t kLargestText = 1 << 20;

  /// The text, or nothing when the resource is missing, unreadable, not a regular file, larger
  /// than kLargestText or its path leaves the asset folder.
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
  /// The file a resource path names (whether or not it exists).
  [[nodiscard]] std::filesystem::path FileFor(std::string_view path) const;
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

  /// The asset folder: $NESTFALL_ASSET_DIR, else the installed layout's share/nestfall/ seen
  /// from the executable's bin/, else assets/ beside the executable, else the source tree's
  /// assets/ (a run from the build folder).
  [[nodiscard]] static std::filesystem::path DefaultRoot(const std::filesystem::path& executable);
  /// The running program's file, wherever it was started from; `fromCommandLine` (argv[0]) where
  /// the system does not say.
  [[nodiscard]] static std::filesystem::path ExecutableFile(
      const std::filesystem::path& fromCommandLine);

 private:
  std::filesystem::path root_;
};

}  // namespace nestfall
