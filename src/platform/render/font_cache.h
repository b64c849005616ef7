#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/render/sdl_handle.h"

namespace nestfall {

class Log;

/// The game's fonts, opened at each pixel size when first asked for: DejaVu Sans (and its bold
/// face) from the system's font folders, or one chosen file for both faces. Each file is read
/// once and its sizes are set from those bytes, so setting a text reads nothing from the disk
/// (and a font file replaced under a running game changes nothing it draws).
class FontCache {
 public:
  /// `chosenFile` replaces the search when not empty. `log` must outlive the cache.
  FontCache(std::filesystem::path chosenFile, Log& log);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// The font at `pixelSize`, or nullptr when none can be opened (said once in the log). Owned
  /// by the cache; valid until it is destroyed.
  [[nodiscard]] TTF_Font* Get(int pixelSize, bool bold);

  /// The first of the usual DejaVu Sans locations that exists, or an empty path.
  [[nodiscard]] static std::filesystem::path FindSystemFont(bool bold);
  /// Whether `file` opens as a font; for checking a chosen file at start-up.
  [[nodiscard]] static bool CanOpen(const std::filesystem::path& file);

 private:
  std::filesystem::path PathFor(bool bold) const;
  /// A new font at `pixelSize` from the bytes of `path`; nullptr, with why in `problem`, when
  /// the file cannot be read or does not open as a font.
  SdlHandle<TTF_Font> Open(const std::filesystem::path& path, int pixelSize, std::string& problem);

  std::filesystem::path chosenFile_;
  Log& log_;
  bool ready_ = false;
  bool failureLogged_ = false;
  /// Each font file's bytes, read when a size of it is first opened; the fonts read from them.
  std::map<std::filesystem::path, std::string> files_;
  std::map<std::pair<int, bool>, SdlHandle<TTF_Font>> fonts_;
};

}  // namespace nestfall
