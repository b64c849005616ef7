/*
 * Keeps one 32-bit surface holding the last frame and has the compositor draw into it. Render
 * makes or replaces that surface when the frame's size changes, and the reading methods all take
 * their pixels from it. Until a surface exists they answer with zeros, an empty image or an error,
 * so Render has to succeed before there is anything to read.
 */
#include "platform/render/software_renderer.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <cstring>
#include <string>

#include "platform/core/file_text.h"
#include "platform/core/log.h"

namespace nestfall {

SoftwareRenderer::SoftwareRenderer(Log& log, std::filesystem::path fontFile)
    : SoftwareRenderer(log, std::move(fontFile), FrameFormat::kWithAlpha) {}

// Both formats take four bytes a pixel, RGB888 leaving one unused, so the rest of the class can
// treat pixels as 32-bit words either way.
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
    // The old pixels are freed by the reset, so the compositor is told before the failure check,
    // on the early return too.
    compositor_.ForgetTarget();
    if (!surface_) {
      log_.Line(std::string("render: cannot make a frame picture: ") + SDL_GetError());
      // The surface stays null here, so the next Render tries again.
      return;
    }
  }
  // The pitch is in bytes and the compositor takes words: 2560 bytes a row are 640 words.
  compositor_.Draw(frame, {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                           surface_->pitch / 4});
}

int SoftwareRenderer::width() const { return surface_ ? surface_->w : 0; }
int SoftwareRenderer::height() const { return surface_ ? surface_->h : 0; }

Color32 SoftwareRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  std::uint32_t pixel = 0;
  std::memcpy(&pixel,
              static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4,
              sizeof pixel);
  Color32 color;
  // A format without alpha reads back as 255, fully opaque.
  SDL_GetRGBA(pixel, surface_->format, &color.r, &color.g, &color.b, &color.a);
  return color;
}

Image SoftwareRenderer::Snapshot() const {
  if (!surface_) return {};
  Image image("frame", surface_->w, surface_->h);
  // RGBA32 means the bytes R, G, B, A in that order on any machine. The target rows are packed,
  // while the surface's may be padded, hence the two pitches.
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
  // Made in memory and written in one go, so that a full disk is told rather than leaving an
  // empty or cut picture behind.
  std::string png;
  SDL_RWops* memory = SDL_AllocRW();
  if (!memory) {
    error = SDL_GetError();
    return false;
  }
  memory->type = SDL_RWOPS_UNKNOWN;
  memory->hidden.unknown.data1 = &png;
  // No size and no seeking: the picture is only ever appended, front to back.
  memory->size = [](SDL_RWops*) -> Sint64 { return -1; };
  memory->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  memory->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // Returns the number of items, not bytes; fewer than `count` would mean a failed write.
  memory->write = [](SDL_RWops* context, const void* bytes, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(context->hidden.unknown.data1)
        ->append(static_cast<const char*>(bytes), size * count);
    return count;
  };
  // Frees only the stream; the bytes belong to `png` in the calling function.
  memory->close = [](SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
  };
  // The 1 has SDL_image close the stream, so `memory` must not be used after this call.
  if (IMG_SavePNG_RW(surface_.get(), memory, 1) != 0) {
    error = IMG_GetError();
    return false;
  }
  if (auto problem = WriteWholeFile(path, png)) {
    error = *problem;
    return false;
  }
  return true;
#endif
}

}  // namespace nestfall
