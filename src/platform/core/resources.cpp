/*
 * Turns resource paths into files under one root and reads them within a size limit.
 */
#include "platform/core/resources.h"

#include <cstdlib>

#include "build_settings.h"
#include "platform/core/file_text.h"

namespace nestfall {

std::filesystem::path Resources::FileFor(std::string_view path) const {
  return root_ / (std::string(path) + ".txt");
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const std::filesystem::path relative{std::string(path)};
  // Joining an absolute path to root_ would discard root_, so it is refused before FileFor sees
  // it.
  if (path.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    // Whole components are compared, so a name such as a..b still passes.
    if (part == "..") return std::nullopt;
  }
  auto text = ReadBoundedFile(FileFor(path), kLargestText);
  return std::move(text.bytes);
}

std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& executable) {
  if (const char* fromEnvironment = std::getenv("NESTFALL_ASSET_DIR")) return fromEnvironment;
  std::error_code error;
  const auto besideExecutable = executable.parent_path() / "assets";
  // The error_code overload reports a failure as false instead of throwing.
  if (!executable.empty() && std::filesystem::is_directory(besideExecutable, error)) {
    return besideExecutable;
  }
  return build_settings::kSourceAssetDir;
}

}  // namespace nestfall
