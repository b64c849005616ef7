#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"

namespace nestfall {
namespace {

// Pictures left undrawn this many frames give their textures back; texts change often (a score),
// so theirs go sooner.
constexpr long kTextureKeepFrames = 600;
constexpr long kTextKeepFrames = 2;
constexpr long kSweepEveryFrames = 60;
// Scaled copies are made per size and tint, so a fading full-screen picture makes a new one every
// frame; past this many bytes, copies not drawn in this frame go at once.
constexpr std::size_t kScaledCopyBudgetBytes = 32u << 20;
constexpr float kLargestCopyScreens = 2;
constexpr float kLargestFontPixels = 1024;

bool Finite(const DrawItem& item) {
  return std::isfinite(item.centreX) && std::isfinite(item.centreY) && std::isfinite(item.width) &&
         std::isfinite(item.height) && std::isfinite(item.angle) && std::isfinite(item.fontPixels);
}

SdlHandle<SDL_Texture> MakeTexture(SDL_Renderer* renderer, const Image& image) {
  SdlHandle<SDL_Texture> texture(SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
  if (!texture) return texture;
  // ARGB8888 is what both SDL renderers draw fastest from; pictures are kept as RGBA bytes.
  std::vector<std::uint8_t> pixels(image.rgba.size());
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                    image.width * 4, SDL_PIXELFORMAT_ARGB8888, pixels.data(), image.width * 4);
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

bool WellFormed(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

std::uint32_t Packed(Color32 color) {
  return std::uint32_t{color.r} << 24 | std::uint32_t{color.g} << 16 | std::uint32_t{color.b} << 8 |
         color.a;
}

/// `image` tinted by `color` and smoothly scaled to `width` x `height`, as a surface.
SdlHandle<SDL_Surface> ScaledCopy(const Image& image, int width, int height, Color32 color) {
  SdlHandle<SDL_Surface> source(
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
  SdlHandle<SDL_Surface> scaled(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!source || !scaled) return nullptr;
  auto tint = [](std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>((value * by + 127) / 255);
  };
  for (int y = 0; y < image.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(source->pixels) + y * source->pitch;
    for (int x = 0; x < image.width; ++x) {
      const Color32 pixel = image.At(x, y);
      row[x * 4] = tint(pixel.r, color.r);
      row[x * 4 + 1] = tint(pixel.g, color.g);
      row[x * 4 + 2] = tint(pixel.b, color.b);
      row[x * 4 + 3] = tint(pixel.a, color.a);
    }
  }
  if (SDL_SoftStretchLinear(source.get(), nullptr, scaled.get(), nullptr) != 0 &&
      SDL_SoftStretch(source.get(), nullptr, scaled.get(), nullptr) != 0) {
    return nullptr;
  }
  return scaled;
}

bool Opaque(const SDL_Surface& surface) {
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

std::string TextKey(const DrawItem& item, int pixelSize, int wrapWidth) {
  std::string key = item.text;
  key += '\0';
  key += std::to_string(pixelSize) + (item.bold ? "b" : "r") + std::to_string(wrapWidth) +
         std::to_string(static_cast<int>(item.alignment));
  return key;
}

void SetTint(SDL_Texture* texture, Color32 color) {
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
}

}  // namespace

SdlRenderer::SdlRenderer(std::filesystem::path fontFile, Log& log)
    : log_(log), fonts_(std::move(fontFile), log) {}

SdlRenderer::~SdlRenderer() {
  textures_.clear();
  scaledCopies_.clear();
  texts_.clear();
  white_.reset();
}

void SdlRenderer::Attach(SdlHandle<SDL_Renderer> renderer) {
  textures_.clear();
  scaledCopies_.clear();
  scaledCopyBytes_ = 0;
  texts_.clear();
  white_.reset();
  renderer_ = std::move(renderer);
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  Image white("white", 1, 1);
  white.Set(0, 0, {255, 255, 255, 255});
  white_ = MakeTexture(renderer_.get(), white);
}

void SdlRenderer::Render(const DrawList& frame) {
  ++frame_;
  if (!PrepareTarget(frame) || !renderer_) return;
  SDL_Renderer* target = renderer_.get();
  SDL_SetRenderDrawColor(target, frame.clearColor.r, frame.clearColor.g, frame.clearColor.b,
                         frame.clearColor.a);
  SDL_RenderClear(target);
  frameWidth_ = static_cast<float>(frame.width);
  frameHeight_ = static_cast<float>(frame.height);
  for (const DrawItem& item : frame.items) {
    if (!Finite(item)) continue;
    if (item.kind == DrawItem::Kind::kText) {
      DrawText(item);
    } else {
      DrawQuad(item);
    }
  }
  Present();
  if (scaledCopyBytes_ > kScaledCopyBudgetBytes) DropScaledCopies(frame_);
  if (frame_ % kSweepEveryFrames == 0) DropUnused();
}

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& key) const {
  std::size_t hash = std::hash<const void*>()(key.image);
  for (const std::size_t part :
       {std::size_t(key.width), std::size_t(key.height), std::size_t(key.color)}) {
    hash = hash * 1000003u ^ part;
  }
  return hash;
}

SDL_Texture* SdlRenderer::ScaledCopyFor(const std::shared_ptr<const Image>& image, int width,
                                        int height, Color32 color) {
  const ScaledKey key{image.get(), width, height, Packed(color)};
  auto found = scaledCopies_.find(key);
  if (found == scaledCopies_.end() || found->second.source.expired()) {
    if (found != scaledCopies_.end()) scaledCopyBytes_ -= found->second.bytes;
    CachedTexture entry{image, nullptr, frame_};
    if (SdlHandle<SDL_Surface> scaled = ScaledCopy(*image, width, height, color)) {
      entry.bytes = static_cast<std::size_t>(width) * height * 4;
      scaledCopyBytes_ += entry.bytes;
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), scaled.get()));
      if (entry.texture) {
        // An opaque copy is copied, not blended: the quickest draw there is.
        SDL_SetTextureBlendMode(entry.texture.get(),
                                Opaque(*scaled) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      }
    }
    found = scaledCopies_.insert_or_assign(key, std::move(entry)).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture.get();
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Image>& image) {
  if (!WellFormed(*image)) return nullptr;
  auto found = textures_.find(image.get());
  // An expired entry at this address belonged to a picture that is gone; this one is new.
  if (found == textures_.end() || found->second.source.expired()) {
    CachedTexture entry{image, MakeTexture(renderer_.get(), *image), frame_};
    if (!entry.texture) {
      log_.Line("render: cannot make a texture for " + image->name + ": " + SDL_GetError());
    }
    found = textures_.insert_or_assign(image.get(), std::move(entry)).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture.get();
}

void SdlRenderer::DrawQuad(const DrawItem& item) {
  SDL_Renderer* target = renderer_.get();
  const SDL_FRect destination{item.centreX - item.width * 0.5f, item.centreY - item.height * 0.5f,
                              item.width, item.height};
  const bool upright = item.angle == 0 && !item.flipX && !item.flipY;
  // A picture much larger than the screen is drawn clipped rather than copied whole.
  const bool copyFits = destination.w <= kLargestCopyScreens * frameWidth_ &&
                        destination.h <= kLargestCopyScreens * frameHeight_;
  if (item.image && upright && copyFits && DrawsFromScaledCopies()) {
    if (!WellFormed(*item.image)) return;
    const SDL_Rect pixels{static_cast<int>(std::lround(destination.x)),
                          static_cast<int>(std::lround(destination.y)),
                          static_cast<int>(std::lround(destination.x + destination.w)) -
                              static_cast<int>(std::lround(destination.x)),
                          static_cast<int>(std::lround(destination.y + destination.h)) -
                              static_cast<int>(std::lround(destination.y))};
    if (pixels.w <= 0 || pixels.h <= 0) return;
    if (SDL_Texture* copy = ScaledCopyFor(item.image, pixels.w, pixels.h, item.color)) {
      SDL_RenderCopy(target, copy, nullptr, &pixels);
    }
    return;
  }
  SDL_Texture* texture = item.image ? TextureFor(item.image) : nullptr;
  if (item.image && !texture) return;
  if (!texture && item.angle == 0) {
    SDL_SetRenderDrawColor(target, item.color.r, item.color.g, item.color.b, item.color.a);
    SDL_RenderFillRectF(target, &destination);
    return;
  }
  if (!texture) texture = white_.get();
  if (!texture) return;
  SetTint(texture, item.color);
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(target, texture, nullptr, &destination, item.angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

const SdlRenderer::CachedText* SdlRenderer::TextFor(const DrawItem& item) {
  const int pixelSize =
      static_cast<int>(std::lround(std::clamp(item.fontPixels, 1.0f, kLargestFontPixels)));
  const int wrapWidth = std::max(1, static_cast<int>(item.width));
  const std::string key = TextKey(item, pixelSize, wrapWidth);
  auto found = texts_.find(key);
  if (found == texts_.end()) {
    TTF_Font* font = fonts_.Get(pixelSize, item.bold);
    if (!font) return nullptr;
    // A text that cannot be set is remembered as such, so it is said once, not every frame.
    found = texts_.emplace(key, MakeText(font, item, wrapWidth)).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture ? &found->second : nullptr;
}

SdlRenderer::CachedText SdlRenderer::MakeText(TTF_Font* font, const DrawItem& item, int wrapWidth) {
  const int align = item.alignment == TextAlignment::kLeft    ? TTF_WRAPPED_ALIGN_LEFT
                    : item.alignment == TextAlignment::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, align);
  CachedText entry;
  SdlHandle<SDL_Surface> surface(
      TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), {255, 255, 255, 255}, wrapWidth));
  if (!surface) {
    log_.Line("text: cannot set \"" + item.text + "\": " + TTF_GetError());
    return entry;
  }
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
  if (!entry.texture) return entry;
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  entry.width = surface->w;
  entry.height = surface->h;
  return entry;
}

void SdlRenderer::DrawText(const DrawItem& item) {
  const CachedText* text = TextFor(item);
  if (!text) return;
  const float left = item.centreX - item.width * 0.5f;
  float x = item.centreX - text->width * 0.5f;
  if (item.alignment == TextAlignment::kLeft) x = left;
  if (item.alignment == TextAlignment::kRight) x = left + item.width - text->width;
  const SDL_FRect destination{std::round(x), std::round(item.centreY - text->height * 0.5f),
                              static_cast<float>(text->width), static_cast<float>(text->height)};
  SetTint(text->texture.get(), item.color);
  SDL_RenderCopyF(renderer_.get(), text->texture.get(), nullptr, &destination);
}

void SdlRenderer::DropUnused() {
  auto unused = [this](const auto& entry) {
    return entry.second.source.expired() || frame_ - entry.second.lastUsed > kTextureKeepFrames;
  };
  std::erase_if(textures_, unused);
  DropScaledCopies(frame_ - kTextureKeepFrames);
  std::erase_if(texts_, [this](const auto& entry) {
    return frame_ - entry.second.lastUsed > kTextKeepFrames;
  });
}

void SdlRenderer::DropScaledCopies(long unusedSince) {
  std::erase_if(scaledCopies_, [&](const auto& entry) {
    const CachedTexture& copy = entry.second;
    if (!copy.source.expired() && copy.lastUsed >= unusedSince) return false;
    scaledCopyBytes_ -= copy.bytes;
    return true;
  });
}

}  // namespace nestfall
