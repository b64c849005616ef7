/*
 * Draws each frame's items in list order through an SDL renderer and presents the result. Render
 * sends quads and texts their separate ways, and both take textures from a cache that fills on a
 * miss. A frame counter stamps the entries in use, and a regular sweep after presenting drops
 * stale ones, so no texture goes while its frame is being drawn. A texture that cannot be made
 * costs its item, not the frame.
 */
#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/text_setting.h"

namespace nestfall {
namespace {

// Pictures left undrawn this many frames give their textures back; texts change often (a score),
// so theirs go sooner.
constexpr long kTextureKeepFrames = 600;
constexpr long kTextKeepFrames = 2;
// Ages are checked only at multiples of 60: a picture last drawn in frame 100 is over the limit
// from 701 and goes at 720.
constexpr long kSweepEveryFrames = 60;

// A NaN or an infinity would spread into the positions computed from it, so Render skips such an
// item and draws the rest.
bool Finite(const DrawItem& item) {
  return std::isfinite(item.centreX) && std::isfinite(item.centreY) && std::isfinite(item.width) &&
         std::isfinite(item.height) && std::isfinite(item.angle) && std::isfinite(item.fontPixels);
}

// Reads width * height * 4 bytes, so the picture's size must be known to be right, as WellFormed
// checks. The handle is empty when SDL cannot create the texture.
SdlHandle<SDL_Texture> MakeTexture(SDL_Renderer* renderer, const Image& image) {
  SdlHandle<SDL_Texture> texture(SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
  if (!texture) return texture;
  // ARGB8888 is what both SDL renderers draw fastest from; pictures are kept as RGBA bytes.
  std::vector<std::uint8_t> pixels(image.pixels().size());
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                    image.width * 4, SDL_PIXELFORMAT_ARGB8888, pixels.data(), image.width * 4);
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

bool WellFormed(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels().size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

// SDL keeps the tint on the texture until it is set again, and items share textures, so it must be
// set before each draw.
void SetTint(SDL_Texture* texture, Color32 color) {
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
}

}  // namespace

SdlRenderer::SdlRenderer(SdlHandle<SDL_Renderer> renderer, std::filesystem::path fontFile, Log& log)
    : log_(log), renderer_(std::move(renderer)), fonts_(std::move(fontFile), log) {
  // Without a renderer no white pixel is made, and Render only counts frames.
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  Image white("white", 1, 1);
  white.Set(0, 0, {255, 255, 255, 255});
  white_ = MakeTexture(renderer_.get(), white);
}

SdlRenderer::~SdlRenderer() {
  // The textures go before the renderer they were made with.
  textures_.clear();
  texts_.clear();
  white_.reset();
}

void SdlRenderer::Render(const DrawList& frame) {
  ++frame_;
  if (frame.width <= 0 || frame.height <= 0 || !renderer_) return;
  SDL_Renderer* target = renderer_.get();
  SDL_SetRenderDrawColor(target, frame.clearColor.r, frame.clearColor.g, frame.clearColor.b,
                         frame.clearColor.a);
  SDL_RenderClear(target);
  for (const DrawItem& item : frame.items) {
    if (!Finite(item)) continue;
    if (item.kind == DrawItem::Kind::kText) {
      DrawText(item);
    } else {
      DrawQuad(item);
    }
  }
  SDL_RenderPresent(target);
  if (frame_ % kSweepEveryFrames == 0) DropUnused();
}

// The key is the picture's address; the weak pointer tells whether the entry's picture still
// lives, without keeping it alive. A failed texture is stored too, so it is logged once and not
// tried again while the entry lasts. The cache keeps ownership of the result.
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
  SDL_Texture* texture = item.image ? TextureFor(item.image) : nullptr;
  // A picture without a texture is left out rather than drawn as a plain coloured box.
  if (item.image && !texture) return;
  // SDL_RenderFillRectF cannot turn a rectangle, so a tilted plain box is drawn as the white
  // pixel, stretched and tinted.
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
  const TextSetting setting(item);
  auto found = texts_.find(setting.key);
  if (found == texts_.end()) {
    // Nothing is stored when there is no font, so the next draw asks again.
    if (!fonts_.Get(setting.pixelSize, item.bold)) return nullptr;
    // A text that cannot be set is remembered as such, so it is said once, not every frame.
    found = texts_.emplace(setting.key, MakeText(item, setting)).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture ? &found->second : nullptr;
}

SdlRenderer::CachedText SdlRenderer::MakeText(const DrawItem& item, const TextSetting& setting) {
  CachedText entry;
  SdlHandle<SDL_Surface> surface = setting.Set(fonts_, item);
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
  // For a box 100 wide centred on 200 and a text 60 wide, x is 170 centred, 150 left and 190
  // right. The text keeps its own size, even when wider than the box.
  float x = item.centreX - text->width * 0.5f;
  if (item.alignment == TextAlignment::kLeft) x = left;
  if (item.alignment == TextAlignment::kRight) x = left + item.width - text->width;
  const float y = item.centreY - text->height * 0.5f;
  const auto draw = [&](float dx, float dy, Color32 tint) {
    const SDL_FRect destination{std::round(x + dx), std::round(y + dy),
                                static_cast<float>(text->width), static_cast<float>(text->height)};
    SetTint(text->texture.get(), tint);
    SDL_RenderCopyF(renderer_.get(), text->texture.get(), nullptr, &destination);
  };
  if (HasRim(item)) {
    Color32 rim = item.outline;
    // The rim fades with the text: outline alpha 200 and text alpha 128 give 25600 / 255 = 100.
    rim.a = static_cast<std::uint8_t>(item.outline.a * item.color.a / 255);
    for (const auto& direction : kRimDirections) {
      draw(direction[0] * item.outlineWidth, direction[1] * item.outlineWidth, rim);
    }
  }
  draw(0, 0, item.color);
}

// A texture whose picture is gone is dropped whatever its age; texts have no source to check and
// go by age alone.
void SdlRenderer::DropUnused() {
  auto unused = [this](const auto& entry) {
    return entry.second.source.expired() || frame_ - entry.second.lastUsed > kTextureKeepFrames;
  };
  std::erase_if(textures_, unused);
  std::erase_if(texts_, [this](const auto& entry) {
    return frame_ - entry.second.lastUsed > kTextKeepFrames;
  });
}

}  // namespace nestfall
