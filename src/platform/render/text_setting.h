#pragma once

#include <array>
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

/// A text's rim is its glyphs in the outline colour, moved by the outline width in each of
/// these eight directions and laid under the text.
inline constexpr float kRimDiagonal = 0.7071f;
inline constexpr std::array<std::array<float, 2>, 8> kRimDirections{
    {{1, 0},
     {-1, 0},
     {0, 1},
     {0, -1},
     {kRimDiagonal, kRimDiagonal},
     {-kRimDiagonal, kRimDiagonal},
     {kRimDiagonal, -kRimDiagonal},
     {-kRimDiagonal, -kRimDiagonal}}};

/// Whether the item is a text with a rim to draw.
[[nodiscard]] inline bool HasRim(const DrawItem& item) {
  return item.kind == DrawItem::Kind::kText && item.outline.a > 0 && item.outlineWidth > 0;
}

}  // namespace nestfall
