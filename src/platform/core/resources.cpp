/*
 * Locates the asset folder and reads bounded text files beneath it. DefaultRoot searches around an
 * executable's path, such as ExecutableFile returns, and LoadText checks a resource path before
 * FileFor joins it to the root.
 */
#include "platform/core/resources.h"

#include <cstdlib>

#include "build_settings.h"
#include "platform/core/file_text.h"

namespace nestfall {

std::filesystem::path Resources::FileFor(std::string_view path) const {
  // Appending keeps a dot in the name: "a.b" becomes "a.b.txt", where replace_extension would give
  // "a.txt".
  return root_ / (std::string(path) + ".txt");
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const std::filesystem::path relative{std::string(path)};
  if (path.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    // Whole components are compared, so "a..b" passes while "a/../b" is refused even though it
    // stays inside the root.
    if (part == "..") return std::nullopt;
  }
  auto text = ReadBoundedFile(FileFor(path), kLargestText);
  return std::move(text.bytes);
}

std::filesystem::path Resources::ExecutableFile(const std::filesystem::path& fromCommandLine) {
#ifndef __EMSCRIPTEN__
  // The command line's name may be a bare name found on PATH, or a link.
  std::error_code error;
  if (auto running = std::filesystem::read_symlink("/proc/self/exe", error); !error) {
    return running;
  }
#endif
  return fromCommandLine;
}

std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& executable) {
  // The variable wins without a check that the folder exists.
  if (const char* fromEnvironment = std::getenv("NESTFALL_ASSET_DIR")) return fromEnvironment;
  if (!executable.empty()) {
    const std::filesystem::path folder = executable.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / build_settings::kInstalledAssetDir, folder / "assets"}) {
      // With an error code, a candidate that can't be examined counts as no directory instead of
      // throwing.
      std::error_code error;
      if (std::filesystem::is_directory(candidate, error)) {
        return candidate.lexically_normal();
      }
    }
  }
  return build_settings::kSourceAssetDir;
}

}  // namespace nestfall
