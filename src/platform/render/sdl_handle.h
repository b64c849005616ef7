#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _SDL_GameController SDL_GameController;
typedef struct _TTF_Font TTF_Font;

namespace nestfall {

/// Frees an SDL object with the call SDL pairs with its creation.
struct SdlDeleter {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Window* window) const;
  void operator()(TTF_Font* font) const;
  void operator()(SDL_GameController* pad) const;
};

/// Sole owner of an SDL object.
template <class T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

}  // namespace nestfall
