#pragma once

#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/sdl_handle.h"

namespace nestfall {

/// How a text item is set, whichever renderer draws it: the font size and wrap width it is set
/// at, the key its picture is kept under, and the picture itself.
struct TextSetting {
  explicit TextSetting(const DrawItem& item);

  int pixelSize;
  int wrapWidth;
  std::string key;

  /// The text in white with alpha, wrapped and aligned; nullptr when it cannot be set.
  [[nodiscard]] SdlHandle<SDL_Surface> Set(TTF_Font* font, const DrawItem& item) const;
};

}  // namespace nestfall
