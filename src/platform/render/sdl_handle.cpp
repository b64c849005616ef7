/*
 * Releases SDL objects: the unique_ptr behind SdlHandle picks the overload by pointer type at
 * compile time and calls it only for a pointer that is not null.
 */
#include "platform/render/sdl_handle.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace nestfall {

void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlDeleter::operator()(TTF_Font* font) const { TTF_CloseFont(font); }
void SdlDeleter::operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }

}  // namespace nestfall
