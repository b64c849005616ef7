#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/font_cache.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_handle.h"

namespace nestfall {

class Log;
struct TextSetting;

/// Draws whole frames through an SDL_Renderer on a graphics device and presents them: pictures
/// become textures when first drawn (cached by picture, smoothly filtered) and texts are set
/// with the font cache.
class SdlRenderer : public Renderer {
 public:
  /// Draws with `renderer`, which it owns; `fontFile` replaces the system font when not empty;
  /// `log` must outlive the renderer.
  SdlRenderer(SdlHandle<SDL_Renderer> renderer, std::filesystem::path fontFile, Log& log);
  ~SdlRenderer() override;

  void Render(const DrawList& frame) override;

  /// Textures and text images currently held.
  [[nodiscard]] std::size_t cachedTextureCount() const { return textures_.size(); }
  [[nodiscard]] std::size_t cachedTextCount() const { return texts_.size(); }

 private:
  struct CachedTexture {
    std::weak_ptr<const Image> source;
    SdlHandle<SDL_Texture> texture;
    long lastUsed = 0;
    std::size_t bytes = 0;
  };
  struct CachedText {
    SdlHandle<SDL_Texture> texture;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
  };

  SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image);
  const CachedText* TextFor(const DrawItem& item);
  CachedText MakeText(const DrawItem& item, const TextSetting& setting);
  void DrawQuad(const DrawItem& item);
  void DrawText(const DrawItem& item);
  void DropUnused();

  Log& log_;
  // The renderer outlives the textures made with it.
  SdlHandle<SDL_Renderer> renderer_;
  SdlHandle<SDL_Texture> white_;
  std::unordered_map<const Image*, CachedTexture> textures_;
  std::unordered_map<std::string, CachedText> texts_;
  FontCache fonts_;
  long frame_ = 0;
};

}  // namespace nestfall
