/*
 * Draws frames on the CPU into an SDL surface and reads the result back as single pixels, an Image
 * or a PNG. Render makes the surface for the first frame and again whenever the frame's size
 * changes, and a PixelCompositor fills it. The readers work on that last surface and give an empty
 * result or an error while there is none.
 */
#include "platform/render/software_renderer.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <cstring>

#include "platform/core/log.h"

namespace nestfall {

SoftwareRenderer::SoftwareRenderer(Log& log, std::filesystem::path fontFile)
    : SoftwareRenderer(log, std::move(fontFile), FrameFormat::kWithAlpha) {}

SoftwareRenderer::SoftwareRenderer(Log& log, std::filesystem::path fontFile, FrameFormat format)
    : log_(log),
      pixelFormat_(format == FrameFormat::kWithAlpha ? SDL_PIXELFORMAT_ARGB8888
                                                     : SDL_PIXELFORMAT_RGB888),
      compositor_(std::move(fontFile), log) {}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::Render(const DrawList& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  if (!surface_ || surface_->w != frame.width || surface_->h != frame.height) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, pixelFormat_));
    // The new surface holds none of the old pixels, so the compositor is told before anything
    // else, even when making the surface failed.
    compositor_.ForgetTarget();
    if (!surface_) {
      log_.Line(std::string("render: cannot make a frame picture: ") + SDL_GetError());
      return;
    }
  }
  // SDL gives the pitch in bytes and the compositor takes it in 32-bit pixels: 7680 becomes 1920.
  compositor_.Draw(frame, {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                           surface_->pitch / 4});
}

int SoftwareRenderer::width() const { return surface_ ? surface_->w : 0; }
int SoftwareRenderer::height() const { return surface_ ? surface_->h : 0; }

Color32 SoftwareRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  std::uint32_t pixel = 0;
  // Rows are stepped by pitch, since SDL may pad them beyond width times 4.
  std::memcpy(&pixel,
              static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4,
              sizeof pixel);
  Color32 color;
  // For a format without alpha SDL reports an alpha of 255.
  SDL_GetRGBA(pixel, surface_->format, &color.r, &color.g, &color.b, &color.a);
  return color;
}

Image SoftwareRenderer::Snapshot() const {
  if (!surface_) return {};
  Image image("frame", surface_->w, surface_->h);
  // The copy drops any row padding: the Image's rows are exactly width times 4 bytes.
  SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                    surface_->pitch, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), surface_->w * 4);
  return image;
}

bool SoftwareRenderer::SavePng(const std::filesystem::path& path, std::string& error) const {
  if (!surface_) {
    error = "no frame has been drawn";
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The browser build has no image library and no folder a player could find the file in.
  static_cast<void>(path);
  error = "screenshots are not available in the browser";
  return false;
#else
  if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
#endif
}

}  // namespace nestfall
