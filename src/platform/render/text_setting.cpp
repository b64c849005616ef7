/*
 * Reduces a text item to a whole font size and wrap width, builds the cache key from them, and
 * renders the text with SDL_ttf.
 */
#include "platform/render/text_setting.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace nestfall {
namespace {

constexpr float kLargestFontPixels = 1024;
constexpr float kWidestWrap = 1e6f;

}  // namespace

TextSetting::TextSetting(const DrawItem& item)
    : pixelSize(
          static_cast<int>(std::lround(std::clamp(item.fontPixels, 1.0f, kLargestFontPixels)))),
      wrapWidth(std::max(1, static_cast<int>(std::clamp(item.width, 0.0f, kWidestWrap)))) {
  // "Hi" at 23.6 pixels, regular, 200.9 wide gives "Hi", a zero byte, "24r200" and the alignment's
  // number. Colour is left out because the picture is white and tinted when drawn.
  key = item.text;
  key += '\0';
  key += std::to_string(pixelSize) + (item.bold ? "b" : "r") + std::to_string(wrapWidth) +
         std::to_string(static_cast<int>(item.alignment));
}

SdlHandle<SDL_Surface> TextSetting::Set(TTF_Font* font, const DrawItem& item) const {
  const int align = item.alignment == TextAlignment::kLeft    ? TTF_WRAPPED_ALIGN_LEFT
                    : item.alignment == TextAlignment::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER;
  // The alignment is stored on the font, which other texts share, so it is set before each
  // rendering.
  TTF_SetFontWrappedAlign(font, align);
  return SdlHandle<SDL_Surface>(
      TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), {255, 255, 255, 255}, wrapWidth));
}

}  // namespace nestfall
