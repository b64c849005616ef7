/*
 * Opens fonts on demand and keeps them by pixel size and boldness. Get looks in the cache, then
 * has PathFor choose a file and Open build the font from bytes held in memory. Failures are cached
 * as null fonts, so a size and face that failed once stays without a font for the cache's
 * lifetime.
 */
#include "platform/render/font_cache.h"

#include <SDL_ttf.h>

#include <array>
#include <system_error>

#include "platform/core/file_text.h"
#include "platform/core/log.h"

namespace nestfall {
namespace {

constexpr std::array<const char*, 5> kFontFolders = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
    "/usr/local/share/fonts", "/usr/share/fonts/truetype"};

// Far above any font the game is given (DejaVu Sans is under 1 MB, a font with every CJK glyph
// about 20 MB); a larger file is refused rather than held in memory.
constexpr std::size_t kLargestFontBytes = 64u << 20;

}  // namespace

FontCache::FontCache(std::filesystem::path chosenFile, Log& log)
    : chosenFile_(std::move(chosenFile)), log_(log) {
  ready_ = TTF_Init() == 0;
  if (!ready_) log_.Line(std::string("text: cannot start the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
  // Fonts must be closed while the library is still running; left to the member destructors, they
  // would close after TTF_Quit.
  fonts_.clear();
  if (ready_) TTF_Quit();
}

std::filesystem::path FontCache::FindSystemFont(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* folder : kFontFolders) {
    // With an error code, an unreadable folder counts as not found instead of throwing.
    std::error_code error;
    const std::filesystem::path candidate = std::filesystem::path(folder) / file;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

bool FontCache::CanOpen(const std::filesystem::path& file) {
  // SDL_ttf counts its starts, so this pair of TTF_Init and TTF_Quit leaves a running FontCache's
  // library up.
  const bool started = TTF_Init() == 0;
  if (!started) return false;
  TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
  const bool opened = font != nullptr;
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return opened;
}

std::filesystem::path FontCache::PathFor(bool bold) const {
  if (!chosenFile_.empty()) return chosenFile_;
  std::filesystem::path found = FindSystemFont(bold);
  // Without a bold file the regular one stands in, and Get then thickens it.
  return found.empty() && bold ? FindSystemFont(false) : found;
}

SdlHandle<TTF_Font> FontCache::Open(const std::filesystem::path& path, int pixelSize,
                                    std::string& problem) {
  auto file = files_.find(path);
  if (file == files_.end()) {
    BoundedFile read = ReadBoundedFile(path, kLargestFontBytes);
    if (!read.bytes) {
      problem = path.string() + ": " + read.problem;
      return nullptr;
    }
    // Map entries keep their address as others are added, so open fonts can go on pointing at
    // these bytes. A failed read stores nothing here.
    file = files_.emplace(path, std::move(*read.bytes)).first;
  }
  // The bytes stay in `files_` for as long as any font read from them.
  SDL_RWops* bytes = SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
  // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
  SdlHandle<TTF_Font> font(bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr);
  if (!font) problem = "cannot open font " + path.string();
  return font;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
  if (!ready_ || pixelSize <= 0) return nullptr;
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();

  const std::filesystem::path path = PathFor(bold);
  // Stands only when no path was found; Open overwrites it on its own failures.
  std::string problem = "no DejaVu Sans font found (use --font FILE)";
  SdlHandle<TTF_Font> font(path.empty() ? nullptr : Open(path, pixelSize, problem));
  // Equal paths mean there is no separate bold face, so the style is synthesised.
  if (font && bold && PathFor(true) == PathFor(false)) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  if (!font && !failureLogged_) {
    failureLogged_ = true;
    log_.Line("text: " + problem + "; drawing no text");
  }
  // A failed size is remembered too, so it is not retried every frame.
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace nestfall
