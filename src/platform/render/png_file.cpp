/*
 * Writes a picture's RGBA bytes to a PNG file through SDL_image, or refuses with a reason in the
 * browser build.
 */
#include "platform/render/png_file.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include "platform/core/image.h"
#include "platform/render/sdl_handle.h"

namespace nestfall {

bool SavePng(const Image& image, const std::filesystem::path& path, std::string& error) {
#ifdef __EMSCRIPTEN__
  static_cast<void>(image);
  static_cast<void>(path);
  error = "PNG files cannot be written in the browser";
  return false;
#else
  const std::vector<std::uint8_t>& pixels = image.pixels();
  // Exactly four bytes a pixel: a 2 by 3 picture needs 24. SDL would read past a shorter buffer.
  if (image.width <= 0 || image.height <= 0 ||
      pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    error = "the picture " + image.name + " has no pixels";
    return false;
  }
  // The surface borrows the bytes without copying them, so the picture must outlive it.
  SdlHandle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(pixels.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
#endif
}

}  // namespace nestfall
